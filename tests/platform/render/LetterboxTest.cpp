#include <gtest/gtest.h>

#include "platform/render/Letterbox.h"

namespace {

TEST(LetterboxTest, TheLogicalScreenFillsTheOutputAsFarAsItFitsWholeAndCentred) {
    const struct {
        int w, h;
        float scale;
        int left, top;
    } cases[] = {
        {640, 960, 1, 0, 0},           // the window as opened, and as it is again after full screen
        {1280, 1920, 2, 0, 0},         // the same window on a high-DPI screen
        {1920, 1080, 1.125f, 533, 0},  // full screen on a landscape monitor: 600-pixel bars
        {640, 1200, 1, 0, 120},        // a tall window: bars above and below
        {1000, 960, 1, 180, 0},        // a wide window
        {320, 480, 0.5f, 0, 0},        // a small one
        {0, 0, 1, 0, 0},               // minimised
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        const Letterbox box = Letterbox::Fit(c.w, c.h, 640, 960);
        EXPECT_FLOAT_EQ(box.scale, c.scale);
        EXPECT_EQ(box.left, c.left);
        EXPECT_EQ(box.top, c.top);
    }
}

}  // namespace
