#pragma once

#include <string>
#include <vector>

#include "tools/sim/TablePlan.h"
#include "tools/sim/TableRecord.h"

/// A shard's partial result: the plan its tables were played by and their records, which hold
/// exact sums, so that merged partials give the report of one run of the same tables.
struct Partial {
    TablePlan plan;
    std::vector<TableRecord> tables;

    std::string Encode() const;
    /// Throws std::invalid_argument for text that Encode did not write.
    static Partial Parse(const std::string& text);
};

/// The partials as one: throws std::invalid_argument when their plans differ or a table is in
/// two of them.
Partial Merge(const std::vector<Partial>& partials);
