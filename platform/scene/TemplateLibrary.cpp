#include "platform/scene/TemplateLibrary.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"

using nlohmann::json;

namespace {

struct Builder {
    const ComponentRegistry& registry;
    Scene& scene;
    BindContext& context;
    std::string& where;

    void Object(const json& node, GameObject& object, const std::string& objectPath) {
        where = "object '" + objectPath + "'";
        if (!node.is_object()) throw TemplateError("expected an object");
        for (const auto& [key, value] : node.items()) {
            where = "object '" + objectPath + "', key '" + key + "'";
            FieldReader r(value, context);
            if (key == "name") {
                // Read before the object was made.
            } else if (key == "tag") {
                object.SetTag(r.String());
            } else if (key == "active") {
                object.SetActive(r.Bool());
            } else if (key == "position") {
                Vec3 p;
                FieldCodec<Vec3>::Read(r, p);
                object.SetLocalPosition(p);
            } else if (key == "scale") {
                Vec3 s;
                FieldCodec<Vec3>::Read(r, s);
                if (value.size() == 2) s.z = 1;
                object.SetLocalScale(s);
            } else if (key == "rotation") {
                object.SetLocalRotationZ(static_cast<float>(r.Number()));
            } else if (key == "components") {
                r.ArraySize(0, SIZE_MAX);
                for (const json& c : value) Component(c, object, objectPath);
            } else if (key == "children") {
                r.ArraySize(0, SIZE_MAX);
                for (const json& child : value) {
                    const std::string name = NameOf(child, objectPath);
                    GameObject& made = scene.CreateObject(name, &object);
                    Object(child, made, objectPath + "/" + name);
                }
            } else {
                throw TemplateError("unknown key");
            }
        }
    }

    std::string NameOf(const json& node, const std::string& parentPath) {
        where = "object '" + parentPath + "/?'";
        if (!node.is_object()) throw TemplateError("expected an object");
        auto it = node.find("name");
        if (it == node.end()) throw TemplateError("missing key 'name'");
        if (!it->is_string() || it->get<std::string>().empty() ||
            it->get<std::string>().find('/') != std::string::npos)
            throw TemplateError("key 'name': expected a non-empty name without '/'");
        return it->get<std::string>();
    }

    void Component(const json& node, GameObject& object, const std::string& objectPath) {
        where = "object '" + objectPath + "', component";
        if (!node.is_object() || !node.contains("type") || !node["type"].is_string())
            throw TemplateError("expected {\"type\": \"ComponentName\", fields...}");
        const std::string typeName = node["type"].get<std::string>();
        where = "object '" + objectPath + "', component '" + typeName + "'";
        const ComponentType* type = registry.Find(typeName);
        if (!type) throw TemplateError("unknown component type");
        std::unique_ptr<::Component> made = type->create();
        ::Component& component = *made;
        object.Attach(std::move(made));
        for (const auto& [key, value] : node.items()) {
            if (key == "type") continue;
            where = "object '" + objectPath + "', component '" + typeName + "', field '" + key + "'";
            const FieldInfo* field = type->FindField(key);
            if (!field) throw TemplateError("unknown field");
            field->read(component, FieldReader(value, context));
        }
    }
};

}  // namespace

TemplateLibrary::TemplateLibrary(const ComponentRegistry& registry, std::string resourcesDir)
    : m_registry(registry), m_resourcesDir(std::move(resourcesDir)) {}

TemplateLibrary::~TemplateLibrary() = default;

const json* TemplateLibrary::Load(const std::string& file) {
    if (auto it = m_cache.find(file); it != m_cache.end()) return it->second.get();
    std::ifstream in(m_resourcesDir + "/" + file, std::ios::binary);
    if (!in) {
        Log::Error(file + ": cannot read the template: " + std::strerror(errno));
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::unique_ptr<json> parsed;
    try {
        parsed = std::make_unique<json>(json::parse(text.str()));
    } catch (const json::exception& e) {
        Log::Error(file + ": not valid JSON: " + e.what());
        return nullptr;
    }
    return m_cache.emplace(file, std::move(parsed)).first->second.get();
}

GameObject* TemplateLibrary::Build(Scene& scene, std::string_view path, GameObject* parent) {
    const std::string file = std::string(path) + ".json";
    const json* root = Load(file);
    if (!root) return nullptr;

    BindContext context(m_registry, m_resourcesDir);
    Builder builder{m_registry, scene, context, context.m_where};
    GameObject* made = nullptr;
    try {
        std::string name(path.substr(path.rfind('/') + 1));
        if (root->is_object() && root->contains("name")) name = builder.NameOf(*root, "");
        made = &scene.CreateObject(name, parent);
        builder.Object(*root, *made, name);
        for (const BindContext::Pending& ref : context.m_pending) {
            context.m_where = ref.where;
            GameObject* target = made->Find(ref.path);
            if (!target) throw TemplateError("no object '" + ref.path + "' in the template");
            ref.resolve(*target);
        }
    } catch (const std::exception& e) {
        Log::Error(file + ": " + context.m_where + ": " + e.what());
        if (made) scene.Discard(*made);
        return nullptr;
    }
    return made;
}
