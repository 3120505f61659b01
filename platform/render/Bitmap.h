#pragma once

#include <cstdint>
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

/// A picture from a PNG or SVG file under the resources folder.
class Sprite {
public:
    /// The picture at a resource path such as "Demo/Ball" (".png" or ".svg" added), loaded once
    /// for the process; null, with an error naming the file logged, when there is none or its
    /// file is not a whole picture of the kind its extension says.
    static Sprite* Load(const std::string& resourcesDir, const std::string& path);
    /// The same, under the scene's resources folder.
    static Sprite* Load(const Scene& scene, const std::string& path);

    const std::string& Path() const { return m_path; }
    const Bitmap& Pixels() const { return m_pixels; }
    /// Its size in screen units: one pixel of the file is one unit.
    float Width() const { return static_cast<float>(m_pixels.Width()); }
    float Height() const { return static_cast<float>(m_pixels.Height()); }

    Sprite(std::string path, SDL_Surface* surface) : m_path(std::move(path)), m_pixels(surface) {}

private:
    std::string m_path;
    Bitmap m_pixels;
};
