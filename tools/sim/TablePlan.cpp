/*
 * Translates a plan and a seed into the game's options, and into a shell command that replays the
 * table.
 */
#include "tools/sim/TablePlan.h"

#include <cinttypes>
#include <cstdio>

Options TablePlan::GameOptions(uint64_t seed) const {
    Options o;
    o.headless = true;
    o.autoplay = true;
    o.scene = "table";
    o.seed = seed;
    // Adding 0.5 rounds to the nearest step, so a quotient just below a whole number does not lose
    // one.
    o.steps = static_cast<uint64_t>(seconds / kFixedStep + 0.5);
    o.adsFill = adsFill;
    o.bet = bet;
    // A player who keeps one bet stays at the table.
    if (bet > 0) o.leaveAfter = static_cast<float>(seconds);
    return o;
}

std::string TablePlan::ReplayCommand(uint64_t seed) const {
    const Options o = GameOptions(seed);
    char text[256];
    std::snprintf(text, sizeof text, "--seed %" PRIu64 " --seconds %.17g --ads-fill %.17g", seed,
                  seconds, adsFill);
    // mktemp makes a new, empty data directory, so the replay starts without saved data.
    std::string command = "glimmerdrop --headless --autoplay --scene table --data-dir \"$(mktemp "
                          "-d)\" " + std::string(text);
    if (bet > 0) command += " --bet " + std::to_string(bet) + " --leave-after " +
                            std::to_string(static_cast<int64_t>(o.leaveAfter));
    return command;
}
