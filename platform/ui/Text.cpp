#include "platform/ui/Text.h"

#include <cmath>

#include "platform/render/Font.h"
#include "platform/scene/AssetCodecs.h"

namespace {

/// Code points of UTF-8 text; a malformed sequence becomes U+FFFD and decoding goes on.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        char32_t cp = length == 1   ? lead
                      : length == 2 ? lead & 0x1F
                      : length == 3 ? lead & 0x0F
                                    : lead & 0x07;
        bool ok = length > 0 && i + length <= text.size();
        for (int k = 1; ok && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            ok = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        ok = ok && cp >= kMin[length] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        out.push_back(ok ? cp : U'\uFFFD');
        i += ok ? length : 1;
    }
    return out;
}

}  // namespace

void Text::SetText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    SetVerticesDirty();
}

void Text::SetFontSize(int size) {
    m_fontSize = size;
    SetVerticesDirty();
}

Font* Text::UsedFont() const {
    return m_font ? m_font : Font::Default();
}

const Bitmap* Text::Texture() {
    Font* font = UsedFont();
    return font && m_fontSize > 0 ? font->Atlas(m_fontSize) : nullptr;
}

void Text::Build(std::vector<UiVertex>& vertices, std::vector<int>& indices) {
    const Bitmap* atlas = Texture();
    if (!atlas || m_text.empty()) return;
    Font& font = *UsedFont();
    const int size = m_fontSize;

    std::vector<std::u32string> lines(1);
    for (char32_t cp : DecodeUtf8(m_text)) {
        if (cp == U'\n') {
            lines.emplace_back();
        } else if (cp != U'\r') {
            lines.back().push_back(cp);
        }
    }
    auto width = [&](const std::u32string& line) {
        int w = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            if (const Font::Glyph* g = font.GetGlyph(size, line[i])) w += g->advance;
            if (i > 0) w += font.Kerning(size, line[i - 1], line[i]);
        }
        return static_cast<float>(w);
    };

    const Rect rect = LocalRect();
    const float lineSkip = static_cast<float>(font.LineSkip(size)) * m_lineSpacing;
    const float blockHeight = lineSkip * static_cast<float>(lines.size());
    const int anchor = static_cast<int>(m_alignment);
    const int row = anchor / 3, column = anchor % 3;
    const float top = row == 0   ? rect.y + rect.h
                      : row == 1 ? rect.y + (rect.h + blockHeight) / 2
                                 : rect.y + blockHeight;
    const float atlasW = static_cast<float>(atlas->Width());
    const float atlasH = static_cast<float>(atlas->Height());
    const Color32 color = ToColor32(m_color);

    for (size_t l = 0; l < lines.size(); ++l) {
        const std::u32string& line = lines[l];
        const float free = rect.w - width(line);
        // Whole units keep the glyphs crisp at scale 1.
        float pen = std::round(column == 0   ? rect.x
                               : column == 1 ? rect.x + free / 2
                                             : rect.x + free);
        const float lineTop = std::round(top - lineSkip * static_cast<float>(l));
        for (size_t i = 0; i < line.size(); ++i) {
            if (i > 0) pen += static_cast<float>(font.Kerning(size, line[i - 1], line[i]));
            const Font::Glyph* g = font.GetGlyph(size, line[i]);
            if (!g) continue;
            if (g->w > 0) {
                const float w = static_cast<float>(g->w), h = static_cast<float>(g->h);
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
        .Field("LineSpacing", &Text::m_lineSpacing);
}
