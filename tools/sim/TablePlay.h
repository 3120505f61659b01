#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "tools/sim/TablePlan.h"
#include "tools/sim/TableRecord.h"

class Scene;

/// Changes to a table's scene before it runs: how a test breaks a table on purpose.
using SceneRig = std::function<void(Scene& scene, uint64_t seed)>;

/// Plays the table of `seed` in this process, headless with nothing drawn and the settings kept
/// in memory, from the game's own start (app/GameSetup), and balances its books once its scene
/// has gone, as the game's scripted run does. Expects the process-wide state of a fresh process.
TableRecord PlayTable(const TablePlan& plan, uint64_t seed, const SceneRig& rig = {});
