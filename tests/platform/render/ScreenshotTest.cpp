/*
 * Draws a scene built from a JSON template into an offscreen display, then checks the picture by
 * single pixels and as a saved PNG file. The fixture writes the template with its two SVG pictures
 * and registers the component types it names, which has to happen before Instantiate. Both tests
 * then instantiate, open the display and draw, in that order, before they capture or save.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Assets/Scripts/TextGradient.h"
#include "platform/app/Display.h"
#include "platform/app/PlatformComponents.h"
#include "platform/render/Renderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameLoop.h"
#include "platform/scene/Scene.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// A board square seen through a camera moved 50 units right, a canvas bar, a masked strip and
// a gradient label, each in plain colours so that pixels can be told apart.
constexpr const char* kScene = R"({"name": "Shot",
  "children": [
    {"name": "Main Camera", "position": [50, 0],
     "components": [{"type": "Camera", "BackgroundColor": "#000080"}]},
    {"name": "Square", "components": [{"type": "Image", "Sprite": "Red"}]},
    {"name": "UI", "components": [{"type": "Canvas"}],
     "children": [
       {"name": "Bar", "position": [0, 300],
        "components": [{"type": "RectTransform", "Size": [300, 40]},
                       {"type": "Image", "Sprite": "White", "Color": "#00FF00"}]},
       {"name": "Window", "position": [0, -300],
        "components": [{"type": "RectTransform", "Size": [100, 40]}, {"type": "Mask"}],
        "children": [{"name": "Strip", "components": [
          {"type": "RectTransform", "Size": [100, 200]},
          {"type": "Image", "Sprite": "White", "Color": "#FFFF00"}]}]},
       {"name": "Label", "position": [0, -150],
        "components": [{"type": "RectTransform", "Size": [600, 200]},
                       {"type": "Text", "Text": "███\n███", "FontSize": 60},
                       {"type": "TextGradient", "topColor": "#FF0000", "bottomColor": "#0000FF"}]}]}]})";

// Drops the top byte, the alpha, so that 0xFFFF0000 and 0x00FF0000 both compare equal to the red
// 0xFF0000.
uint32_t Rgb(uint32_t argb) {
    return argb & 0xFFFFFF;
}

class ScreenshotTest : public ::testing::Test {
protected:
    ScreenshotTest() {
        dir.Write("Red.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
            <rect x="0" y="0" width="100" height="100" fill="#FF0000"/></svg>)");
        dir.Write("White.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">
            <rect x="0" y="0" width="8" height="8" fill="#FFFFFF"/></svg>)");
        dir.Write("Shot.json", kScene);
        // Covers the platform's own types. TextGradient is a game script and is registered
        // separately on the next line; the template uses both kinds.
        RegisterPlatformComponents(registry);
        TextGradient::Register(registry);
    }

    ComponentRegistry registry;
    TempDir dir;
    LogCapture log;
    Scene scene{registry, SceneSettings{.resourcesDir = dir.Path().string()}};
};

TEST_F(ScreenshotTest, RendersATemplateOffscreen) {
    ASSERT_NE(scene.Instantiate("Shot"), nullptr) << log.Text(Log::Level::Error);
    // One step runs a fixed tick and a frame, so the components have had their Start and first
    // Update before the picture is drawn.
    GameLoop(scene).RunSteps(1);
    auto display = Display::Offscreen();
    ASSERT_NE(display, nullptr);
    display->GetRenderer().Draw(scene, 1);
    const Picture shot = display->GetRenderer().Capture();
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 960);

    // World y points up and pixel y down, with the canvas centre at pixel (320, 480). The bar at y
    // 300 is therefore centred on row 180. The mask at y -300 is 40 high and covers rows 760 to
    // 800, while the strip inside it is 200 high and would cover 680 to 880; rows 720 and 840 thus
    // lie on the strip but outside the mask, where the background must show.
    struct Probe {
        const char* what;
        int x, y;  // pixels, from the top left
        uint32_t rgb;
    } probes[] = {
        {"background", 20, 20, 0x000080},
        // The square spans x -50..50 of the world; the camera at 50 puts it at pixels 220..320.
        {"square, left part", 230, 480, 0xFF0000},
        {"square, right edge moved off by the camera", 340, 480, 0x000080},
        {"canvas bar, not moved by the camera", 320, 180, 0x00FF00},
        {"strip inside the mask", 320, 780, 0xFFFF00},
        {"strip outside the mask", 320, 720, 0x000080},
        {"strip outside the mask, below", 320, 840, 0x000080},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(Rgb(shot.At(p.x, p.y)), p.rgb) << std::hex << Rgb(shot.At(p.x, p.y));
    }

    // The label (pixels 530..730 high): reddest at the top of its ink, bluest at the bottom.
    int firstRow = -1, lastRow = -1;
    // Walks down the middle column once. The last row is overwritten at every pixel that differs
    // from the background, while the first row is set only while it is still negative.
    for (int y = 530; y < 730; ++y) {
        const uint32_t c = Rgb(shot.At(320, y));
        if (c != 0x000080) lastRow = y;
        if (c != 0x000080 && firstRow < 0) firstRow = y;
    }
    // Also guards the reads below: if no ink is found both rows stay at -1, the difference is 0
    // and the test stops here.
    ASSERT_GT(lastRow - firstRow, 60) << log.Text(Log::Level::Error);
    // Steps three rows inwards, since the outermost rows may be blended with the blue background
    // and would blur the reading. The limits of 200 and 60 leave room for the gradient having
    // moved on a little by then.
    const uint32_t high = shot.At(320, firstRow + 3), low = shot.At(320, lastRow - 3);
    EXPECT_GT((high >> 16) & 0xFF, 200u) << std::hex << high;
    EXPECT_LT(high & 0xFF, 60u) << std::hex << high;
    EXPECT_LT((low >> 16) & 0xFF, 60u) << std::hex << low;
    EXPECT_GT(low & 0xFF, 200u) << std::hex << low;
}

TEST_F(ScreenshotTest, WritesThePictureAsPng) {
    ASSERT_NE(scene.Instantiate("Shot"), nullptr) << log.Text(Log::Level::Error);
    auto display = Display::Offscreen();
    ASSERT_NE(display, nullptr);
    display->GetRenderer().Draw(scene, 1);
    const std::string file = dir.File("shot.png");
    ASSERT_TRUE(display->GetRenderer().SavePng(file));
    std::ifstream in(file, std::ios::binary);
    // Zeroed first, so a missing or short file gives a mismatch below rather than a comparison
    // with undefined bytes.
    char signature[8] = {};
    in.read(signature, 8);
    EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // The parent folders do not exist, and the failure must come back as false.
    EXPECT_FALSE(display->GetRenderer().SavePng(dir.File("no/such/folder/shot.png")));
}

}  // namespace
