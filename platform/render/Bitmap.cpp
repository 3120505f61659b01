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

namespace {

SDL_Surface* OnePixel(uint32_t argb) {
    SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(pixel, nullptr, argb);
    return pixel;
}

}  // namespace

Bitmap::Bitmap(SDL_Surface* surface) {
    m_surface = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
}

const Bitmap& Bitmap::White() {
    static const Bitmap white(OnePixel(0xFFFFFFFF));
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

}  // namespace

/// A picture file format: how its files are told apart from others and decoded.
struct Sprite::Format {
    const char* extension;
    const char* what;
    int (*is)(SDL_RWops* bytes);
    SDL_Surface* (*decode)(SDL_RWops* bytes);
    /// Whether the bytes run to the end of the picture (libpng notices a cut-off PNG itself).
    bool (*whole)(std::string_view bytes);
};

namespace {

constexpr Sprite::Format kPictureFormats[] = {
    {".png", "a PNG file", IMG_isPNG, IMG_LoadPNG_RW, [](std::string_view) { return true; }},
    {".svg", "an SVG file", IMG_isSVG, IMG_LoadSVG_RW, EndsClosed},
};

/// Why `bytes` are no whole picture of `format` (SDL_image's own choice goes by content and would
/// take SVG text in a .png file), or "".
std::string Fault(const std::string& bytes, const Sprite::Format& format) {
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    std::string fault;
    if (!in || !format.is(in)) {
        fault = std::string("it is not ") + format.what;
    } else if (!format.whole(bytes)) {
        fault = "it is cut short";
    }
    if (in) SDL_RWclose(in);
    return fault;
}

}  // namespace

Sprite* Sprite::Load(const std::string& resourcesDir, const std::string& path) {
    // By resource path: a template made in play must not look for its pictures on the disk.
    static std::map<std::string, std::unique_ptr<Sprite>> cache;
    const std::string resource = resourcesDir + "/" + path;
    if (auto it = cache.find(resource); it != cache.end()) return it->second.get();
    for (const Format& format : kPictureFormats) {
        const std::string file = resource + format.extension;
        if (!std::filesystem::exists(file)) continue;
        std::optional<std::string> bytes = Resources::ReadFile(file);
        const std::string fault = bytes ? Fault(*bytes, format) : std::strerror(errno);
        if (!fault.empty()) {
            Log::Error(file + ": cannot read the picture: " + fault);
            return nullptr;
        }
        auto sprite = std::make_unique<Sprite>(path, file, std::move(*bytes), format);
        return cache.emplace(resource, std::move(sprite)).first->second.get();
    }
    Log::Error(resource + ": no such picture (.png or .svg)");
    return nullptr;
}

Sprite* Sprite::Load(const Scene& scene, const std::string& path) {
    return Load(scene.Settings().resourcesDir, path);
}

const Bitmap& Sprite::Pixels() const {
    if (m_pixels) return *m_pixels;
    SDL_RWops* in = SDL_RWFromConstMem(m_bytes.data(), static_cast<int>(m_bytes.size()));
    SDL_Surface* decoded = in ? m_format->decode(in) : nullptr;
    if (in) SDL_RWclose(in);
    if (!decoded) Log::Error(m_file + ": cannot read the picture: " + IMG_GetError());
    m_pixels = std::make_unique<Bitmap>(decoded ? decoded : OnePixel(0));
    if (!m_pixels->Surface()) {
        Log::Error(m_file + ": cannot convert the picture: " + SDL_GetError());
        m_pixels = std::make_unique<Bitmap>(OnePixel(0));
    }
    m_bytes = {};
    return *m_pixels;
}

void FieldCodec<Sprite*>::Read(const FieldReader& r, Sprite*& out) {
    ReadAssetField(r, out, "picture");
}
