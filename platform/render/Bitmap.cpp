#include "platform/render/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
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

namespace {

/// nanosvg draws whatever it parsed before the text ran out, so an SVG cut short loads as a
/// partial, often empty, picture of the full size. A whole document ends by closing its root
/// element, and a cut anywhere loses that end tag first.
bool EndsClosed(std::string_view text) {
    const size_t last = text.find_last_not_of(" \t\r\n");
    return last != std::string_view::npos && text.substr(0, last + 1).ends_with("</svg>");
}

/// A picture file format: how its files are told apart from others and decoded.
struct PictureFormat {
    const char* extension;
    const char* what;
    int (*is)(SDL_RWops* bytes);
    SDL_Surface* (*decode)(SDL_RWops* bytes);
    /// Whether the bytes run to the end of the picture (libpng notices a cut-off PNG itself).
    bool (*whole)(std::string_view bytes);
};

constexpr PictureFormat kPictureFormats[] = {
    {".png", "a PNG file", IMG_isPNG, IMG_LoadPNG_RW, [](std::string_view) { return true; }},
    {".svg", "an SVG file", IMG_isSVG, IMG_LoadSVG_RW, EndsClosed},
};

/// The picture in `bytes` as `format` alone decodes it (SDL_image's own choice goes by content
/// and would take SVG text in a .png file); null, with `error` set, when it is something else or
/// broken.
SDL_Surface* Decode(const std::string& bytes, const PictureFormat& format, std::string& error) {
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = nullptr;
    if (!in || !format.is(in)) {
        error = std::string("it is not ") + format.what;
    } else if (!format.whole(bytes)) {
        error = "it is cut short";
    } else if (!(surface = format.decode(in))) {
        error = IMG_GetError();
    }
    if (in) SDL_RWclose(in);
    return surface;
}

}  // namespace

Sprite* Sprite::Load(const std::string& resourcesDir, const std::string& path) {
    static std::map<std::string, std::unique_ptr<Sprite>> cache;
    for (const PictureFormat& format : kPictureFormats) {
        const std::string file = resourcesDir + "/" + path + format.extension;
        if (auto it = cache.find(file); it != cache.end()) return it->second.get();
        if (!std::filesystem::exists(file)) continue;
        const std::optional<std::string> bytes = Resources::ReadFile(file);
        std::string error = bytes ? "" : std::strerror(errno);
        SDL_Surface* surface = bytes ? Decode(*bytes, format, error) : nullptr;
        if (!surface) {
            Log::Error(file + ": cannot read the picture: " + error);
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
    ReadAssetField(r, out, "picture");
}
