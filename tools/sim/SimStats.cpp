/*
 * The statistics behind the report: a ratio with its 99% interval, the Student factor that sets
 * the interval's width, and percentiles. RatioInterval asks StudentT99 for the factor with one
 * degree of freedom fewer than there are units.
 */
#include "tools/sim/SimStats.h"

#include <algorithm>
#include <cmath>

double StudentT99(int64_t freedom) {
    // Exact where the expansion below is poor.
    static constexpr double kFew[] = {63.656741, 9.924843, 5.840909, 4.604095};
    if (freedom <= 4) return kFew[std::max<int64_t>(freedom, 1) - 1];
    // The Cornish-Fisher expansion about the normal quantile.
    const double z = 2.5758293035489004, v = static_cast<double>(freedom);
    const double z2 = z * z;
    const double g1 = (z2 + 1) * z / 4;
    const double g2 = ((5 * z2 + 16) * z2 + 3) * z / 96;
    const double g3 = (((3 * z2 + 19) * z2 + 17) * z2 - 15) * z / 384;
    const double g4 = ((((79 * z2 + 776) * z2 + 1482) * z2 - 1920) * z2 - 945) * z / 92160;
    return z + g1 / v + g2 / (v * v) + g3 / (v * v * v) + g4 / (v * v * v * v);
}

Interval RatioInterval(std::span<const double> y, std::span<const double> x) {
    double sy = 0, sx = 0;
    // Each x belongs to the y at the same index, so x must be at least as long as y.
    for (size_t i = 0; i < y.size(); ++i) sy += y[i], sx += x[i];
    const double ratio = sx > 0 ? sy / sx : 0;
    const size_t n = y.size();
    if (n < 2 || sx <= 0) return {ratio, ratio, ratio};
    double squares = 0;
    for (size_t i = 0; i < n; ++i) {
        const double d = y[i] - ratio * x[i];
        squares += d * d;
    }
    const double meanX = sx / static_cast<double>(n);
    const double variance = squares / static_cast<double>(n - 1) / static_cast<double>(n) /
                            (meanX * meanX);
    // For y = 9, 11 and x = 10, 10 the ratio is 1, the residuals are -1 and 1, and the variance is
    // 2 / 1 / 2 / 100 = 0.01, so the half-width is 63.66 * 0.1, about 6.37.
    const double half = StudentT99(static_cast<int64_t>(n) - 1) * std::sqrt(variance);
    return {ratio, ratio - half, ratio + half};
}

int64_t Percentile(std::vector<int64_t> values, double p) {
    std::sort(values.begin(), values.end());
    const double rank = std::ceil(p / 100 * static_cast<double>(values.size()));
    // Percentile 90 of 16 values has rank ceil(14.4) = 15, index 14. The clamp lifts rank 0, from
    // p = 0, to the first value.
    const size_t index = static_cast<size_t>(std::clamp(rank, 1.0, double(values.size()))) - 1;
    return values[index];
}
