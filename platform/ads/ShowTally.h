#pragma once

#include <cstdint>

/// How the shows of one kind of ad went, as a simulated network counts them for a run's summary.
struct ShowTally {
    uint64_t shown = 0;      ///< put on screen
    uint64_t completed = 0;  ///< watched to the end
    uint64_t failed = 0;     ///< asked for, but not shown
};
