/*
 * Turns a scene into SDL calls: Draw fits the output, collects the items, clears, then gives each
 * item its texture and sends its corners as rectangle copies where the shape allows and as
 * triangles otherwise. Textures are cached by bitmap address and refreshed when the bitmap's
 * version changes, so an unchanged bitmap is not uploaded again. Draw sets scale and viewport
 * afresh each time, which lets Capture change both before it reads the pixels back for SavePng.
 * Nothing here presents the frame.
 */
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Camera.h"
#include "platform/render/Letterbox.h"
#include "platform/ui/DrawList.h"

namespace {

/// Screen units (origin at the centre, y upwards) to logical pixels (origin top left, y down).
SDL_FPoint ToPixels(Vec2 p) {
    // The centre (0, 0) becomes (320, 480), and the upper left corner (-320, 480) becomes (0, 0).
    return {p.x + Renderer::kWidth / 2.0f, Renderer::kHeight / 2.0f - p.y};
}

// The clamp keeps the product within a byte for tints outside 0 to 1; 255 at 0.5 rounds to 128.
Uint8 Scaled(Uint8 channel, float factor) {
    return static_cast<Uint8>(std::lround(channel * std::clamp(factor, 0.0f, 1.0f)));
}

// The result does not depend on the order of the two ends, so triangles that share an edge split
// it at the same point. Colour halves round up: 10 and 13 give 12.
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

// Appends the triangle to `out`, or first cuts it at the middles of its edges into four of half
// the size. A longest edge of 640 is halved twice, to 160, which makes 16 pieces. The corner order
// keeps each piece turning the same way as the whole.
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

/// A quad of one colour, upright on the screen and on its texture, as images and plain glyphs
/// are: SDL copies those as rectangles, several times faster than as triangles.
bool IsPlainQuad(const SDL_Vertex* v, const int* index, int first) {
    // The six indices must be `first` plus 0, 1, 2, 2, 3, 0. Testing them before the corners means
    // that `first + 3` is itself one of the given indices when it is read below.
    for (int k = 0; k < 6; ++k)
        if (index[k] != first + (k < 3 ? k : k == 3 ? 2 : k == 4 ? 3 : 0)) return false;
    auto same = [](SDL_Color a, SDL_Color b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    // In order: lower left, upper left, upper right, lower right. Rotated, mirrored and empty
    // quads fail the comparisons and are drawn as triangles, so exact float equality costs speed
    // at worst, not correctness.
    const SDL_Vertex &a = v[first], &b = v[first + 1], &c = v[first + 2], &d = v[first + 3];
    return same(a.color, b.color) && same(a.color, c.color) && same(a.color, d.color) &&
           a.position.x == b.position.x && b.position.y == c.position.y &&
           c.position.x == d.position.x && d.position.y == a.position.y &&
           a.tex_coord.x == b.tex_coord.x && b.tex_coord.y == c.tex_coord.y &&
           c.tex_coord.x == d.tex_coord.x && d.tex_coord.y == a.tex_coord.y &&
           a.position.x < c.position.x && b.position.y < a.position.y &&
           a.tex_coord.x < c.tex_coord.x && b.tex_coord.y < a.tex_coord.y;
}

// Expects 32-bit pixels with alpha in the top byte. Rows are stepped by the pitch in bytes, since
// a surface may pad them.
bool Opaque(const SDL_Surface& surface) {
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer) : m_renderer(renderer) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

void Renderer::FitToOutput() {
    // NOTE: SDL's own logical size is refitted only on a size-changed window event, from the
    // output size known at that moment; leaving full screen can send it before the drawable has
    // shrunk, and the full-screen scale then stays until the next resize. Fitting every frame
    // from the output as it is now cannot go stale.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    const Letterbox box = Letterbox::Fit(w, h, kWidth, kHeight);
    // The scale has to be set first, because SDL converts the viewport from units to pixels with
    // the scale in force at that moment.
    SDL_RenderSetScale(m_renderer, box.scale, box.scale);
    const SDL_Rect viewport{box.left, box.top, kWidth, kHeight};
    SDL_RenderSetViewport(m_renderer, &viewport);
}

// The textures belong to this object, the SDL renderer does not. Destroying an SDL renderer frees
// its textures too, so this has to run before that.
Renderer::~Renderer() {
    for (auto& [bitmap, uploaded] : m_textures) SDL_DestroyTexture(uploaded.texture);
}

// The pointer leads into the map, whose elements stay in place when others are added. A version
// equal to the stored one means that the pixels are already uploaded.
const Renderer::Uploaded* Renderer::TextureOf(const Bitmap& bitmap) {
    auto it = m_textures.find(&bitmap);
    if (it != m_textures.end() && it->second.version == bitmap.Version()) return &it->second;
    if (it != m_textures.end()) {
        // A glyph atlas grew: upload it again.
        SDL_UpdateTexture(it->second.texture, nullptr, bitmap.Surface()->pixels,
                          bitmap.Surface()->pitch);
        it->second.version = bitmap.Version();
        // New pixels can change whether the picture is opaque, and Draw turns blending off on the
        // strength of this flag.
        it->second.opaque = Opaque(*bitmap.Surface());
        return &it->second;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, bitmap.Surface());
    // A failure is not remembered, so the next draw of this bitmap tries, and logs, again.
    if (!texture) {
        Log::Error(std::string("cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    return &(m_textures[&bitmap] = {texture, bitmap.Version(), Opaque(*bitmap.Surface())});
}

void Renderer::Draw(const Scene& scene, float alpha) {
    FitToOutput();
    const DrawList list = DrawList::Collect(scene, alpha);
    const Color bg = list.camera ? list.camera->BackgroundColor : Color{0, 0, 0, 1};
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, Scaled(255, bg.r), Scaled(255, bg.g), Scaled(255, bg.b),
                           255);
    // SDL clears the whole output whatever the viewport is, so the letterbox bars take the
    // background colour as well.
    SDL_RenderClear(m_renderer);

    std::vector<SDL_Vertex> corners, vertices;
    for (const DrawItem& item : list.items) {
        Graphic& graphic = *item.graphic;
        const Bitmap* bitmap = graphic.Texture();
        if (!bitmap) continue;
        const auto& source = graphic.Vertices();
        const auto& indices = graphic.Indices();
        if (indices.empty()) continue;
        // Fetched after Vertices() and Indices(), so that a bitmap changed by those calls would be
        // uploaded in its new version.
        const Uploaded* uploaded = TextureOf(*bitmap);
        if (!uploaded) continue;
        SDL_Texture* texture = uploaded->texture;
        const Color tint = graphic.Tint();
        corners.clear();
        // The corners keep the order of the source vertices, so the graphic's indices fit them
        // unchanged. The tint is multiplied in here: a channel of 200 with a tint of 0.5 becomes
        // 100.
        for (const UiVertex& v : source) {
            corners.push_back({ToPixels(item.toScreen.Apply(v.position)),
                               {Scaled(v.color.r, tint.r), Scaled(v.color.g, tint.g),
                                Scaled(v.color.b, tint.b), Scaled(v.color.a, tint.a)},
                               {v.uv.x, v.uv.y}});
        }
        if (item.clipped) {
            // With y upwards the top edge is y + h: a clip at (-100, -50) of 200 × 100 starts at
            // pixel (220, 430).
            const SDL_FPoint topLeft = ToPixels({item.clip.x, item.clip.y + item.clip.h});
            const SDL_Rect clip{
                static_cast<int>(std::floor(topLeft.x)), static_cast<int>(std::floor(topLeft.y)),
                static_cast<int>(std::ceil(item.clip.w)), static_cast<int>(std::ceil(item.clip.h))};
            // Nothing could show through an empty clip. Leaving before the clip is set means there
            // is none to undo.
            if (clip.w <= 0 || clip.h <= 0) continue;
            SDL_RenderSetClipRect(m_renderer, &clip);
        }
        // Copies take their source rectangle in texels, while triangles take coordinates from 0 to
        // 1, so only the copies need the bitmap's size.
        const float tw = static_cast<float>(bitmap->Width()),
                    th = static_cast<float>(bitmap->Height());
        vertices.clear();
        size_t i = 0;
        // Takes six indices when they form a plain quad, otherwise three; one or two left over at
        // the end are ignored.
        while (i + 2 < indices.size()) {
            if (i + 5 < indices.size() && IsPlainQuad(corners.data(), &indices[i], indices[i])) {
                const SDL_Vertex& upperLeft = corners[indices[i] + 1];
                const SDL_Vertex& lowerRight = corners[indices[i] + 3];
                // A left edge at 0.25 of a texture 128 wide is texel 32. Rounding absorbs small
                // float errors that truncation would turn into a shift of one texel.
                const SDL_Rect source{static_cast<int>(std::lround(upperLeft.tex_coord.x * tw)),
                                      static_cast<int>(std::lround(upperLeft.tex_coord.y * th)),
                                      static_cast<int>(std::lround(
                                          (lowerRight.tex_coord.x - upperLeft.tex_coord.x) * tw)),
                                      static_cast<int>(std::lround(
                                          (lowerRight.tex_coord.y - upperLeft.tex_coord.y) * th))};
                const SDL_FRect target{upperLeft.position.x, upperLeft.position.y,
                                       lowerRight.position.x - upperLeft.position.x,
                                       lowerRight.position.y - upperLeft.position.y};
                // Colour, alpha and blend mode are state of the texture, shared by every item that
                // uses it, so each copy sets all three.
                SDL_SetTextureColorMod(texture, upperLeft.color.r, upperLeft.color.g,
                                       upperLeft.color.b);
                SDL_SetTextureAlphaMod(texture, upperLeft.color.a);
                // Blending an opaque picture only costs time.
                SDL_SetTextureBlendMode(texture, uploaded->opaque && upperLeft.color.a == 255
                                                     ? SDL_BLENDMODE_NONE
                                                     : SDL_BLENDMODE_BLEND);
                SDL_RenderCopyF(m_renderer, texture, &source, &target);
                i += 6;
                continue;
            }
            AddTriangle(corners[indices[i]], corners[indices[i + 1]], corners[indices[i + 2]],
                        vertices);
            i += 3;
        }
        // The triangles of an item go in one call, after its plain quads. Their colours are
        // already in the vertices, and blending is set again because an opaque quad may have
        // turned it off, which would ignore vertex alpha.
        if (!vertices.empty()) {
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(m_renderer, texture, vertices.data(),
                               static_cast<int>(vertices.size()), nullptr, 0);
        }
        // The clip would otherwise carry over to the next item, which sets one only if it is
        // clipped itself.
        if (item.clipped) SDL_RenderSetClipRect(m_renderer, nullptr);
    }
}

Picture Renderer::Capture() {
    Picture picture;
    SDL_GetRendererOutputSize(m_renderer, &picture.width, &picture.height);
    picture.argb.resize(static_cast<size_t>(picture.width) * picture.height);
    // Without the letterbox the read covers the whole output; the next draw fits it again.
    SDL_RenderSetScale(m_renderer, 1, 1);
    SDL_RenderSetViewport(m_renderer, nullptr);
    // A pitch of width × 4 leaves no padding between rows, which Picture::At relies on.
    const bool read = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                           picture.argb.data(), picture.width * 4) == 0;
    if (!read) {
        Log::Error(std::string("cannot read the frame back: ") + SDL_GetError());
        return {};
    }
    return picture;
}

bool Renderer::SavePng(const std::string& file) {
    Picture picture = Capture();
    // The surface borrows the pixels of `picture`, which must therefore live until the surface is
    // freed. A failed capture gives no surface; SDL_FreeSurface accepts null.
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
