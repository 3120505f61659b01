#pragma once

#include <cstdint>

#include "platform/app/Display.h"
#include "platform/render/Renderer.h"

/// An SVG that passes every check of loading but cannot be rasterised: a row of its picture would
/// be too long for a surface, which SDL refuses before allocating anything (and SDL_image then
/// fails without leaking, unlike for an SVG of no size).
inline constexpr char kUndrawableSvg[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="1000000000" height="1"></svg>)";

/// What the offscreen display shows of the scene now; empty when it cannot be drawn.
inline Picture ShotOf(const Scene& scene) {
    const auto display = Display::Offscreen();
    if (!display) return {};
    display->GetRenderer().Draw(scene, 1);
    return display->GetRenderer().Capture();
}

/// Mean red, green and blue of a rectangle of the picture given in world units (y upwards).
struct Mean {
    double r = 0, g = 0, b = 0;
    double Light() const { return (r + g + b) / 3; }
};
inline Mean Region(const Picture& picture, float left, float bottom, float width, float height) {
    Mean m;
    int n = 0;
    const float sx = picture.width / 640.0f, sy = picture.height / 960.0f;
    for (int y = static_cast<int>((480 - bottom - height) * sy); y < (480 - bottom) * sy; ++y)
        for (int x = static_cast<int>((320 + left) * sx); x < (320 + left + width) * sx; ++x) {
            const uint32_t p = picture.At(x, y);
            m.r += (p >> 16) & 255;
            m.g += (p >> 8) & 255;
            m.b += p & 255;
            ++n;
        }
    m.r /= n;
    m.g /= n;
    m.b /= n;
    return m;
}
