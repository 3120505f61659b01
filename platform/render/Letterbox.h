#pragma once

/// Where the logical screen of `logicalWidth` × `logicalHeight` units lands on an output of
/// `outputWidth` × `outputHeight` pixels: as large as it fits whole, centred, with bars on the
/// sides or above and below.
struct Letterbox {
    /// Output pixels per unit.
    float scale = 1;
    /// The bars on the left and at the top, in units (SDL's viewport is set in these).
    int left = 0, top = 0;

    /// An output with no pixels (a minimised window) gets scale 1 and no bars.
    static Letterbox Fit(int outputWidth, int outputHeight, int logicalWidth, int logicalHeight);
};
