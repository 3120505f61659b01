#include "Assets/Scripts/TextGradient.h"

#include <cstdint>

#include "platform/scene/ComponentRegistry.h"

namespace {

uint8_t Mix(uint8_t bottom, uint8_t top, float t) {
    // The product is rounded to a float before the addition; the channel keeps the low 8 bits
    // of the value truncated toward zero.
    const float step = static_cast<float>(static_cast<int>(top) - static_cast<int>(bottom)) * t;
    const float value = static_cast<float>(bottom) + step;
    return static_cast<uint8_t>(static_cast<int>(value) & 0xFF);
}

}  // namespace

void TextGradient::ModifyMesh(VertexList& vertices) {
    if (vertices.Count() == 0) return;
    // Bounds start at the first vertex, not at a marker value: a marker such as -1 is also a
    // height a vertex can have.
    float top = vertices.Read(0).position.y;
    float bottom = top;
    for (size_t i = 1; i < vertices.Count(); ++i) {
        const float y = vertices.Read(i).position.y;
        if (y > top) {
            top = y;
        } else if (y < bottom) {
            bottom = y;
        }
    }
    const float height = top - bottom;
    for (size_t j = 0; j < vertices.Count(); ++j) {
        UiVertex v = vertices.Read(j);
        // A label all at one height has no gradient to speak of: it takes bottomColor.
        float t = height > 0 ? (v.position.y - bottom) / height : 0.0f;
        if (t < 0) t = 0;
        if (t > 1) t = 1;
        v.color = {Mix(bottomColor.r, topColor.r, t), Mix(bottomColor.g, topColor.g, t),
                   Mix(bottomColor.b, topColor.b, t), Mix(bottomColor.a, topColor.a, t)};
        vertices.Write(j, v);
    }
}

void TextGradient::Register(ComponentRegistry& registry) {
    registry.Register<TextGradient>("TextGradient")
        .Field("topColor", &TextGradient::topColor)
        .Field("bottomColor", &TextGradient::bottomColor);
}
