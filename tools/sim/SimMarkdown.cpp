/*
 * Renders a report as a Markdown page: a sentence on how the tables were played, then tables for
 * the return, the rates per hour and per ball, and the credit, and last a list of failed tables if
 * there are any. SimMarkdown appends the sections in order, and the helpers above it turn seeds,
 * plan, intervals and times into short text. It relies on the report's seeds being ascending and
 * on its last credit row standing at the plan's end.
 */
#include <cinttypes>

#include "tools/sim/Printf.h"
#include "tools/sim/SimReport.h"

namespace {

std::string Seeds(const std::vector<uint64_t>& seeds) {
    if (seeds.empty()) return "none";
    // With ascending, distinct seeds, a span as long as the count means no gaps: 5, 6, 7 gives 7 -
    // 5 + 1 = 3 and prints "5 to 7". Seeds 1, 3, 5 span 5 but are 3, so the text says that some
    // between are left out.
    const bool run = seeds.back() - seeds.front() + 1 == seeds.size();
    if (run) return Printf("%" PRIu64 " to %" PRIu64, seeds.front(), seeds.back());
    return Printf("%zu seeds from %" PRIu64 " to %" PRIu64 " (not all between)", seeds.size(),
                  seeds.front(), seeds.back());
}

std::string Player(const TablePlan& plan) {
    const std::string ads = Printf("ads fill %.3g", plan.adsFill);
    if (plan.bet > 0) return Printf("a player who keeps a bet of %d at the table; ", plan.bet) + ads;
    return "the scripted player's habits (a new bet now and then, the lobby every 5 minutes); " +
           ads;
}

std::string Row(const Interval& i) {
    // Gives three cells without the outer bars, which the caller adds. The half-width is a
    // percentage of the estimate: 0.95 with 0.931 to 0.969 shows ±2.00 %. A zero estimate shows 0
    // rather than dividing by it.
    return Printf("%.4f | %.4f to %.4f | ±%.2f %%", i.estimate, i.low, i.high,
                  i.estimate != 0 ? 100 * i.HalfWidth() / i.estimate : 0.0);
}

std::string When(double seconds) {
    // The largest unit that fits is used: 5400 s reads 1.5 h, 600 s reads 10 min.
    if (seconds >= 3600) return Printf("%.4g h", seconds / 3600);
    if (seconds >= 60) return Printf("%.4g min", seconds / 60);
    return Printf("%.4g s", seconds);
}

}  // namespace

std::string SimMarkdown(const SimReport& r) {
    std::string md = "# Simulated tables\n\n";
    // The table count covers balanced tables only, while the seeds include the failed ones, so the
    // two can differ.
    md += Printf("%" PRId64 " tables of %s of game time each (%.2f table-hours), seeds %s; ",
                 r.tables, When(r.plan.seconds).c_str(), r.hours, Seeds(r.seeds).c_str());
    md += Player(r.plan) + ".\n\n";
    md += "## Return per ball\n\n";
    md += "Payments of spins and coin boxes over the bets, with 99 % intervals across tables.\n\n";
    md += "| estimate | return | 99 % interval | half-width |\n|---|---|---|---|\n";
    md += "| plain: each spin's drawn win | " + Row(r.plain) + " |\n";
    md += "| reduced: each spin's expected win | " + Row(r.reduced) + " |\n\n";
    md += r.Agrees() ? "The two estimates agree within their intervals.\n\n"
                     : "**The two estimates do not agree within their intervals.**\n\n";
    md += Printf("A spin won %.4f bets on average; its expected win was %.4f bets.\n\n",
                 r.winPerSpin, r.expectedWinPerSpin);
    md += "## Per hour of play\n\n| balls | spins | coin boxes | missions | rewards | big wins | "
          "bonus times |\n|---|---|---|---|---|---|---|\n";
    md += Printf("| %.1f | %.1f | %.1f | %.2f | %.2f | %.2f | %.2f |\n\n", r.balls, r.spins,
                 r.coinBoxes, r.missions, r.rewards, r.bigWins, r.bonusTimes);
    md += "## Per ball\n\n| strikes | per ball |\n|---|---|\n";
    md += Printf("| ghost | %.4f |\n| spin target (a spin queued) | %.4f |\n", r.ghostStrikes,
                 r.spinsQueued);
    for (const auto& [rate, share] : r.coinBoxesByMultiplier)
        md += Printf("| coin box ×%d | %.4f |\n", rate, share);
    md += Printf("| coin boxes in all (mean multiplier %.3f) | %.4f |\n\n", r.meanMultiplier,
                 r.coinBoxStrikes);
    md += "## Credit\n\nFrom 10000 at the start, across tables.\n\n| game time |";
    for (double p : kCreditPercentiles) md += Printf(" %g %% |", p);
    md += "\n|---|";
    // One separator cell per percentile, to match the header; Markdown needs equal counts to see a
    // table.
    for (size_t i = 0; i < kCreditPercentiles.size(); ++i) md += "---|";
    md += "\n";
    for (const CreditMoment& m : r.creditRows) {
        // Comparing doubles exactly works here because the last row's time is a copy of the plan's
        // seconds, and the rows before it are strictly earlier.
        md += "| " + When(m.seconds) + (m.seconds == r.plan.seconds ? " (end)" : "") + " |";
        for (int64_t v : m.percentiles) md += Printf(" %" PRId64 " |", v);
        md += "\n";
    }
    md += Printf("\n%.1f %% of the tables ran short of credit for the bet at some time.\n",
                 100 * r.shortShare);
    if (!r.problems.empty()) {
        md += Printf("\n## Tables that failed (%zu)\n\n", r.problems.size());
        for (const TableProblem& p : r.problems)
            md += Printf("- seed %" PRIu64 ": ", p.seed) + p.problem + "; replay: `" + p.replay +
                  "`\n";
    }
    return md;
}
