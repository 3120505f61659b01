#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/app/PlatformComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

class TextTest : public ::testing::Test {
protected:
    TextTest() { RegisterPlatformComponents(registry); }

    /// A label of `width` × 400 units at size 20, upper-left aligned.
    Text& Label(const std::string& text, float width, const char* overflow = "Wrap") {
        std::string name = "L";  // appended: GCC 12 warns wrongly about "L" + ...
        name += std::to_string(++m_files);
        dir.Write(name + ".json", R"({"name": "L", "components": [
            {"type": "RectTransform", "Size": [)" +
                                      std::to_string(width) + R"(, 400]},
            {"type": "Text", "FontSize": 20, "Alignment": "UpperLeft", "HorizontalOverflow": ")" +
                                      overflow + R"(", "Text": ")" + text + R"("}]})");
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

}  // namespace
