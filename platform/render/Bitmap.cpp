#include "platform/render/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <map>
#include <memory>

#include "platform/core/Log.h"
#include "platform/scene/AssetCodecs.h"
#include "platform/scene/Scene.h"

Bitmap::Bitmap(SDL_Surface* surface) {
    m_surface = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
}

const Bitmap& Bitmap::White() {
    static const Bitmap white([] {
        SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(pixel, nullptr, 0xFFFFFFFF);
        return pixel;
    }());
    return white;
}

Bitmap::~Bitmap() {
    SDL_FreeSurface(m_surface);
}

int Bitmap::Width() const {
    return m_surface ? m_surface->w : 0;
}

int Bitmap::Height() const {
    return m_surface ? m_surface->h : 0;
}

Sprite* Sprite::Load(const std::string& resourcesDir, const std::string& path) {
    static std::map<std::string, std::unique_ptr<Sprite>> cache;
    for (const char* extension : {".png", ".svg"}) {
        const std::string file = resourcesDir + "/" + path + extension;
        if (auto it = cache.find(file); it != cache.end()) return it->second.get();
        if (!std::filesystem::exists(file)) continue;
        SDL_Surface* surface = IMG_Load(file.c_str());
        if (!surface) {
            Log::Error(file + ": cannot read the picture: " + IMG_GetError());
            return nullptr;
        }
        auto sprite = std::make_unique<Sprite>(path, surface);
        if (!sprite->Pixels().Surface()) {
            Log::Error(file + ": cannot convert the picture: " + SDL_GetError());
            return nullptr;
        }
        return cache.emplace(file, std::move(sprite)).first->second.get();
    }
    Log::Error(resourcesDir + "/" + path + ": no such picture (.png or .svg)");
    return nullptr;
}

Sprite* Sprite::Load(const Scene& scene, const std::string& path) {
    return Load(scene.Settings().resourcesDir, path);
}

void FieldCodec<Sprite*>::Read(const FieldReader& r, Sprite*& out) {
    out = nullptr;
    if (r.IsNull()) return;
    out = Sprite::Load(r.Context().ResourcesDir(), r.String());
    if (!out) throw TemplateError("no picture '" + r.String() + "'");
}
