#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;
class Scene;

/// Pixels in memory (32-bit ARGB) that the renderer turns into a texture when it first draws
/// them, and again after they change. Bitmaps live for the process, so the renderer may key its
/// textures on them.
class Bitmap {
public:
    /// Takes ownership of `surface`, converted to ARGB8888.
    explicit Bitmap(SDL_Surface* surface);
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    ~Bitmap();

    SDL_Surface* Surface() const { return m_surface; }
    int Width() const;
    int Height() const;
    /// Raised by every change of the pixels.
    uint32_t Version() const { return m_version; }
    /// One white pixel, for graphics drawn in a plain colour.
    static const Bitmap& White();
    void Touch() { ++m_version; }

private:
    SDL_Surface* m_surface;
    uint32_t m_version = 0;
};

/// A picture from a PNG or SVG file under the resources folder. Its file is read and checked when
/// it loads, and decoded (an SVG rasterised, which is slow) only when its pixels or its size are
/// first asked for: a run that draws nothing decodes nothing.
class Sprite {
public:
    /// How files of one kind are told apart and decoded.
    struct Format;

    /// The picture at a resource path such as "Demo/Ball" (".png" or ".svg" added), loaded once
    /// for the process; null, with an error naming the file logged, when there is none or its
    /// file is not a whole picture of the kind its extension says.
    static Sprite* Load(const std::string& resourcesDir, const std::string& path);
    /// The same, under the scene's resources folder.
    static Sprite* Load(const Scene& scene, const std::string& path);

    const std::string& Path() const { return m_path; }
    /// Decoded the first time; a file that does not decode after all is logged with its name then
    /// and gives one clear pixel.
    const Bitmap& Pixels() const;
    /// Its size in screen units: one pixel of the file is one unit.
    float Width() const { return static_cast<float>(Pixels().Width()); }
    float Height() const { return static_cast<float>(Pixels().Height()); }

    Sprite(std::string path, std::string file, std::string bytes, const Format& format)
        : m_path(std::move(path)), m_file(std::move(file)), m_bytes(std::move(bytes)),
          m_format(&format) {}

private:
    std::string m_path;
    std::string m_file;
    mutable std::string m_bytes;  // the file's, until decoded
    const Format* m_format;
    mutable std::unique_ptr<Bitmap> m_pixels;
};
