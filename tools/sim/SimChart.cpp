/*
 * Draws credit over game time as an SVG string, one coloured line per percentile across the
 * tables. The highest credit and the planned length set the two scales first, and the grid, lines
 * and labels are then all placed through them.
 */
#include <algorithm>
#include <cinttypes>

#include "tools/sim/Printf.h"
#include "tools/sim/SimReport.h"

namespace {

// The wide right margin holds the percentile labels beside the plot.
constexpr double kWidth = 800, kHeight = 440;
constexpr double kLeft = 80, kRight = 110, kTop = 50, kBottom = 60;
constexpr int kTicks = 5;
// Indexed by percentile, so there must be at least as many colours as percentiles.
constexpr const char* kColours[] = {"#4e79a7", "#59a14f", "#e15759", "#f28e2b", "#76b7b2"};

}  // namespace

std::string SimChart(const SimReport& r) {
    const double plotWidth = kWidth - kLeft - kRight, plotHeight = kHeight - kTop - kBottom;
    // The last percentile of each moment sets the top of the axis. Starting at 1 keeps the scale
    // from dividing by zero when every credit is zero.
    int64_t top = 1;
    for (const CreditMoment& m : r.credit) top = std::max(top, m.percentiles.back());
    // At least one second, for the same reason on the time axis.
    const double end = std::max(r.plan.seconds, 1.0);
    const auto x = [&](double seconds) { return kLeft + plotWidth * seconds / end; };
    // Flipped because y grows downwards: with a plot 330 high, a quarter of the top credit lies at
    // 50 + 330 × 0.75 = 297.5.
    const auto y = [&](double credit) { return kTop + plotHeight * (1 - credit / double(top)); };

    std::string svg = Printf("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" "
                             "height=\"%.0f\" font-family=\"sans-serif\" font-size=\"12\">\n",
                             kWidth, kHeight);
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += Printf("<text x=\"%.1f\" y=\"24\" text-anchor=\"middle\" font-size=\"15\">Credit "
                  "across %" PRId64 " tables over game time, by percentile</text>\n",
                  kWidth / 2, r.tables);
    // One pass labels both axes, six marks each: over 3600 seconds the times read 0.0, 12.0, 24.0
    // and on to 60.0 min.
    for (int t = 0; t <= kTicks; ++t) {
        const double credit = double(top) * t / kTicks, at = y(credit);
        svg += Printf("<line x1=\"%.1f\" x2=\"%.1f\" y1=\"%.1f\" y2=\"%.1f\" stroke=\"#ddd\"/>\n",
                      kLeft, kLeft + plotWidth, at, at);
        svg += Printf("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\">%.0f</text>\n", kLeft - 6,
                      at + 4, credit);
        const double seconds = end * t / kTicks;
        svg += Printf("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">%.1f min</text>\n",
                      x(seconds), kTop + plotHeight + 18, seconds / 60);
    }
    for (size_t p = 0; p < kCreditPercentiles.size(); ++p) {
        std::string points;
        for (const CreditMoment& m : r.credit)
            points += Printf("%.1f,%.1f ", x(m.seconds), y(double(m.percentiles[p])));
        svg += "<polyline fill=\"none\" stroke-width=\"2\" stroke=\"" + std::string(kColours[p]) +
               "\" points=\"" + points + "\"/>\n";
        // Labels are stacked 16 apart from the top in percentile order, matched to their lines by
        // colour and not by height, so they stay readable where lines meet.
        svg += Printf("<text x=\"%.1f\" y=\"%.1f\" fill=\"%s\">%g %%</text>\n",
                      kLeft + plotWidth + 8, kTop + 16.0 * double(p + 1), kColours[p],
                      kCreditPercentiles[p]);
    }
    svg += Printf("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">game time</text>\n",
                  kLeft + plotWidth / 2, kHeight - 14);
    return svg + "</svg>\n";
}
