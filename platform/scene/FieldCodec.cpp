/*
 * Checks template values and converts them to C++ types. Each FieldReader points at one JSON node
 * and shares the build's BindContext with the readers it hands out through At and Member; the
 * codecs below combine these accessors. A value of the wrong shape ends in a TemplateError, so a
 * codec needs no error path of its own.
 */
#include "platform/scene/FieldCodec.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

bool FieldReader::IsNull() const { return m_node->is_null(); }

bool FieldReader::IsString() const { return m_node->is_string(); }

bool FieldReader::Bool() const {
    if (!m_node->is_boolean()) throw TemplateError("expected true or false");
    return m_node->get<bool>();
}

int64_t FieldReader::Integer(int64_t min, int64_t max) const {
    // The JSON library stores parsed non-negative integers as unsigned. Comparing before the cast
    // stops values beyond int64_t from turning negative; 40000 for an int16_t field fails here
    // against 32767.
    if (m_node->is_number_unsigned()) {
        const uint64_t v = m_node->get<uint64_t>();
        if (v > static_cast<uint64_t>(max)) throw TemplateError("integer out of range");
        return static_cast<int64_t>(v);
    }
    // A number written with a fraction, even 3.0, is not an integer to the JSON library and is
    // refused.
    if (!m_node->is_number_integer()) throw TemplateError("expected an integer");
    const int64_t v = m_node->get<int64_t>();
    if (v < min || v > max) throw TemplateError("integer out of range");
    return v;
}

double FieldReader::Number() const {
    if (!m_node->is_number()) throw TemplateError("expected a number");
    const double v = m_node->get<double>();
    static_assert(kMaxMagnitude == 1e6, "the message below states the bound");
    if (!WithinMagnitude(v)) throw TemplateError("expected a number from -1e6 to 1e6");
    return v;
}

std::string FieldReader::String() const {
    if (!m_node->is_string()) throw TemplateError("expected a text");
    return m_node->get<std::string>();
}

size_t FieldReader::ArraySize(size_t min, size_t max) const {
    if (!m_node->is_array()) throw TemplateError("expected an array");
    const size_t n = m_node->size();
    if (n < min || n > max) {
        throw TemplateError(min == max ? "expected an array of " + std::to_string(min) + " entries"
                                       : "expected an array of " + std::to_string(min) + " to " +
                                             std::to_string(max) + " entries");
    }
    return n;
}

// The index is not checked here: callers first learn the size from ArraySize and stay below it.
FieldReader FieldReader::At(size_t index) const { return FieldReader((*m_node)[index], *m_context); }

FieldReader FieldReader::Member(std::string_view key) const {
    if (!m_node->is_object()) throw TemplateError("expected an object");
    auto it = m_node->find(key);
    if (it == m_node->end()) throw TemplateError("missing key '" + std::string(key) + "'");
    return FieldReader(*it, *m_context);
}

std::string FieldReader::RefPath() const {
    // Exactly one key is allowed, so a reference with anything beside "ref" is refused rather than
    // partly ignored.
    if (!m_node->is_object() || m_node->size() != 1 || !m_node->contains("ref") ||
        !(*m_node)["ref"].is_string())
        throw TemplateError("expected a reference {\"ref\": \"path/in/template\"} or null");
    return (*m_node)["ref"].get<std::string>();
}

void FieldCodec<Vec2>::Read(const FieldReader& r, Vec2& out) {
    r.ArraySize(2, 2);
    // Both numbers are read before the assignment, so a bad one leaves `out` as it was.
    out = {static_cast<float>(r.At(0).Number()), static_cast<float>(r.At(1).Number())};
}

void FieldCodec<Vec3>::Read(const FieldReader& r, Vec3& out) {
    const size_t n = r.ArraySize(2, 3);
    // Two entries are enough; z is then 0.
    out = {static_cast<float>(r.At(0).Number()), static_cast<float>(r.At(1).Number()),
           n == 3 ? static_cast<float>(r.At(2).Number()) : 0.0f};
}

void FieldCodec<Color>::Read(const FieldReader& r, Color& out) {
    if (r.IsString()) {
        const std::string text = r.String();
        // The shape is tested in full first, so std::stoi below meets only hex digits. "#80FF00"
        // gives 128/255, 1 and 0, with alpha 1.
        const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                            text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!shaped) throw TemplateError("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        auto channel = [&](size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0f; };
        out = {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
        return;
    }
    const size_t n = r.ArraySize(3, 4);
    // A list of three leaves the fourth channel, alpha, at 1.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < n; ++i) c[i] = static_cast<float>(r.At(i).Number());
    out = {c[0], c[1], c[2], c[3]};
}
