/*
 * Scales by the tighter of the two axis ratios and splits what is left of the output into bars in
 * logical units.
 */
#include "platform/render/Letterbox.h"

#include <algorithm>
#include <cmath>

Letterbox Letterbox::Fit(int outputWidth, int outputHeight, int logicalWidth, int logicalHeight) {
    if (outputWidth <= 0 || outputHeight <= 0 || logicalWidth <= 0 || logicalHeight <= 0) return {};
    const float scale =
        std::min(static_cast<float>(outputWidth) / static_cast<float>(logicalWidth),
                 static_cast<float>(outputHeight) / static_cast<float>(logicalHeight));
    // An output of 1920 × 1080 for 640 × 960 gives scale 1.125, left 533, top 0.
    auto bar = [scale](int output, int logical) {
        return static_cast<int>(
            std::floor((static_cast<float>(output) / scale - static_cast<float>(logical)) / 2));
    };
    return {scale, bar(outputWidth, logicalWidth), bar(outputHeight, logicalHeight)};
}
