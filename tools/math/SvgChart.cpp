/*
 * Draws the win bins of the ordinary board and of the long run as paired bars in an SVG string.
 * Chances go through one logarithmic scale, which places both the grid lines and the bar tops, so
 * the two always line up. Elements are appended in painting order: background, grid, bars with
 * their bin labels, legend, and the base line on top.
 */
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/math/ReportWriters.h"

namespace {

constexpr double kWidth = 800, kHeight = 420;
// Margins around the plot; the bottom one also holds the bin labels, the axis title and the
// legend.
constexpr double kLeft = 70, kRight = 20, kTop = 50, kBottom = 80;
/// The chance axis runs from 1 down in powers of ten, one label each.
constexpr std::array<const char*, 7> kTicks = {"1", "0.1", "0.01", "1e-3", "1e-4", "1e-5", "1e-6"};
// Seven labels bound six decades, so adding a tick rescales the axis by itself.
constexpr int kDecades = static_cast<int>(kTicks.size()) - 1;

std::string Num(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", x);
    return text;
}

// Maps a chance to a height on the page, where y grows downwards. The plot is 420 - 50 - 80 = 290
// high, so 0.01 lands at 50 + 290 × 2 / 6 = 146.7.
double Y(double chance) {
    const double plot = kHeight - kTop - kBottom;
    // Chances below the last tick are held at the base line, where their bar has no height.
    const double decades = std::max(-double(kDecades), std::log10(chance));
    return kTop + plot * (-decades / kDecades);
}

}  // namespace

std::string SvgChart(const MathReport& r) {
    const double plotWidth = kWidth - kLeft - kRight;
    const double base = kHeight - kBottom;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(kWidth) +
                      "\" height=\"" + Num(kHeight) +
                      "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += "<text x=\"" + Num(kWidth / 2) + "\" y=\"24\" text-anchor=\"middle\" font-size=\"15\">" +
           "Chance of a win, in bets, at a bet of " + std::to_string(r.bet) + "</text>\n";
    for (int d = 0; d <= kDecades; ++d) {
        const double y = Y(std::pow(10.0, -d));
        svg += "<line x1=\"" + Num(kLeft) + "\" x2=\"" + Num(kWidth - kRight) + "\" y1=\"" +
               Num(y) + "\" y2=\"" + Num(y) + "\" stroke=\"#ddd\"/>\n";
        svg += "<text x=\"" + Num(kLeft - 6) + "\" y=\"" + Num(y + 4) + "\" text-anchor=\"end\">" +
               kTicks[static_cast<size_t>(d)] + "</text>\n";
    }
    // The entries refer to figures inside the report and copy nothing.
    const struct {
        const char* name;
        const char* colour;
        const WinFigures& figures;
    } series[] = {{"ordinary board", "#4e79a7", r.boards.ordinary},
                  {"long run", "#e15759", r.longRun.figures}};
    const double slot = plotWidth / kBinCount;
    // Two bars of 38% start at 10% and 48% of the slot, which leaves 14% free before the next bin.
    const double bar = slot * 0.38;
    for (size_t i = 0; i < kBinCount; ++i) {
        const double x = kLeft + slot * static_cast<double>(i);
        for (size_t s = 0; s < 2; ++s) {
            const double chance = series[s].figures.bins[i];
            // An impossible bin gets no bar, and its logarithm is never taken.
            if (chance <= 0) continue;
            const double top = Y(chance);
            svg += "<rect x=\"" + Num(x + slot * 0.1 + bar * static_cast<double>(s)) + "\" y=\"" +
                   Num(top) + "\" width=\"" + Num(bar) + "\" height=\"" + Num(base - top) +
                   "\" fill=\"" + series[s].colour + "\"/>\n";
        }
        svg += "<text x=\"" + Num(x + slot / 2) + "\" y=\"" + Num(base + 18) +
               "\" text-anchor=\"middle\">" + std::string(kBinLabels[i]) + "</text>\n";
    }
    svg += "<text x=\"" + Num(kLeft + plotWidth / 2) + "\" y=\"" + Num(base + 42) +
           "\" text-anchor=\"middle\">win in bets</text>\n";
    for (size_t s = 0; s < 2; ++s) {
        const double x = kLeft + 160 * static_cast<double>(s);
        svg += "<rect x=\"" + Num(x) + "\" y=\"" + Num(kHeight - 26) +
               "\" width=\"12\" height=\"12\" fill=\"" + series[s].colour + "\"/>\n";
        svg += "<text x=\"" + Num(x + 18) + "\" y=\"" + Num(kHeight - 16) + "\">" + series[s].name +
               "</text>\n";
    }
    svg += "<line x1=\"" + Num(kLeft) + "\" x2=\"" + Num(kWidth - kRight) + "\" y1=\"" + Num(base) +
           "\" y2=\"" + Num(base) + "\" stroke=\"black\"/>\n";
    return svg + "</svg>\n";
}
