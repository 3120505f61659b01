#pragma once

#include <string>
#include <string_view>
#include <utility>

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
/// glyph, lines from the top down.
class Text : public Graphic {
public:
    const std::string& GetText() const { return m_text; }
    void SetText(std::string text);
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size);
    const Bitmap* Texture() override;

    static void Register(ComponentRegistry& registry);

protected:
    void Build(std::vector<UiVertex>& vertices, std::vector<int>& indices) override;

private:
    Font* UsedFont() const;

    std::string m_text;
    int m_fontSize = 24;
    Font* m_font = nullptr;  // none: the system's CJK font
    TextAnchor m_alignment = TextAnchor::MiddleCenter;
    /// Distance between baselines as a multiple of the font's own.
    float m_lineSpacing = 1;
    HorizontalWrap m_wrap = HorizontalWrap::Wrap;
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
