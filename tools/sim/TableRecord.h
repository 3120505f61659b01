#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

/// How a table's run ended.
enum class TableEnd { Balanced, NotBalanced, Failed };

/// What one table did, in exact integers: the sums a report is built from, so that records from
/// any number of workers, shards or hosts add up to the same report.
struct TableRecord {
    uint64_t seed = 0;
    TableEnd end = TableEnd::Balanced;
    /// Why the table did not balance, or how its process failed.
    std::string problem;
    uint64_t steps = 0;
    // Credits.
    int64_t bets = 0;
    int64_t wins = 0;
    int64_t coinBoxes = 0;
    int64_t missions = 0;
    int64_t rewards = 0;
    /// Refills and the lobby's rewards.
    int64_t front = 0;
    // Counts.
    int64_t balls = 0;
    int64_t spins = 0;
    int64_t winningSpins = 0;
    int64_t spinsQueued = 0;
    int64_t ghostStrikes = 0;
    int64_t coinBoxesPaid = 0;
    int64_t missionsPaid = 0;
    int64_t rewardsPaid = 0;
    int64_t bigWins = 0;
    int64_t bonusTimes = 0;
    /// Coin boxes struck, by multiplier.
    std::map<int32_t, int64_t> coinBoxStrikes;
    /// Line bets of the spins by the board the engine was about to draw (SpinBoard).
    std::array<int64_t, 3> spinLineBets = {};
    /// The credit at the start, after each whole minute of game time, and at the end.
    std::vector<int64_t> credit;
    /// The credit fell below the bet at the table at some step.
    bool ranShort = false;

    /// One line of text (no line break), which Parse reads back.
    std::string Encode() const;
    /// Throws std::invalid_argument for a line that Encode did not write.
    static TableRecord Parse(std::string_view line);
};
