#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/app/PlatformComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

class TextTest : public ::testing::Test {
protected:
    TextTest() { RegisterPlatformComponents(registry); }

    /// A label of `width` × 400 units at `size` (20 unless said), upper-left aligned.
    Text& Label(const std::string& text, float width, const char* overflow = "Wrap",
                bool bestFit = false, int size = 20) {
        std::string name = "L";  // appended: GCC 12 warns wrongly about "L" + ...
        name += std::to_string(++m_files);
        dir.Write(name + ".json",
                  R"({"name": "L", "components": [
            {"type": "RectTransform", "Size": [)" +
                      std::to_string(width) + R"(, 400]},
            {"type": "Text", "FontSize": )" +
                      std::to_string(size) + R"(, "Alignment": "UpperLeft", "BestFit": )" +
                      (bestFit ? "true" : "false") + R"(, "HorizontalOverflow": ")" + overflow +
                      R"(", "Text": ")" + text + R"("}]})");
        GameObject* made = scene.Instantiate(name);
        EXPECT_NE(made, nullptr) << log.Text(Log::Level::Error);
        return *made->GetComponent<Text>();
    }
    /// Glyph quads per line, from the top: each quad's upper-left corner is its vertex 1.
    static std::vector<size_t> GlyphsPerLine(Text& text) {
        std::map<float, size_t, std::greater<>> rows;
        const auto& v = text.Vertices();
        for (size_t q = 0; q + 3 < v.size(); q += 4) ++rows[v[q + 1].position.y];
        std::vector<size_t> counts;
        for (const auto& [y, n] : rows) counts.push_back(n);
        return counts;
    }

    ComponentRegistry registry;
    TempDir dir;
    LogCapture log;
    Scene scene{registry, SceneSettings{.resourcesDir = dir.Path().string()}};

private:
    int m_files = 0;
};

using Counts = std::vector<size_t>;

TEST_F(TextTest, LineFeedsBreakLinesAndTheFirstLineStartsAtTheTopLeft) {
    Text& text = Label("ab\\ncde", 400);
    EXPECT_EQ(GlyphsPerLine(text), (Counts{2, 3}));
    const UiVertex& first = text.Vertices()[1];
    EXPECT_EQ(first.position.x, -200);
    EXPECT_EQ(first.position.y, 200);
}

TEST_F(TextTest, LongLinesWrapAtBlanksOrElseBetweenGlyphs) {
    struct Case {
        const char* text;
        const char* overflow;
        Counts expected;  // blanks make no quad
    } cases[] = {
        {"Ball drop slots", "Wrap", {4, 4, 5}},
        {"Ball drop slots", "Overflow", {13}},
        {"光彩掉落光彩掉落", "Wrap", {3, 3, 2}},
        {"光彩 掉落光彩掉落", "Wrap", {2, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + c.overflow);
        // 65 units: three CJK glyphs of 20, or "Ball " but not "Ball d".
        EXPECT_EQ(GlyphsPerLine(Label(c.text, 65, c.overflow)), c.expected);
    }
}

TEST_F(TextTest, MalformedUtf8ShowsReplacementGlyphs) {
    // A lone continuation byte and a cut-off three-byte sequence: one U+FFFD each.
    Text& text = Label("a", 400);
    text.SetText(
        "a\x80"
        "b\xE5\xBD");
    EXPECT_EQ(GlyphsPerLine(text), (Counts{4}));
}

/// The extent of the glyph quads across: {left, right}.
std::pair<float, float> Across(Text& text) {
    float left = 1e9f, right = -1e9f;
    for (const UiVertex& v : text.Vertices()) {
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
    }
    return {left, right};
}

TEST_F(TextTest, ABestFitLabelShrinksToTheLargestSizeAtWhichEveryLineFitsItsWidth) {
    const struct {
        const char* text;
        float width;
        bool shrinks;
        Counts lines;
    } cases[] = {
        {"12345", 400, false, {5}},
        {"999,999,999,999,999", 400, false, {19}},
        {"999,999,999,999,999", 90, true, {19}},
        {"999999999999999", 60, true, {15}},
        {"ab\\n123456789012", 70, true, {2, 12}},
        {"光彩掉落光彩掉落", 64, true, {8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width));
        Text& fitted = Label(c.text, c.width, "Wrap", true);
        const int size = fitted.DrawnFontSize();
        EXPECT_EQ(fitted.FontSize(), 20);
        if (c.shrinks) {
            EXPECT_LT(size, 20);
            EXPECT_GT(size, 1);
        } else {
            EXPECT_EQ(size, 20);
        }
        EXPECT_EQ(GlyphsPerLine(fitted), c.lines) << "no line wraps";
        const auto [left, right] = Across(fitted);
        EXPECT_GE(left, -c.width / 2);
        EXPECT_LE(right, c.width / 2);
        if (!c.shrinks) continue;
        // One size up, the same text does not fit with the unit a fit keeps for rounding: the
        // fit is the largest there is.
        Text& larger = Label(c.text, c.width, "Overflow", false, size + 1);
        EXPECT_GT(Across(larger).second + 1, c.width / 2);
    }
}

TEST_F(TextTest, ABestFitLabelFollowsItsTextAndWidth) {
    Text& label = Label("1", 80, "Wrap", true);
    EXPECT_EQ(label.DrawnFontSize(), 20);
    label.SetText("123456789012345");
    const int shrunk = label.DrawnFontSize();
    EXPECT_LT(shrunk, 20);
    label.GetGameObject().GetComponent<RectTransform>()->Size.x = 40;
    EXPECT_LT(label.DrawnFontSize(), shrunk);
    EXPECT_LE(Across(label).second, 20);
    label.SetText("1");
    EXPECT_EQ(label.DrawnFontSize(), 20);
    // Without best fit the size is the font size, whatever the text.
    Text& plain = Label("123456789012345", 40, "Overflow");
    EXPECT_EQ(plain.DrawnFontSize(), 20);
}

}  // namespace
