#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/Bitmap.h"

struct _TTF_Font;

/// A TrueType font with, for each size in use, an atlas of the glyphs drawn so far.
class Font {
public:
    /// Where a glyph lies in its atlas, and how far it moves the pen (in pixels = units).
    struct Glyph {
        int x = 0, y = 0, w = 0, h = 0;
        int advance = 0;
    };

    /// The font at a resource path such as "Fonts/Title" (".ttf", ".ttc" or ".otf" added),
    /// loaded once for the process; null, with an error naming the file logged, when there is
    /// none or the font library cannot open it.
    static Font* Load(const std::string& resourcesDir, const std::string& path);
    /// The system font that has both Latin and Chinese glyphs (WenQuanYi Micro Hei, installed by
    /// the set-up script, or another CJK font); null, logged once, when the system has none.
    static Font* Default();

    explicit Font(std::string file) : m_file(std::move(file)) {}
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    /// The glyph of `codepoint` at `size`, drawn into the atlas on first use; null when the
    /// font cannot be opened or the atlas is full.
    const Glyph* GetGlyph(int size, char32_t codepoint);
    const Bitmap* Atlas(int size);
    /// Distance between two baselines.
    int LineSkip(int size);
    int Kerning(int size, char32_t previous, char32_t codepoint);

private:
    struct Sized {
        _TTF_Font* font = nullptr;
        std::unique_ptr<Bitmap> atlas;
        int penX = 1, penY = 1, rowHeight = 0;
        bool warnedFull = false;
        std::unordered_map<char32_t, Glyph> glyphs;
    };
    Sized* At(int size);

    std::string m_file;
    std::map<int, Sized> m_sizes;
};
