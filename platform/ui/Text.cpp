/*
 * Lays out a string as one textured quad per visible glyph. Build decodes the text into lines,
 * wraps them if asked, places the block by its alignment and moves a pen along each line. Texture
 * and Build both take their size from DrawnFontSize, so the texture coordinates match the atlas
 * that is drawn. With best fit, that size is searched for and cached until the text, font size or
 * available width changes.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Font.h"
#include "platform/scene/AssetCodecs.h"

namespace {

/// Code points of UTF-8 text; each malformed sequence (as far as it went right) becomes one
/// U+FFFD and decoding goes on after it.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence's length; 0 marks a byte that can't start
        // one.
        const size_t length = lead < 0x80           ? 1
                              : (lead >> 5) == 0x6  ? 2
                              : (lead >> 4) == 0xE  ? 3
                              : (lead >> 3) == 0x1E ? 4
                                                    : 0;
        // The mask keeps the lead's payload bits, 0x1F for two bytes. C3 A9 gives 3, then (3 << 6)
        // | 0x29 = 0xE9.
        char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        size_t taken = 1;
        bool ok = length > 0;
        for (size_t k = 1; ok && k < length; ++k) {
            ok = i + k < text.size() && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
            if (!ok) break;
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
            taken = k + 1;
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        // kMin is indexed by length, so C0 80, which decodes to 0 in two bytes, falls below 0x80
        // and is rejected.
        ok = ok && cp >= kMin[length] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        out.push_back(ok ? cp : U'\uFFFD');
        // taken is at least 1, so the loop moves on. A byte that broke a sequence is not skipped
        // but read again as a lead: E2 41 gives U+FFFD and then A.
        i += ok ? length : taken;
    }
    return out;
}

}  // namespace

void Text::SetText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    // The cached fit was measured on the old text.
    m_fit.reset();
    SetVerticesDirty();
}

void Text::SetFontSize(int size) {
    m_fontSize = size;
    m_fit.reset();
    SetVerticesDirty();
}

Font* Text::UsedFont() const {
    return m_font ? m_font : Font::Default();
}

const Bitmap* Text::Texture() {
    Font* font = UsedFont();
    // Null, for no font or a size of zero or less, also makes Build leave the label empty.
    return font && m_fontSize > 0 ? font->Atlas(DrawnFontSize()) : nullptr;
}

void Text::SetBestFit(bool on) {
    m_bestFit = on;
    SetVerticesDirty();
}

// Best fit only shrinks: the result lies between 1 and m_fontSize. It measures the lines before
// wrapping and looks at width alone, not height.
int Text::DrawnFontSize() {
    if (!m_bestFit || m_fontSize <= 1) return m_fontSize;
    Font* font = UsedFont();
    const float room = LocalRect().w;
    if (!font || room <= 0) return m_fontSize;
    if (m_fit && m_fit->room == room) return m_fit->size;
    const std::vector<std::u32string> lines = Lines(m_text);
    // What a line covers: its advances, the last glyph's picture where it reaches past its
    // advance, and a unit for the pen's rounding to whole units.
    auto widest = [&](int size) {
        float w = 0;
        for (const std::u32string& line : lines) {
            float covered = Width(*font, size, line) + 1;
            if (const Font::Glyph* g = line.empty() ? nullptr : font->GetGlyph(size, line.back()))
                covered += static_cast<float>(std::max(0, g->w - g->advance));
            w = std::max(w, covered);
        }
        return w;
    };
    int size = m_fontSize;
    // Glyphs grow about in proportion to the size: one guess, then steps from it to the largest
    // size that fits, so that only a few sizes get an atlas.
    if (const float w = widest(size); w > room) {
        // For example, size 40 covering 200 units in a room of 100 starts the search at 20.
        size = std::clamp(static_cast<int>(static_cast<float>(size) * room / w), 1, size);
        while (size < m_fontSize && widest(size + 1) <= room) ++size;
    }
    while (size > 1 && widest(size) > room) --size;
    m_fit = Fit{room, size};
    return size;
}

std::vector<std::u32string> Text::Lines(std::string_view text) {
    // Starts with one line, so empty text yields one empty line, and a trailing newline adds
    // another.
    std::vector<std::u32string> lines(1);
    for (char32_t cp : DecodeUtf8(text)) {
        if (cp == U'\n') {
            lines.emplace_back();
        } else if (cp != U'\r') {
            lines.back().push_back(cp);
        }
    }
    return lines;
}

// Adds advances and kerning just as the pen in Build does; the two must agree, or centred and
// right-aligned lines would shift.
float Text::Width(Font& font, int size, const std::u32string& line) {
    int w = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (const Font::Glyph* g = font.GetGlyph(size, line[i])) w += g->advance;
        if (i > 0) w += font.Kerning(size, line[i - 1], line[i]);
    }
    return static_cast<float>(w);
}

void Text::Build(std::vector<UiVertex>& vertices, std::vector<int>& indices) {
    const Bitmap* atlas = Texture();
    if (!atlas || m_text.empty()) return;
    // A non-null atlas means there is a font, so this can be dereferenced.
    Font& font = *UsedFont();
    const int size = DrawnFontSize();

    std::vector<std::u32string> lines = Lines(m_text);
    auto width = [&](const std::u32string& line) { return Width(font, size, line); };

    const Rect rect = LocalRect();
    if (m_wrap == HorizontalWrap::Wrap && rect.w > 0) {
        std::vector<std::u32string> wrapped;
        for (std::u32string& line : lines) {
            // Each pass removes at least one character, and an empty line has width 0, so the loop
            // ends.
            while (width(line) > rect.w) {
                size_t fits = 1;  // at least one glyph per line, however narrow the label
                while (fits < line.size() && width(line.substr(0, fits + 1)) <= rect.w) ++fits;
                // The search includes the character just after those that fit, so a word that
                // exactly fills the line stays whole: in "ab cd" with two fitting, the blank at 2
                // is found, giving "ab" and "cd".
                const size_t blank = line.find_last_of(U' ', fits);
                // A blank at index 0 doesn't count, as cutting there would give an empty line.
                const bool atBlank = blank != std::u32string::npos && blank > 0;
                const size_t cut = atBlank ? blank : fits;
                wrapped.push_back(line.substr(0, cut));
                // The blank at the break is dropped; a cut inside a word loses nothing.
                line.erase(0, atBlank ? cut + 1 : cut);
            }
            wrapped.push_back(std::move(line));
        }
        lines.swap(wrapped);
    }
    const float lineSkip = static_cast<float>(font.LineSkip(size)) * m_lineSpacing;
    const float blockHeight = lineSkip * static_cast<float>(lines.size());
    const int anchor = static_cast<int>(m_alignment);
    // The alignment's value is row times 3 plus column: 5 gives row 1 and column 2, the middle row
    // at the right.
    const int row = anchor / 3, column = anchor % 3;
    // Top edge of the block, with y upwards. In the middle row, y = -50, h = 100 and a block of 40
    // give 20, so the block spans 20 to -20.
    const float top = row == 0   ? rect.y + rect.h
                      : row == 1 ? rect.y + (rect.h + blockHeight) / 2
                                 : rect.y + blockHeight;
    const float atlasW = static_cast<float>(atlas->Width());
    const float atlasH = static_cast<float>(atlas->Height());
    const Color32 color = ToColor32(m_color);

    for (size_t l = 0; l < lines.size(); ++l) {
        const std::u32string& line = lines[l];
        // Negative when the line is wider than the rectangle; a centred line then sticks out on
        // both sides.
        const float free = rect.w - width(line);
        // Whole units keep the glyphs crisp at scale 1.
        float pen = std::round(column == 0   ? rect.x
                               : column == 1 ? rect.x + free / 2
                                             : rect.x + free);
        const float lineTop = std::round(top - lineSkip * static_cast<float>(l));
        for (size_t i = 0; i < line.size(); ++i) {
            if (i > 0) pen += static_cast<float>(font.Kerning(size, line[i - 1], line[i]));
            const Font::Glyph* g = font.GetGlyph(size, line[i]);
            // A character without a glyph draws nothing and adds no advance, as in Width.
            if (!g) continue;
            // Blanks get no quad but still move the pen.
            if (g->w > 0 && line[i] != U' ') {
                const float w = static_cast<float>(g->w), h = static_cast<float>(g->h);
                // Glyphs hang from the line's top, so the quad's lower edge is h below it. Atlas
                // pixels become fractions: x = 32 in a 256 wide atlas is 0.125.
                AddQuad(vertices, indices, {pen, lineTop - h, w, h},
                        {g->x / atlasW, g->y / atlasH, w / atlasW, h / atlasH}, color);
            }
            pen += static_cast<float>(g->advance);
        }
    }
}

void Text::Register(ComponentRegistry& registry) {
    auto type = registry.Register<Text>("Text");
    Fields(type)
        .Field("Text", &Text::m_text)
        .Field("FontSize", &Text::m_fontSize)
        .Field("Font", &Text::m_font)
        .Field("Alignment", &Text::m_alignment)
        .Field("LineSpacing", &Text::m_lineSpacing)
        .Field("HorizontalOverflow", &Text::m_wrap)
        .Field("BestFit", &Text::m_bestFit);
}
