#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/sim/SimStats.h"
#include "tools/sim/TablePlan.h"
#include "tools/sim/TableRecord.h"

/// The credit percentiles the report shows, and the chart draws.
inline constexpr std::array<double, 5> kCreditPercentiles = {1, 10, 50, 90, 99};

/// The credit across tables at one moment of game time.
struct CreditMoment {
    double seconds = 0;
    std::array<int64_t, kCreditPercentiles.size()> percentiles = {};
};

/// A table that did not end balanced, with the command that plays it again in the game.
struct TableProblem {
    uint64_t seed = 0;
    std::string problem;
    std::string replay;
};

struct SimReport {
    TablePlan plan;
    /// Seeds of the tables played (balanced or not), ascending.
    std::vector<uint64_t> seeds;
    /// Of the balanced tables, which the figures are from.
    int64_t tables = 0;
    double hours = 0;
    /// Return per ball: payments of spins and coin boxes over the bets. Plain: each spin at the
    /// win it drew; reduced: at its expected win given the reel engine's counters and the bet.
    Interval plain;
    Interval reduced;
    /// Each spin's win in bets of the ball that queued it, plain and at its expectation.
    double winPerSpin = 0;
    double expectedWinPerSpin = 0;
    /// Per hour of play.
    double balls = 0, spins = 0, coinBoxes = 0, missions = 0, rewards = 0, bigWins = 0,
           bonusTimes = 0;
    /// Per ball.
    double ghostStrikes = 0, spinsQueued = 0, coinBoxStrikes = 0, meanMultiplier = 0;
    std::map<int32_t, double> coinBoxesByMultiplier;
    /// The credit at the start and at each minute, for the chart.
    std::vector<CreditMoment> credit;
    /// The rows of the report: 1 min, 10 min, 1 h (those before the end) and the end.
    std::vector<CreditMoment> creditRows;
    double shortShare = 0;
    std::vector<TableProblem> problems;

    /// The two estimates of the return per ball agree within their intervals.
    bool Agrees() const { return plain.Overlaps(reduced); }
};

/// Seeds may come in any order; the report is the same for the same set of tables.
SimReport BuildSimReport(const TablePlan& plan, std::vector<TableRecord> records);

/// The report as Markdown.
std::string SimMarkdown(const SimReport& report);
/// The same as JSON; return_per_ball.plain and .reduced hold estimate, low and high.
std::string SimJson(const SimReport& report);
/// The credit's percentiles over game time as an SVG line chart.
std::string SimChart(const SimReport& report);
