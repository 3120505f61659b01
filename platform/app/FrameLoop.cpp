/*
 * Runs frames one after another on the calling thread, then passes on the result of `finished`.
 */
#include "platform/app/FrameLoop.h"

#include <chrono>
#include <thread>

namespace {

constexpr std::chrono::microseconds kMinFrame{8000};

}  // namespace

namespace FrameLoop {

int Run(std::function<bool()> frame, std::function<int()> finished) {
    using Clock = std::chrono::steady_clock;
    for (;;) {
        const auto start = Clock::now();
        if (!frame()) break;
        const auto spent = Clock::now() - start;
        // A frame that took 3 ms sleeps 5 ms; one of 8 ms or more does not.
        if (spent < kMinFrame) std::this_thread::sleep_for(kMinFrame - spent);
    }
    return finished();
}

}  // namespace FrameLoop
