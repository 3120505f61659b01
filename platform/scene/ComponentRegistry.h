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

/// A component type that templates can create by name.
struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;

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

private:
    ComponentType& m_type;
};

/// The component types that object templates may name.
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
        type.fields.clear();
        return TypeBuilder<C>(type);
    }

    const ComponentType* Find(std::string_view name) const {
        auto it = m_types.find(name);
        return it == m_types.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, ComponentType, std::less<>> m_types;
};
