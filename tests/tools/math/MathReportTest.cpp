/*
 * Checks a report built from exact board odds and a seeded simulation, then the JSON, Markdown and
 * SVG written from it. The suite builds the odds and the report once and the tests only read them;
 * figures are compared with each other or with a fresh solve from the same odds.
 */
#include "tools/math/MathReport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

#include "tools/math/ReportWriters.h"
#include "tools/math/SpinBoards.h"

namespace {

/// A report over a small weight list, so that the exact part stays quick.
class MathReportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Five entries with 0 listed twice: symbol 0 has weight 2 of 5, and only four symbols have
        // to be enumerated.
        s_odds = new BoardOdds(EnumerateBoards(std::vector<int32_t>{0, 0, 3, 5, 8}, 2));
        s_report = new MathReport(BuildReport(*s_odds, {25600, 25600, 1, 2}));
    }
    static void TearDownTestSuite() {
        delete s_report;
        delete s_odds;
    }
    static inline BoardOdds* s_odds = nullptr;
    static inline MathReport* s_report = nullptr;
};

TEST_F(MathReportTest, TheMechanismsMoveTheReturnBySolvingWithoutThem) {
    const MathReport& r = *s_report;
    ASSERT_EQ(r.variants.size(), 3u);
    // A positive move means that the mechanism raises the return: the full game's mean less the
    // mean of the variant without it.
    EXPECT_DOUBLE_EQ(r.pityLineMoves, r.longRun.figures.mean - r.variants[0].figures.mean);
    EXPECT_FALSE(r.variants[0].rules.pityLine);
    EXPECT_FALSE(r.variants[1].rules.nineDifferent);
    // Both add paying boards in place of ordinary ones that may lose.
    EXPECT_GT(r.pityLineMoves, 0);
    EXPECT_GT(r.nineDifferentMoves, 0);
    EXPECT_EQ(r.longRun.longestLosingStreak, 5);
}

TEST_F(MathReportTest, BetLevelsDifferOnlyWhereTheLineBetTruncates) {
    const MathReport& r = *s_report;
    std::vector<int32_t> bets;
    for (const BetLevel& level : r.betLevels) bets.push_back(level.bet);
    EXPECT_EQ(bets,
              (std::vector<int32_t>{80, 160, 320, 640, 1280, 2560, 5120, 10240, 20480, 40960}));
    // Each of these bets is a multiple of 8, from 80 / 8 = 10 to 40960 / 8 = 5120, so no line bet
    // is cut and the gap is exactly zero.
    EXPECT_EQ(r.largestBetLevelGap, 0);
    // A bet of 100 pays 100 / 8 = 12 credits per line bet where 12.5 would be fair.
    const double at100 = SolveLongRun(BuildSpinBoards(*s_odds, 100), "", {}).figures.mean;
    // The return shrinks to 12 / 12.5 = 0.96 of the long-run figure; the tolerance is relative,
    // for rounding only.
    EXPECT_NEAR(at100, r.longRun.figures.mean * 12 / 12.5, 1e-12 * at100);
}

TEST_F(MathReportTest, JsonCarriesTheMarkdownFigures) {
    const MathReport& r = *s_report;
    const nlohmann::json j = nlohmann::json::parse(JsonReport(r));
    // Exact equality: the number must survive being written as text and parsed again.
    EXPECT_EQ(j["long_run"]["rtp"].get<double>(), r.longRun.figures.mean);
    EXPECT_EQ(j["long_run"]["longest_losing_streak"].get<int>(), 5);
    // A variant without a longest losing streak gives null rather than a number.
    EXPECT_TRUE(j["variants"][2]["longest_losing_streak"].is_null());
    EXPECT_EQ(j["bet_levels"].size(), 10u);
    EXPECT_EQ(j["boards"]["ordinary"]["bins"].size(), kBinCount);
    // The simulated spins need not contain the exact mean here; the flag only has to agree with
    // Contains.
    EXPECT_EQ(j["monte_carlo"]["spins"]["inside"].get<bool>(),
              r.spins.Contains(r.longRun.figures.mean));
    // The boards are drawn from the report's own weight list, so they agree with it.
    EXPECT_TRUE(j["monte_carlo"]["ordinary_boards"]["inside"].get<bool>());

    const std::string md = MarkdownReport(r);
    char rtp[96];
    std::snprintf(rtp, sizeof rtp, "| return to player per spin | %.4f |", r.longRun.figures.mean);
    EXPECT_NE(md.find(rtp), std::string::npos) << md;
    EXPECT_NE(md.find("| longest possible losing streak | 5 spins |"), std::string::npos);
    EXPECT_NE(md.find("| without both |"), std::string::npos);
}

TEST_F(MathReportTest, ChartHasABarForEveryChanceAboveZero) {
    const MathReport& r = *s_report;
    const std::string svg = SvgChart(r);
    size_t bars = 0;
    // Bins with no chance get no bar, so the expected count comes from the figures of both series.
    for (const WinFigures* f : {&r.boards.ordinary, &r.longRun.figures})
        for (double chance : f->bins) bars += chance > 0;
    size_t rects = 0;
    for (size_t at = svg.find("<rect"); at != std::string::npos; at = svg.find("<rect", at + 1))
        ++rects;
    // Besides the bars: the background and the two legend keys.
    EXPECT_EQ(rects, bars + 3);
    // The closing tag and its newline are 7 characters, so nothing may follow them.
    EXPECT_EQ(svg.rfind("</svg>\n"), svg.size() - 7);
    // The brackets make the label the whole text of an element, not a part of a longer one.
    for (std::string_view label : kBinLabels)
        EXPECT_NE(svg.find(std::string(">").append(label).append("<")), std::string::npos) << label;
}

}  // namespace
