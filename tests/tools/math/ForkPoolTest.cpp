/*
 * Tests numbered jobs spread over forked workers and the byte strings that carry results back.
 * Each worker packs the job numbers it ran; the parent unpacks and sorts them, so a lost or
 * repeated job shows up in the comparison.
 */
#include "tools/math/ForkPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<int> JobsRun(int workers, int jobs) {
    std::vector<int> mine;
    // Each worker fills its own copy of `mine`, so only the string from the second callback
    // reaches the parent.
    const std::vector<std::string> parts = RunInWorkers(
        workers, jobs, [&](int job) { mine.push_back(job); },
        [&] {
            std::string out;
            for (int job : mine) PutBytes(out, job);
            return out;
        });
    std::vector<int> all;
    // TakeBytes moves the view past what it read, which ends the loop.
    for (std::string_view in : parts)
        while (!in.empty()) all.push_back(TakeBytes<int>(in));
    std::sort(all.begin(), all.end());
    // The parent's own copy saw none of the jobs.
    EXPECT_TRUE(mine.empty());
    return all;
}

TEST(ForkPoolTest, EveryJobRunsOnceInSomeWorker) {
    // With eight workers for three jobs, at least five have nothing to report.
    for (const auto& [workers, jobs] : {std::pair{1, 5}, {3, 50}, {8, 3}}) {
        SCOPED_TRACE(::testing::Message() << workers << " workers, " << jobs << " jobs");
        std::vector<int> expected(static_cast<size_t>(jobs));
        std::iota(expected.begin(), expected.end(), 0);
        EXPECT_EQ(JobsRun(workers, jobs), expected);
    }
}

TEST(ForkPoolTest, AFailingWorkerIsReportedToTheParent) {
    EXPECT_THROW(RunInWorkers(
                     2, 10,
                     [](int job) {
                         if (job == 7) throw std::runtime_error("job 7");
                     },
                     [] { return std::string(); }),
                 std::runtime_error);
}

TEST(ForkPoolTest, ACutResultIsRefused) {
    std::string bytes;
    PutBytes(bytes, int64_t{42});
    // Five of the eight bytes of an int64_t.
    std::string_view in(bytes.data(), 5);
    EXPECT_THROW(TakeBytes<int64_t>(in), std::runtime_error);
}

}  // namespace
