/*
 * Checks that a TextGradient colours vertices by height, from bottomColor at the lowest to
 * topColor at the highest. The first two tests call ModifyMesh directly on hand-made vertices,
 * with no scene. The last builds a label from a JSON template through the component registry and a
 * scene, then reads the coloured vertices from the Text beside the gradient.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Assets/Scripts/GameComponents.h"
#include "Assets/Scripts/TextGradient.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// No example expects the starting colour 9, 9, 9, 9, so a checked vertex that the effect skipped
// would fail. x counts up from 0, which gives each vertex its own position.
std::vector<UiVertex> AtHeights(const std::vector<float>& heights) {
    std::vector<UiVertex> vertices;
    float x = 0;
    for (float y : heights) vertices.push_back({{x++, y}, {9, 9, 9, 9}, {0.25f, 0.75f}});
    return vertices;
}

struct Example {
    const char* what;
    Color32 top, bottom;
    std::vector<float> heights;
    size_t index;  // the vertex checked
    Color32 expected;
};

constexpr Color32 kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};
constexpr Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

TEST(TextGradientTest, ColoursEveryVertexByItsHeight) {
    // The expected channel is bottom + (top - bottom) × (height - lowest) / (highest - lowest),
    // with the fraction dropped. Heights 0, 20, 5 put the third vertex at 5 / 20 = 0.25, and 63.75
    // becomes 63. Heights -1, 9, 4 put it at 5 / 10, and 127.5 becomes 127. Equal heights leave a
    // span of 0, where bottomColor is expected.
    const Example examples[] = {
        {"lowest gets bottomColor", kWhite, kBlack, {0, 20, 5}, 0, kBlack},
        {"highest gets topColor", kWhite, kBlack, {0, 20, 5}, 1, kWhite},
        {"a quarter of the way: 0.25 × 255 truncated",
         kWhite,
         kBlack,
         {0, 20, 5},
         2,
         {63, 63, 63, 255}},
        {"red over blue, half way", kRed, kBlue, {0, 10, 5}, 2, {127, 0, 127, 255}},
        {"falling channels mix the other way", kBlue, kRed, {0, 10, 5}, 2, {127, 0, 127, 255}},
        {"alpha mixes as well", {0, 0, 0, 255}, {0, 0, 0, 0}, {0, 4, 1}, 2, {0, 0, 0, 63}},
        {"lowest of many, not the first", kWhite, kBlack, {7, -3, 12, 2}, 1, kBlack},
        // A vertex at -1 is a height like any other: it stays the bottom of the gradient.
        {"bottom at -1 is kept", kWhite, kBlack, {-1, 9, 4}, 2, {127, 127, 127, 255}},
        {"top at -1 is kept", kWhite, kBlack, {-1, -11, -6}, 2, {127, 127, 127, 255}},
        {"one height only: bottomColor", kRed, kBlue, {3, 3, 3}, 1, kBlue},
    };
    for (const Example& e : examples) {
        SCOPED_TRACE(e.what);
        TextGradient effect;
        effect.topColor = e.top;
        effect.bottomColor = e.bottom;
        std::vector<UiVertex> vertices = AtHeights(e.heights);
        const std::vector<UiVertex> before = vertices;
        VertexList list(vertices);
        effect.ModifyMesh(list);
        EXPECT_EQ(vertices[e.index].color, e.expected);
        for (size_t i = 0; i < vertices.size(); ++i) {
            // Only the colour is written.
            EXPECT_EQ(vertices[i].position.x, before[i].position.x);
            EXPECT_EQ(vertices[i].position.y, before[i].position.y);
            EXPECT_EQ(vertices[i].uv.x, before[i].uv.x);
            EXPECT_EQ(vertices[i].uv.y, before[i].uv.y);
        }
    }
}

TEST(TextGradientTest, DefaultsAreWhiteOverBlackAndAnEmptyListStaysEmpty) {
    TextGradient effect;
    EXPECT_EQ(effect.topColor, kWhite);
    EXPECT_EQ(effect.bottomColor, kBlack);
    std::vector<UiVertex> none;
    VertexList list(none);
    // With no vertices there is no lowest or highest, so nothing may be read from the list.
    effect.ModifyMesh(list);
    EXPECT_TRUE(none.empty());
}

TEST(TextGradientTest, ColoursAMultiLineLabelAsOneGradientFromTemplate) {
    TempDir dir;
    dir.Write("Label.json", R"({"name": "Label", "components": [
        {"type": "RectTransform", "Size": [400, 200]},
        {"type": "Text", "Text": "光彩掉落\nGlimmer\n彈珠", "FontSize": 30, "Color": "#00FF00"},
        {"type": "TextGradient", "topColor": [1, 0, 0, 1], "bottomColor": "#0000FF"}]})");
    ComponentRegistry registry;
    RegisterGameComponents(registry);
    Scene scene(registry, SceneSettings{.resourcesDir = dir.Path().string()});
    LogCapture log;
    GameObject* label = scene.Instantiate("Label");
    ASSERT_NE(label, nullptr) << log.Text(Log::Level::Error);
    // The test makes no ModifyMesh call of its own: the vertices that Text hands out must already
    // carry the gradient.
    const std::vector<UiVertex>& vertices = label->GetComponent<Text>()->Vertices();
    // Four vertices for each character and none for the two line breaks: 13 characters make 52
    // vertices.
    ASSERT_EQ(vertices.size(), 4u * (4 + 7 + 2)) << log.Text(Log::Level::Error);

    float top = vertices[0].position.y, bottom = top;
    for (const UiVertex& v : vertices)
        top = std::max(top, v.position.y), bottom = std::min(bottom, v.position.y);
    // Three lines: the first line's glyphs top the gradient, the last line's end it.
    EXPECT_GT(top - bottom, 2.5f * 30);
    // Comparing floats with == is sound here, because top and bottom were copied from these same
    // vertices. Red and blue both have green 0, so any green would have to come from the label's
    // #00FF00.
    for (const UiVertex& v : vertices) {
        if (v.position.y == top) {
            EXPECT_EQ(v.color, kRed);
        }
        if (v.position.y == bottom) {
            EXPECT_EQ(v.color, kBlue);
        }
        EXPECT_EQ(v.color.g, 0);  // the label's own green is replaced, not mixed in
    }
    const UiVertex& firstLineTop = vertices[1];
    // 52 - 4 = 48, the first of the last character's four vertices.
    const UiVertex& lastLineBottom = vertices[vertices.size() - 4];
    EXPECT_EQ(firstLineTop.color, kRed);
    EXPECT_EQ(lastLineBottom.color, kBlue);
}

}  // namespace
