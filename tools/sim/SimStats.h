#pragma once

#include <cstdint>
#include <span>
#include <vector>

/// An estimate with its 99% interval.
struct Interval {
    double estimate = 0;
    double low = 0;
    double high = 0;

    double HalfWidth() const { return (high - low) / 2; }
    bool Overlaps(const Interval& other) const { return low <= other.high && other.low <= high; }
};

/// Student's t that leaves 0.5% in each tail, for `freedom` degrees of freedom (at least 1).
double StudentT99(int64_t freedom);

/// The ratio sum(y) / sum(x) over independent units (the tables), with its 99% interval from the
/// spread of the units' residuals y - R x around it (the ratio estimator's variance). Needs two
/// units or more for an interval; with fewer the interval is the estimate alone.
Interval RatioInterval(std::span<const double> y, std::span<const double> x);

/// The nearest-rank percentile p (0 to 100) of the values (not empty).
int64_t Percentile(std::vector<int64_t> values, double p);
