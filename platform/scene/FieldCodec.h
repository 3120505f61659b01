#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"

/// A fault in a template; the loader adds the file, object and field to the message.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ComponentRegistry;

/// Collects the references of one template build, resolved once the whole tree exists.
class BindContext {
public:
    using Resolve = std::function<void(GameObject& target)>;

    BindContext(const ComponentRegistry& registry, std::string resourcesDir)
        : m_registry(registry), m_resourcesDir(std::move(resourcesDir)) {}

    /// The component types the template may name (button handlers are looked up here).
    const ComponentRegistry& Registry() const { return m_registry; }
    /// Folder that asset paths of the template (pictures, sounds, fonts) are relative to.
    const std::string& ResourcesDir() const { return m_resourcesDir; }

    /// `path` names an object of the same template relative to its root ("" is the root).
    void ResolveLater(std::string path, Resolve resolve) {
        m_pending.push_back({std::move(path), std::move(resolve), m_where});
    }

private:
    friend class TemplateLibrary;
    struct Pending {
        std::string path;
        Resolve resolve;
        std::string where;
    };
    const ComponentRegistry& m_registry;
    std::string m_resourcesDir;
    std::vector<Pending> m_pending;
    std::string m_where;
};

/// Read access to one value of a template, so that field codecs never see the JSON library.
/// Every accessor throws TemplateError when the value has the wrong shape.
class FieldReader {
public:
    FieldReader(const nlohmann::json& node, BindContext& context) : m_node(&node), m_context(&context) {}

    bool IsNull() const;
    bool IsString() const;
    bool Bool() const;
    int64_t Integer(int64_t min, int64_t max) const;
    /// A number from -kMaxMagnitude to kMaxMagnitude (1e6): every real number of a template
    /// (places, scales, angles, sizes, colours, float fields) is read through here, so none
    /// turns into infinity as a float or throws Box2D and the renderer off.
    double Number() const;
    std::string String() const;
    /// Number of entries of an array, which must have between min and max entries.
    size_t ArraySize(size_t min, size_t max) const;
    FieldReader At(size_t index) const;
    /// The value under `key` of an object value; a missing key is an error.
    FieldReader Member(std::string_view key) const;
    /// The path of a reference written as {"ref": "Board/Launcher"}.
    std::string RefPath() const;
    BindContext& Context() const { return *m_context; }

private:
    const nlohmann::json* m_node;
    BindContext* m_context;
};

/// How a field of type T is read from a template. Specialise it for new field types.
template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static void Read(const FieldReader& r, bool& out) { out = r.Bool(); }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const FieldReader& r, T& out) {
        out = static_cast<T>(r.Integer(std::numeric_limits<T>::min(),
                                       static_cast<int64_t>(std::numeric_limits<T>::max())));
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const FieldReader& r, T& out) { out = static_cast<T>(r.Number()); }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const FieldReader& r, std::string& out) { out = r.String(); }
};

template <>
struct FieldCodec<Vec2> {
    static void Read(const FieldReader& r, Vec2& out);
};

template <>
struct FieldCodec<Vec3> {
    static void Read(const FieldReader& r, Vec3& out);
};

/// [r, g, b] or [r, g, b, a] with channels 0 to 1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static void Read(const FieldReader& r, Color& out);
};

/// Written as a Color, stored as 8-bit channels.
template <>
struct FieldCodec<Color32> {
    static void Read(const FieldReader& r, Color32& out) {
        Color c;
        FieldCodec<Color>::Read(r, c);
        out = ToColor32(c);
    }
};

template <>
struct FieldCodec<GameObject*> {
    static void Read(const FieldReader& r, GameObject*& out) {
        out = nullptr;
        if (r.IsNull()) return;
        r.Context().ResolveLater(r.RefPath(), [&out](GameObject& target) { out = &target; });
    }
};

/// A reference to a component of type T on an object of the same template.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Read(const FieldReader& r, T*& out) {
        out = nullptr;
        if (r.IsNull()) return;
        r.Context().ResolveLater(r.RefPath(), [&out](GameObject& target) {
            out = target.GetComponent<T>();
            if (!out) throw TemplateError("object '" + target.Name() + "' has no such component");
        });
    }
};

/// The names under which templates write the values of an enumeration. Specialise it with
/// `static constexpr std::pair<E, std::string_view> kNames[] = {...};`.
template <class E>
struct EnumNames;

/// The name of an enumeration value, or "" for a value without one.
template <class E>
std::string_view EnumName(E value) {
    for (const auto& [v, name] : EnumNames<E>::kNames)
        if (v == value) return name;
    return {};
}

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const FieldReader& r, E& out) {
        const std::string text = r.String();
        for (const auto& [value, name] : EnumNames<E>::kNames) {
            if (text == name) {
                out = value;
                return;
            }
        }
        throw TemplateError("unknown value '" + text + "'");
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const FieldReader& r, std::vector<T>& out) {
        const size_t n = r.ArraySize(0, std::numeric_limits<size_t>::max());
        out.assign(n, T{});
        for (size_t i = 0; i < n; ++i) FieldCodec<T>::Read(r.At(i), out[i]);
    }
};

template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
    static void Read(const FieldReader& r, std::array<T, N>& out) {
        r.ArraySize(N, N);
        for (size_t i = 0; i < N; ++i) FieldCodec<T>::Read(r.At(i), out[i]);
    }
};
