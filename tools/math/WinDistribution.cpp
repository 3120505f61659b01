/*
 * Turns lists of weighted outcomes into figures in bets and blends such figures. Summing stays in
 * integers until the last division, so the order and number of outcomes add no rounding error. The
 * standard deviation is left out of the stored figures and derived on demand, because it does not
 * mix linearly.
 */
#include "tools/math/WinDistribution.h"

#include <algorithm>
#include <cmath>

// Rounding can push the difference slightly below zero when wins hardly vary; the clamp keeps the
// root from becoming NaN.
double WinFigures::Sd() const {
    return std::sqrt(std::max(0.0, meanSquare - mean * mean));
}

size_t BinOf(int64_t win, int32_t bet) {
    // Bin edges in bets; comparing win with edge × bet keeps the test exact.
    static constexpr int64_t kEdges[] = {1, 2, 5, 10, 25, 50, 100};
    if (win <= 0) return 0;
    size_t bin = 1;
    for (int64_t edge : kEdges) {
        // The upper edge is exclusive: at bet 10 a win of 20 is not below 1 × 10 or 2 × 10 but is
        // below 5 × 10, so it falls in bin 3, "2-5".
        if (win < edge * bet) return bin;
        ++bin;
    }
    return bin;
}

WinFigures Summarise(const WinDistribution& d) {
    // At the highest bet a weight (below 2^54) times a win squared (below 2^59) still fits.
    unsigned __int128 noWin = 0, big = 0, sum = 0, sumSquare = 0;
    std::array<unsigned __int128, kBinCount> bins = {};
    for (const Outcome& o : d.outcomes) {
        const auto win = static_cast<unsigned __int128>(o.win);
        sum += o.weight * win;
        sumSquare += o.weight * win * win;
        if (o.win == 0) noWin += o.weight;
        if (o.big) big += o.weight;
        bins[BinOf(o.win, d.bet)] += o.weight;
    }
    using Wide = long double;
    const Wide total = static_cast<Wide>(d.denominator);
    const Wide bet = d.bet;
    WinFigures f;
    f.noWin = static_cast<double>(static_cast<Wide>(noWin) / total);
    f.bigWin = static_cast<double>(static_cast<Wide>(big) / total);
    f.mean = static_cast<double>(static_cast<Wide>(sum) / total / bet);
    // The square of a win in credits scales with the bet twice, so it is divided by bet × bet.
    f.meanSquare = static_cast<double>(static_cast<Wide>(sumSquare) / total / (bet * bet));
    for (size_t i = 0; i < kBinCount; ++i)
        f.bins[i] = static_cast<double>(static_cast<Wide>(bins[i]) / total);
    return f;
}

WinFigures Mix(const std::vector<std::pair<double, WinFigures>>& parts) {
    WinFigures m;
    for (const auto& [chance, f] : parts) {
        m.noWin += chance * f.noWin;
        m.mean += chance * f.mean;
        m.meanSquare += chance * f.meanSquare;
        m.bigWin += chance * f.bigWin;
        for (size_t i = 0; i < kBinCount; ++i) m.bins[i] += chance * f.bins[i];
    }
    return m;
}
