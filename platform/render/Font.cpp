/*
 * Draws glyphs on demand into one atlas bitmap per font and size, and hands out their place and
 * advance. Fonts are cached by file until the process ends, so the pointers from Load and Default
 * stay valid. Questions about a size go through At, which opens the font at that size on first
 * use. GetGlyph then packs new glyphs into the atlas in rows and raises the bitmap's version,
 * which tells the renderer to refresh its texture.
 */
#include "platform/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/scene/AssetCodecs.h"

namespace {

constexpr int kAtlasSize = 1024;
constexpr int kProbeSize = 16;

bool EnsureTtf() {
    // TTF_Init counts its calls, so it runs only while the library is down; after a failure the
    // next call tries again.
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    Log::Error(std::string("cannot start the font library: ") + TTF_GetError());
    return false;
}

std::map<std::string, std::unique_ptr<Font>>& Cache() {
    static std::map<std::string, std::unique_ptr<Font>> cache;
    return cache;
}

Font* Cached(const std::string& file) {
    auto& slot = Cache()[file];
    if (!slot) slot = std::make_unique<Font>(file);
    return slot.get();
}

/// The font file opened at `size`; null, with an error naming the file logged, when FreeType
/// cannot read it (it takes TrueType, collections and OpenType alike, so whatever it opens is a
/// font as its extension says).
_TTF_Font* Open(const std::string& file, int size) {
    if (!EnsureTtf()) return nullptr;
    _TTF_Font* font = TTF_OpenFont(file.c_str(), size);
    if (!font) Log::Error(file + ": cannot open the font: " + TTF_GetError());
    return font;
}

}  // namespace

Font::~Font() {
    for (auto& [size, sized] : m_sizes)
        if (sized.font) TTF_CloseFont(sized.font);
}

Font* Font::Load(const std::string& resourcesDir, const std::string& path) {
    for (const char* extension : {".ttf", ".ttc", ".otf"}) {
        const std::string file = resourcesDir + "/" + path + extension;
        // A cached file skips both the disk check and the probe. Extensions are tried in order, so
        // a .ttf wins over an .otf of the same name.
        if (Cache().contains(file)) return Cached(file);
        if (!std::filesystem::exists(file)) continue;
        // Opened once here so that a broken file is refused where it is named, not first
        // noticed by a label drawing nothing.
        _TTF_Font* probe = Open(file, kProbeSize);
        if (!probe) return nullptr;
        TTF_CloseFont(probe);
        return Cached(file);
    }
    Log::Error(resourcesDir + "/" + path + ": no such font (.ttf, .ttc or .otf)");
    return nullptr;
}

Font* Font::Default() {
    // The search runs once; a null result is kept too, so the error is logged a single time. The
    // file is only checked for existence here and first opened by At.
    static Font* const found = [] {
        for (const char* file : {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                 "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
                                 "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                                 "/usr/share/fonts/truetype/arphic/uming.ttc"}) {
            if (std::filesystem::exists(file)) return Cached(file);
        }
        Log::Error(
            "no font with Chinese glyphs on this system (fonts-wqy-microhei): labels stay empty");
        return static_cast<Font*>(nullptr);
    }();
    return found;
}

Font::Sized* Font::At(int size) {
    // Each size gets one attempt at opening: a failed one leaves an entry with a null font, so
    // later calls return null without reading the file or logging again.
    auto [it, made] = m_sizes.try_emplace(size);
    Sized& sized = it->second;
    if (made && EnsureTtf()) {
        sized.font = Open(m_file, size);
        SDL_Surface* blank =
            SDL_CreateRGBSurfaceWithFormat(0, kAtlasSize, kAtlasSize, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(blank, nullptr, 0);
        sized.atlas = std::make_unique<Bitmap>(blank);
    }
    return sized.font ? &sized : nullptr;
}

const Font::Glyph* Font::GetGlyph(int size, char32_t codepoint) {
    Sized* sized = At(size);
    if (!sized) return nullptr;
    if (auto it = sized->glyphs.find(codepoint); it != sized->glyphs.end()) return &it->second;

    Glyph glyph;
    int minX, maxX, minY, maxY;
    if (TTF_GlyphMetrics32(sized->font, codepoint, &minX, &maxX, &minY, &maxY, &glyph.advance) != 0)
        return nullptr;
    // A glyph is drawn as a one-letter line: its bitmap spans the font's whole height, so glyphs
    // line up on the baseline by their top edge alone.
    SDL_Surface* drawn =
        TTF_RenderGlyph32_Blended(sized->font, codepoint, SDL_Color{255, 255, 255, 255});
    if (drawn) {
        // Glyphs sit one pixel apart. With penX at 1000, a glyph 30 wide needs 1031, more than
        // 1024, so a new row starts at x 1, below the tallest glyph of the old row.
        if (sized->penX + drawn->w + 1 > kAtlasSize) {
            sized->penX = 1;
            sized->penY += sized->rowHeight + 1;
            sized->rowHeight = 0;
        }
        if (sized->penY + drawn->h + 1 > kAtlasSize) {
            // The glyph is not remembered, so asking for it again renders it and ends here again,
            // but the warning comes once per size.
            SDL_FreeSurface(drawn);
            if (!sized->warnedFull)
                Log::Warning(m_file + ": glyph atlas of size " + std::to_string(size) + " is full");
            sized->warnedFull = true;
            return nullptr;
        }
        SDL_Rect place{sized->penX, sized->penY, drawn->w, drawn->h};
        // Copies colour and alpha unchanged. Blending onto the clear atlas would turn a white edge
        // pixel of alpha 128 into grey 128 and darken the outlines.
        SDL_SetSurfaceBlendMode(drawn, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(drawn, nullptr, sized->atlas->Surface(), &place);
        glyph.x = place.x;
        glyph.y = place.y;
        glyph.w = drawn->w;
        glyph.h = drawn->h;
        sized->penX += drawn->w + 1;
        sized->rowHeight = std::max(sized->rowHeight, drawn->h);
        sized->atlas->Touch();
        SDL_FreeSurface(drawn);
    }
    // A glyph that could not be rendered is stored as well, keeping its advance and sparing
    // another attempt.
    return &sized->glyphs.emplace(codepoint, glyph).first->second;
}

const Bitmap* Font::Atlas(int size) {
    Sized* sized = At(size);
    return sized ? sized->atlas.get() : nullptr;
}

int Font::LineSkip(int size) {
    Sized* sized = At(size);
    // Without a usable font the size itself serves as line height.
    return sized ? TTF_FontLineSkip(sized->font) : size;
}

int Font::Kerning(int size, char32_t previous, char32_t codepoint) {
    Sized* sized = At(size);
    return sized ? TTF_GetFontKerningSizeGlyphs32(sized->font, previous, codepoint) : 0;
}

void FieldCodec<Font*>::Read(const FieldReader& r, Font*& out) {
    ReadAssetField(r, out, "font");
}
