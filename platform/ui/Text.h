#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/Graphic.h"

class Font;

/// Where the lines of a label sit in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// What a label does with a line wider than its rectangle.
enum class HorizontalWrap { Wrap, Overflow };

/// A text label: UTF-8 text, broken into lines at line feeds and (unless it overflows) where a
/// line would be wider than the rectangle: after the last blank that fits, or else before the
/// glyph that does not (Chinese text has no blanks). One font size and colour; one quad per
/// glyph, lines from the top down. A best-fit label is drawn smaller than its font size when
/// that is what it takes for every line to fit the rectangle's width.
class Text : public Graphic {
public:
    const std::string& GetText() const { return m_text; }
    void SetText(std::string text);
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size);
    void SetBestFit(bool on);
    /// The size the label is drawn at: its font size, or for a best-fit label the largest size
    /// up to it at which the widest line fits the width (1 at the least).
    int DrawnFontSize();
    const Bitmap* Texture() override;

    static void Register(ComponentRegistry& registry);

protected:
    void Build(std::vector<UiVertex>& vertices, std::vector<int>& indices) override;

private:
    /// A best-fit size and the width it was found for; forgotten when the text or the font
    /// size changes.
    struct Fit {
        float room = 0;
        int size = 0;
    };

    Font* UsedFont() const;
    static std::vector<std::u32string> Lines(std::string_view text);
    static float Width(Font& font, int size, const std::u32string& line);

    std::string m_text;
    int m_fontSize = 24;
    Font* m_font = nullptr;  // none: the system's CJK font
    TextAnchor m_alignment = TextAnchor::MiddleCenter;
    /// Distance between baselines as a multiple of the font's own.
    float m_lineSpacing = 1;
    HorizontalWrap m_wrap = HorizontalWrap::Wrap;
    bool m_bestFit = false;
    std::optional<Fit> m_fit;
};

template <>
struct EnumNames<HorizontalWrap> {
    static constexpr std::pair<HorizontalWrap, std::string_view> kNames[] = {
        {HorizontalWrap::Wrap, "Wrap"},
        {HorizontalWrap::Overflow, "Overflow"},
    };
};

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::pair<TextAnchor, std::string_view> kNames[] = {
        {TextAnchor::UpperLeft, "UpperLeft"},       {TextAnchor::UpperCenter, "UpperCenter"},
        {TextAnchor::UpperRight, "UpperRight"},     {TextAnchor::MiddleLeft, "MiddleLeft"},
        {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
        {TextAnchor::LowerLeft, "LowerLeft"},       {TextAnchor::LowerCenter, "LowerCenter"},
        {TextAnchor::LowerRight, "LowerRight"},
    };
};
