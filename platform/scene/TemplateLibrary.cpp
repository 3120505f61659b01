/*
 * Turns JSON templates into trees of scene objects. Build calls BuildTree, which gets the parsed
 * file from Load and gives it to a Builder that walks the JSON recursively; a child that names a
 * template leads back into BuildTree through the include callback. References left pending in the
 * BindContext during the walk are resolved once the tree of that file is complete, since they may
 * name objects made later. Faults travel as exceptions: BuildTree discards its tree and adds the
 * file and place to the message, and Build logs it.
 */
#include "platform/scene/TemplateLibrary.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"

using nlohmann::json;

namespace {

// Walks one template file; an included file gets a Builder and a BindContext of its own. `where`
// refers to the context's m_where, so it must be set before a step that can throw: BuildTree puts
// it in the message.
struct Builder {
    const ComponentRegistry& registry;
    Scene& scene;
    BindContext& context;
    std::string& where;
    /// Builds another template's tree under a parent (an include), its root `depth` levels
    /// down; throws on any fault in it.
    std::function<GameObject&(const std::string& path, GameObject& parent, int depth)> include;

    /// An included template's root takes only its place, name, tag and active flag from here.
    /// `depth` is the object's level below the root of the whole build.
    void Object(const json& node, GameObject& object, const std::string& objectPath, int depth,
                bool included = false) {
        where = "object '" + objectPath + "'";
        if (!node.is_object()) throw TemplateError("expected an object");
        // The JSON library keeps keys sorted, not in file order, so "children" is handled before
        // "components" and both before "position". A branch must not count on the file's order.
        for (const auto& [key, value] : node.items()) {
            where = "object '" + objectPath + "', key '" + key + "'";
            FieldReader r(value, context);
            if (key == "name" || (included && key == "template")) {
                // Used before the object was made.
            } else if (included && (key == "components" || key == "children")) {
                throw TemplateError("an included template cannot be given " + key);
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
                // Two numbers leave z unscaled: [2, 3] becomes (2, 3, 1).
                if (value.size() == 2) s.z = 1;
                object.SetLocalScale(s);
            } else if (key == "rotation") {
                object.SetLocalRotationZ(static_cast<float>(r.Number()));
            } else if (key == "components") {
                r.ArraySize(0, SIZE_MAX);
                for (const json& c : value) Component(c, object, objectPath);
            } else if (key == "children") {
                // The root of the build has depth 0, so an object at depth 64 may carry an empty
                // array but no child. As includes pass the depth on, this bounds their recursion
                // too.
                if (r.ArraySize(0, SIZE_MAX) > 0 && depth >= TemplateLibrary::kMaxDepth) {
                    throw TemplateError("children nested deeper than " +
                                        std::to_string(TemplateLibrary::kMaxDepth) + " levels");
                }
                for (const json& child : value) {
                    const std::string name = NameOf(child, objectPath);
                    const std::string childPath = objectPath + "/" + name;
                    auto other = child.find("template");
                    if (other == child.end()) {
                        Object(child, scene.CreateObject(name, &object), childPath, depth + 1);
                        continue;
                    }
                    where = "object '" + childPath + "', key 'template'";
                    if (!other->is_string()) throw TemplateError("expected a resource path");
                    // The included tree comes back complete, with its own references resolved,
                    // before this child's keys are applied to its root.
                    GameObject& made = include(other->get<std::string>(), object, depth + 1);
                    made.SetName(name);
                    // With `included` set, this pass skips "name" and "template" and lays the
                    // remaining keys over what the included file set; a key not given here keeps
                    // that file's value.
                    Object(child, made, childPath, depth + 1, true);
                }
            } else {
                throw TemplateError("unknown key");
            }
        }
    }

    // Sets the place to "/?" because the name is not known yet. A '/' is refused because it
    // separates the names in a path such as "Board/Cell0".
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

    // The component is attached before its fields are read, so when a field is refused it already
    // belongs to the object and goes when BuildTree discards the tree.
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
        // The reference above had to be taken first: `made` is empty after the move.
        object.Attach(std::move(made));
        for (const auto& [key, value] : node.items()) {
            if (key == "type") continue;
            where =
                "object '" + objectPath + "', component '" + typeName + "', field '" + key + "'";
            const FieldInfo* field = type->FindField(key);
            if (!field) throw TemplateError("unknown field");
            field->read(component, FieldReader(value, context));
        }
    }
};

}  // namespace

// The registry is held by reference and must outlive the library.
TemplateLibrary::TemplateLibrary(const ComponentRegistry& registry, std::string resourcesDir)
    : m_registry(registry), m_resourcesDir(std::move(resourcesDir)) {}

// Defined here because the header only declares the JSON type, and destroying the cache needs it
// complete.
TemplateLibrary::~TemplateLibrary() = default;

// The result belongs to the cache. It stays valid while includes load more files, because entries
// are not erased and each document sits in its own allocation. Failures are not cached, so a later
// build tries the file again.
const json* TemplateLibrary::Load(const std::string& file, std::string& error) {
    if (auto it = m_cache.find(file); it != m_cache.end()) return it->second.get();
    const std::optional<std::string> text = Resources::ReadFile(m_resourcesDir + "/" + file);
    if (!text) {
        error = std::string("cannot read the template: ") + std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<json> parsed;
    try {
        // The parser keeps its own stack, so even a file nested many thousands deep parses;
        // the build refuses what lies deeper than kMaxDepth.
        parsed = std::make_unique<json>(json::parse(*text));
    } catch (const json::exception& e) {
        error = std::string("not valid JSON: ") + e.what();
        return nullptr;
    }
    return m_cache.emplace(file, std::move(parsed)).first->second.get();
}

// A cached template counts as present even if its file has since gone, because Build would use the
// cached copy too. A file system error reads as absent.
bool TemplateLibrary::Exists(std::string_view path) const {
    const std::string file = std::string(path) + ".json";
    std::error_code ignored;
    return m_cache.contains(file) ||
           std::filesystem::is_regular_file(m_resourcesDir + "/" + file, ignored);
}

GameObject* TemplateLibrary::Build(Scene& scene, std::string_view path, GameObject* parent) {
    std::vector<std::string> including;
    try {
        return &BuildTree(scene, std::string(path), parent, 0, including);
    } catch (const TemplateError& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

GameObject& TemplateLibrary::BuildTree(Scene& scene, const std::string& path, GameObject* parent,
                                       int depth, std::vector<std::string>& including) {
    const std::string file = path + ".json";
    std::string error;
    const json* root = Load(file, error);
    if (!root) throw TemplateError(file + ": " + error);
    // The list holds the chain of templates under construction, so A including B including A is
    // refused, while B included twice side by side is fine.
    if (std::find(including.begin(), including.end(), path) != including.end())
        throw TemplateError(file + ": includes itself");
    including.push_back(path);

    BindContext context(m_registry, m_resourcesDir);
    Builder builder{m_registry, scene, context, context.m_where,
                    [&](const std::string& inner, GameObject& under, int at) -> GameObject& {
                        return BuildTree(scene, inner, &under, at, including);
                    }};
    GameObject* made = nullptr;
    try {
        // Without a "name" the last part of the path serves: "Prefabs/RollCell" gives "RollCell".
        // With no '/', npos + 1 wraps to 0 and the whole path is taken.
        std::string name(path.substr(path.rfind('/') + 1));
        if (root->is_object() && root->contains("name")) name = builder.NameOf(*root, "");
        made = &scene.CreateObject(name, parent);
        builder.Object(*root, *made, name, depth);
        for (const BindContext::Pending& ref : context.m_pending) {
            // Restores the place the reference was read at; otherwise a failed lookup would name
            // the last place walked.
            context.m_where = ref.where;
            GameObject* target = made->Find(ref.path);
            if (!target) throw TemplateError("no object '" + ref.path + "' in the template");
            ref.resolve(*target);
        }
    } catch (const std::exception& e) {
        // Included trees already finished hang under `made` and go with it. It is still null if
        // the name was refused.
        if (made) scene.Discard(*made);
        // Messages nest, one layer for each include: "A.json: object 'Board/Cell0', key
        // 'template': B.json: ...".
        throw TemplateError(file + ": " + context.m_where + ": " + e.what());
    }
    // Reached only on success; after a throw the whole build is given up, and the list with it.
    including.pop_back();
    return *made;
}
