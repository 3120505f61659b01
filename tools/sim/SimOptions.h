#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "tools/sim/TablePlan.h"

struct SimOptions {
    TablePlan plan;
    int tables = 16;
    uint64_t seed = 1;
    int workers = 1;
    /// This run plays the tables i with i mod shardCount = shardIndex (from 0).
    int shardIndex = 0;
    int shardCount = 1;
    /// Where the shard's partial result goes ("": the report to standard output).
    std::string partial;
    bool json = false;
    std::string chart;
    /// 0: exactly `tables` tables; else rounds of `tables` more until the reduced interval's
    /// half-width is at most this share of its estimate, or maxTables are played.
    double precision = 0;
    int maxTables = 4096;
    /// Wall-clock seconds a table's process may take before it is killed and reported.
    double tableTimeLimit = 600;
    /// `merge FILE...`: the report of partial results instead of a run.
    bool merge = false;
    std::vector<std::string> partials;
};

/// Reads glimmerdrop-sim's command line (`glimmerdrop-sim [options]` or `glimmerdrop-sim merge
/// FILE... [--json] [--chart FILE]`). None when the command may run; otherwise the status to
/// exit with: 0 once the help text is on `out`, 2 once the error is on `err`.
std::optional<int> ParseSimOptions(int argc, const char* const argv[], SimOptions& options,
                                   std::ostream& out, std::ostream& err);
