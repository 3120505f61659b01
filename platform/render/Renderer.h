#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
class Bitmap;
class Scene;

/// Pixels read back from the output, top row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;

    uint32_t At(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
};

/// Draws a scene with an SDL renderer onto the portrait logical screen of 640 × 960 units, scaled
/// and letterboxed to the output's size of the moment. Textures are made from bitmaps on first
/// use.
class Renderer {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 960;

    /// Does not take `renderer`; it must outlive this object.
    explicit Renderer(SDL_Renderer* renderer);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    /// Clears to the main camera's background and draws every graphic, placed `alpha` of the
    /// way from their previous fixed-step state to the current one, letterboxed to the output's
    /// current size.
    void Draw(const Scene& scene, float alpha);
    /// What the output shows now, letterbox bars included; empty (logged) on failure.
    Picture Capture();
    /// Writes what the output shows now as a PNG file; false (logged) on failure.
    bool SavePng(const std::string& file);

private:
    struct Uploaded {
        SDL_Texture* texture;
        uint32_t version;
        bool opaque;  // no pixel lets anything through
    };
    const Uploaded* TextureOf(const Bitmap& bitmap);
    void FitToOutput();

    SDL_Renderer* m_renderer;
    std::unordered_map<const Bitmap*, Uploaded> m_textures;
};
