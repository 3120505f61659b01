#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/Bitmap.h"
#include "platform/ui/Camera.h"
#include "platform/ui/DrawList.h"

namespace {

/// Screen units (origin at the centre, y upwards) to logical pixels (origin top left, y down).
SDL_FPoint ToPixels(Vec2 p) {
    return {p.x + Renderer::kWidth / 2.0f, Renderer::kHeight / 2.0f - p.y};
}

Uint8 Scaled(Uint8 channel, float factor) {
    return static_cast<Uint8>(std::lround(channel * std::clamp(factor, 0.0f, 1.0f)));
}

SDL_Vertex Middle(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto mid = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    return {{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
            {mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b),
             mid(a.color.a, b.color.a)},
            {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}

// NOTE: SDL 2.26's software triangle filler overflows (and reads outside the texture) on
// triangles of several hundred pixels with large textures, so big triangles go in pieces.
// Colours and texture coordinates are interpolated linearly either way, so pieces look the same.
constexpr float kLongestEdge = 200;

void AddTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                 std::vector<SDL_Vertex>& out) {
    auto length = [](const SDL_Vertex& p, const SDL_Vertex& q) {
        return std::hypot(p.position.x - q.position.x, p.position.y - q.position.y);
    };
    if (std::max({length(a, b), length(b, c), length(c, a)}) <= kLongestEdge) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    const SDL_Vertex ab = Middle(a, b), bc = Middle(b, c), ca = Middle(c, a);
    AddTriangle(a, ab, ca, out);
    AddTriangle(ab, b, bc, out);
    AddTriangle(ca, bc, c, out);
    AddTriangle(ab, bc, ca, out);
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer) : m_renderer(renderer) {
    SDL_RenderSetLogicalSize(m_renderer, kWidth, kHeight);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
    for (auto& [bitmap, uploaded] : m_textures) SDL_DestroyTexture(uploaded.texture);
}

SDL_Texture* Renderer::TextureOf(const Bitmap& bitmap) {
    auto it = m_textures.find(&bitmap);
    if (it != m_textures.end() && it->second.version == bitmap.Version()) return it->second.texture;
    if (it != m_textures.end()) {
        // A glyph atlas grew: upload it again.
        SDL_UpdateTexture(it->second.texture, nullptr, bitmap.Surface()->pixels,
                          bitmap.Surface()->pitch);
        it->second.version = bitmap.Version();
        return it->second.texture;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, bitmap.Surface());
    if (!texture) {
        Log::Error(std::string("cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    m_textures[&bitmap] = {texture, bitmap.Version()};
    return texture;
}

void Renderer::Draw(const Scene& scene, float alpha) {
    const DrawList list = DrawList::Collect(scene, alpha);
    const Color bg = list.camera ? list.camera->BackgroundColor : Color{0, 0, 0, 1};
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, Scaled(255, bg.r), Scaled(255, bg.g), Scaled(255, bg.b),
                           255);
    SDL_RenderClear(m_renderer);

    std::vector<SDL_Vertex> corners, vertices;
    for (const DrawItem& item : list.items) {
        Graphic& graphic = *item.graphic;
        const Bitmap* bitmap = graphic.Texture();
        if (!bitmap) continue;
        const auto& source = graphic.Vertices();
        const auto& indices = graphic.Indices();
        if (indices.empty()) continue;
        SDL_Texture* texture = TextureOf(*bitmap);
        if (!texture) continue;
        const Color tint = graphic.Tint();
        corners.clear();
        for (const UiVertex& v : source) {
            corners.push_back({ToPixels(item.toScreen.Apply(v.position)),
                               {Scaled(v.color.r, tint.r), Scaled(v.color.g, tint.g),
                                Scaled(v.color.b, tint.b), Scaled(v.color.a, tint.a)},
                               {v.uv.x, v.uv.y}});
        }
        vertices.clear();
        for (size_t i = 0; i + 2 < indices.size(); i += 3)
            AddTriangle(corners[indices[i]], corners[indices[i + 1]], corners[indices[i + 2]],
                        vertices);
        if (item.clipped) {
            const SDL_FPoint topLeft = ToPixels({item.clip.x, item.clip.y + item.clip.h});
            const SDL_Rect clip{
                static_cast<int>(std::floor(topLeft.x)), static_cast<int>(std::floor(topLeft.y)),
                static_cast<int>(std::ceil(item.clip.w)), static_cast<int>(std::ceil(item.clip.h))};
            if (clip.w <= 0 || clip.h <= 0) continue;
            SDL_RenderSetClipRect(m_renderer, &clip);
        }
        SDL_RenderGeometry(m_renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                           nullptr, 0);
        if (item.clipped) SDL_RenderSetClipRect(m_renderer, nullptr);
    }
}

Picture Renderer::Capture() {
    Picture picture;
    SDL_GetRendererOutputSize(m_renderer, &picture.width, &picture.height);
    picture.argb.resize(static_cast<size_t>(picture.width) * picture.height);
    // Without the logical size the read covers the whole output.
    SDL_RenderSetLogicalSize(m_renderer, 0, 0);
    const bool read = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                           picture.argb.data(), picture.width * 4) == 0;
    SDL_RenderSetLogicalSize(m_renderer, kWidth, kHeight);
    if (!read) {
        Log::Error(std::string("cannot read the frame back: ") + SDL_GetError());
        return {};
    }
    return picture;
}

bool Renderer::SavePng(const std::string& file) {
    Picture picture = Capture();
    SDL_Surface* shot =
        picture.argb.empty()
            ? nullptr
            : SDL_CreateRGBSurfaceWithFormatFrom(picture.argb.data(), picture.width, picture.height,
                                                 32, picture.width * 4, SDL_PIXELFORMAT_ARGB8888);
    const bool saved = shot && IMG_SavePNG(shot, file.c_str()) == 0;
    if (!saved) Log::Error(file + ": cannot save the screenshot: " + SDL_GetError());
    SDL_FreeSurface(shot);
    return saved;
}
