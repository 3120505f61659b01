#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/sim/TablePlay.h"
#include "tools/sim/TableRecord.h"

/// Plays the tables of `seeds`, each in a process of its own, `workers` at a time. A table whose
/// process crashes, fails or outlives `limitSeconds` comes back as a failed record with its seed
/// and why: none is dropped. `ended` sees each record as its table ends (in the order they end);
/// the records come back in the order of `seeds`.
std::vector<TableRecord> PlayTables(const TablePlan& plan, const std::vector<uint64_t>& seeds,
                                    int workers, double limitSeconds,
                                    const std::function<void(const TableRecord&)>& ended,
                                    const SceneRig& rig = {});
