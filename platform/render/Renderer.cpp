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

    std::vector<SDL_Vertex> vertices;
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
        vertices.clear();
        for (const UiVertex& v : source) {
            vertices.push_back({ToPixels(item.toScreen.Apply(v.position)),
                                {Scaled(v.color.r, tint.r), Scaled(v.color.g, tint.g),
                                 Scaled(v.color.b, tint.b), Scaled(v.color.a, tint.a)},
                                {v.uv.x, v.uv.y}});
        }
        if (item.clipped) {
            const SDL_FPoint topLeft = ToPixels({item.clip.x, item.clip.y + item.clip.h});
            const SDL_Rect clip{
                static_cast<int>(std::floor(topLeft.x)), static_cast<int>(std::floor(topLeft.y)),
                static_cast<int>(std::ceil(item.clip.w)), static_cast<int>(std::ceil(item.clip.h))};
            if (clip.w <= 0 || clip.h <= 0) continue;
            SDL_RenderSetClipRect(m_renderer, &clip);
        }
        SDL_RenderGeometry(m_renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        if (item.clipped) SDL_RenderSetClipRect(m_renderer, nullptr);
    }
}

bool Renderer::SavePng(const std::string& file) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // Without the logical size the read covers the whole output, letterbox bars included.
    SDL_RenderSetLogicalSize(m_renderer, 0, 0);
    const bool read = shot && SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                                   shot->pixels, shot->pitch) == 0;
    SDL_RenderSetLogicalSize(m_renderer, kWidth, kHeight);
    const bool saved = read && IMG_SavePNG(shot, file.c_str()) == 0;
    if (!saved) Log::Error(file + ": cannot save the screenshot: " + SDL_GetError());
    SDL_FreeSurface(shot);
    return saved;
}
