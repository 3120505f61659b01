/*
 * Lays a finished MathReport out as one Markdown document, section by section, by appending to a
 * single string. The small helpers fix the number formats and build table rows, so that a given
 * kind of figure looks the same in each table. MarkdownReport then walks the long run, the boards,
 * the win distribution, the rule variants, the bet levels and the Monte Carlo checks in that
 * order. Each table is a heading row, a separator row and data rows, which must agree in their
 * number of cells.
 */
#include <cstdio>
#include <string>

#include "tools/math/ReportWriters.h"

namespace {

// `format` must take exactly one double. snprintf cuts anything longer than 63 characters to fit
// the buffer.
std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

/// Chances below a thousandth in scientific form, so that they keep their digits.
std::string Chance(double p) {
    // Zero gets its own form, since the scientific format would print it as 0.0000e+00. Otherwise
    // 0.00042 becomes 4.2000e-04 and 0.25 becomes 0.250000.
    if (p == 0) return "0";
    return Format(p < 1e-3 ? "%.4e" : "%.6f", p);
}

std::string Bets(double x) {
    return Format("%.4f", x);
}

// An empty optional means that no number bounds the streak, which differs from a bound of 0.
std::string Streak(const std::optional<int>& streak) {
    return streak ? std::to_string(*streak) + " spins" : "no bound";
}

// {"a", "b"} gives "| a | b |" and a line end. Cells are not escaped, so a cell must not contain a
// bar of its own.
std::string Row(std::initializer_list<std::string> cells) {
    std::string row = "|";
    for (const std::string& c : cells) row += " " + c + " |";
    return row + "\n";
}

}  // namespace

std::string MarkdownReport(const MathReport& r) {
    const WinFigures& run = r.longRun.figures;
    const BoardFigures& b = r.boards;
    const SpinChain::PerBoard& share = r.longRun.shares;
    std::string md = "# Return to player of the reel engine\n\n";
    md += "Exact figures at a bet of " + std::to_string(r.bet) +
          ", every board settled through the reel engine. Wins are in bets: 1.0 returns the "
          "bet.\n\n";

    md += "## Long run\n\n";
    md += Row({"figure", "value"}) + Row({"---", "---"});
    md += Row({"return to player per spin", Bets(run.mean)});
    md += Row({"hit frequency", Chance(1 - run.noWin)});
    md += Row({"big-win frequency", Chance(run.bigWin)});
    md += Row({"standard deviation per spin", Bets(run.Sd())});
    md += Row({"longest possible losing streak", Streak(r.longRun.longestLosingStreak)});
    md += "\n";

    md += "## Boards\n\n";
    md += Row({"board", "share of spins", "no win", "mean", "standard deviation", "big win"}) +
          Row({"---", "---", "---", "---", "---", "---"});
    // Appends to `md` through the captured reference, so the order of the calls below is the order
    // of the rows. `s` is the board's share of spins and `f` its figures given that such a board
    // comes up, so the means add up to the long-run return only after weighting by the shares.
    const auto board = [&](const std::string& name, double s, const WinFigures& f) {
        md += Row({name, Chance(s), Chance(f.noWin), Bets(f.mean), Bets(f.Sd()), Chance(f.bigWin)});
    };
    board("ordinary", share.ordinary, b.ordinary);
    board("forced line", share.forcedLine, b.forcedLine);
    board("all one symbol", share.allOne, b.allOne);
    board("nine different", share.nineDifferent, b.nineDifferent);
    md += "\n";

    md += "## Win distribution\n\nChance of each win, in bets.\n\n";
    md += Row({"win", "ordinary", "forced line", "all one symbol", "nine different", "long run"}) +
          Row({"---", "---", "---", "---", "---", "---"});
    // One row per bin, with the cells in the order of the heading above. The last column is the
    // mix of the four before it, weighted by their shares of spins.
    for (size_t i = 0; i < kBinCount; ++i)
        md += Row({std::string(kBinLabels[i]), Chance(b.ordinary.bins[i]),
                   Chance(b.forcedLine.bins[i]), Chance(b.allOne.bins[i]),
                   Chance(b.nineDifferent.bins[i]), Chance(run.bins[i])});
    md += "\n";

    md += "## The pity line and the nine-different board\n\n";
    md += Row({"mechanism", "return", "hit frequency", "big-win frequency",
               "longest losing streak"}) +
          Row({"---", "---", "---", "---", "---"});
    // The game itself comes first, as the row the variants are compared with.
    md += Row({r.longRun.name, Bets(run.mean), Chance(1 - run.noWin), Chance(run.bigWin),
               Streak(r.longRun.longestLosingStreak)});
    for (const LongRun& v : r.variants)
        md += Row({v.name, Bets(v.figures.mean), Chance(1 - v.figures.noWin),
                   Chance(v.figures.bigWin), Streak(v.longestLosingStreak)});
    // The plus flag prints a sign on gains as well as losses: 0.0123 appears as +0.0123. A
    // negative figure means that the return is higher without the mechanism.
    md += "\nThe pity line moves the return by " + Format("%+.4f", r.pityLineMoves) +
          " bets per spin, the nine-different board by " + Format("%+.4f", r.nineDifferentMoves) +
          ".\n\n";

    md += "## Bet levels\n\n";
    md += Row({"bet", "line bet", "return", "hit frequency", "big-win frequency",
               "standard deviation"}) +
          Row({"---", "---", "---", "---", "---", "---"});
    // Stays true until one level fails the test, then stays false for the rest; it picks the
    // closing sentence below the table.
    bool whole = true;
    for (const BetLevel& level : r.betLevels) {
        whole = whole && level.bet % 8 == 0;
        md += Row({std::to_string(level.bet), std::to_string(level.bet / 8),
                   Bets(level.longRun.mean), Chance(1 - level.longRun.noWin),
                   Chance(level.longRun.bigWin), Bets(level.longRun.Sd())});
    }
    // Three significant digits rather than fixed decimals, so that a tiny rounding gap such as
    // 2.2e-16 does not print as zero.
    md += "\nLargest gap between any level's figure and the bet of " + std::to_string(r.bet) +
          ": " + Format("%.3g", r.largestBetLevelGap) + ". ";
    md += whole
              ? "Every level is a multiple of 8, so the line bet TotalBet / 8 never truncates.\n\n"
              : "Some level is no multiple of 8: its line bet TotalBet / 8 truncates.\n\n";

    md += "## Monte Carlo cross-check\n\n";
    md += "Seed " + std::to_string(r.seed) + ", " + std::to_string(MonteCarlo::kBatches) +
          " independent batches; the 99% interval comes from the batch means.\n\n";
    md += Row({"check", "draws", "estimate", "99% interval", "exact", "inside"}) +
          Row({"---", "---", "---", "---", "---", "---"});
    // Compares an estimate with the exact figure in bets. The capitals make a miss stand out in
    // the table; the test is the same Contains that MathReport::Agrees relies on.
    const auto check = [&](const std::string& name, const Estimate& e, double exact) {
        md += Row({name, std::to_string(e.draws), Bets(e.mean), Bets(e.low) + " to " + Bets(e.high),
                   Bets(exact), e.Contains(exact) ? "yes" : "NO"});
    };
    check("Get_Roll_Fin: long-run return", r.spins, run.mean);
    check("Get_Normal_Fin: ordinary board mean", r.ordinaryBoards, b.ordinary.mean);
    // The hit and big-win frequencies are shown beside their exact values for reading only: they
    // have no interval here and no part in the yes or NO above.
    md += "\nMonte Carlo hit frequency " + Chance(r.spins.hitFrequency) + " (exact " +
          Chance(1 - run.noWin) + "), big-win frequency " + Chance(r.spins.bigWinFrequency) +
          " (exact " + Chance(run.bigWin) + ").\n";
    return md;
}
