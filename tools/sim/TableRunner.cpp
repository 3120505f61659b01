/*
 * Plays each table in a process of its own, which sends its record back as text for this process
 * to parse, complete with its seed and pass to the caller.
 */
#include "tools/sim/TableRunner.h"

#include <stdexcept>

#include "tools/math/ForkPool.h"

std::vector<TableRecord> PlayTables(const TablePlan& plan, const std::vector<uint64_t>& seeds,
                                    int workers, double limitSeconds,
                                    const std::function<void(const TableRecord&)>& ended,
                                    const SceneRig& rig) {
    std::vector<TableRecord> records(seeds.size());
    RunEachInItsOwnProcess(
        workers, static_cast<int>(seeds.size()), limitSeconds,
        [&](int job) { return PlayTable(plan, seeds[size_t(job)], rig).Encode(); },
        [&](int job, const JobEnd& end) {
            TableRecord& r = records[size_t(job)];
            try {
                if (end.finished) r = TableRecord::Parse(end.text);
            } catch (const std::invalid_argument& e) {
                r = {};
                r.problem = std::string("its process sent back a record that cannot be read: ") +
                            e.what();
            }
            if (!end.finished) r.problem = "its process " + end.text;
            // A record that could not be parsed still has the default end, Balanced, so its
            // problem text is what marks it failed; NotBalanced stays as it came.
            if (!end.finished || (!r.problem.empty() && r.end == TableEnd::Balanced))
                r.end = TableEnd::Failed;
            // Set before ended sees the record, as an unfinished process leaves the seed at 0.
            r.seed = seeds[size_t(job)];
            ended(r);
        });
    return records;
}
