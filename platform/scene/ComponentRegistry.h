#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/FieldCodec.h"

/// A field that templates may set, and how it is read.
struct FieldInfo {
    std::string name;
    std::function<void(Component&, const FieldReader&)> read;
};

/// A button handler that templates may bind by name.
struct MethodInfo {
    std::string name;
    std::function<void(Component&)> call;
};

/// A component type that templates can create by name.
struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    /// The first component of this type on an object, or null.
    std::function<Component*(const GameObject&)> findOn;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const MethodInfo* FindMethod(std::string_view method) const {
        for (const MethodInfo& m : methods)
            if (m.name == method) return &m;
        return nullptr;
    }

    const FieldInfo* FindField(std::string_view field) const {
        for (const FieldInfo& f : fields)
            if (f.name == field) return &f;
        return nullptr;
    }
};

template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : m_type(type) {}

    /// Lets templates set `member` (of C or of one of its bases) under `name`.
    template <class F, class Owner>
    TypeBuilder& Field(std::string name, F Owner::*member) {
        static_assert(std::is_base_of_v<Owner, C>);
        m_type.fields.push_back({std::move(name), [member](Component& c, const FieldReader& r) {
                                     FieldCodec<F>::Read(r, static_cast<C&>(c).*member);
                                 }});
        return *this;
    }

    /// Lets templates bind buttons to `method` (of C or of one of its bases) under `name`.
    template <class Owner>
    TypeBuilder& Method(std::string name, void (Owner::*method)()) {
        static_assert(std::is_base_of_v<Owner, C>);
        m_type.methods.push_back(
            {std::move(name), [method](Component& c) { (static_cast<C&>(c).*method)(); }});
        return *this;
    }

private:
    ComponentType& m_type;
};

/// The component types that object templates may name. It starts empty, as the scene knows none of
/// the modules above it: RegisterPlatformComponents adds the engine's own types,
/// RegisterGameComponents the game's with them.
class ComponentRegistry {
public:
    template <class C>
    TypeBuilder<C> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, C>);
        ComponentType& type = m_types[name];
        type.name = std::move(name);
        type.create = [] {
            auto c = std::make_unique<C>();
            DetectTicks(*c);
            return std::unique_ptr<Component>(std::move(c));
        };
        type.findOn = [](const GameObject& o) -> Component* { return o.GetComponent<C>(); };
        type.fields.clear();
        type.methods.clear();
        return TypeBuilder<C>(type);
    }

    const ComponentType* Find(std::string_view name) const {
        auto it = m_types.find(name);
        return it == m_types.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, ComponentType, std::less<>> m_types;
};
