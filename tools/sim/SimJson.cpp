/*
 * Builds one JSON object as a string, from top to bottom in a fixed key order. SimJson passes
 * numbers, intervals, credit rows and free text to the helpers, which return finished JSON
 * fragments for it to join. The figures are written as the report holds them, so a report without
 * a balanced table still gives the whole object, with zeros for its figures and an empty list of
 * credit rows.
 */
#include <cinttypes>

#include "tools/sim/Printf.h"
#include "tools/sim/SimReport.h"

namespace {

/// A JSON string of plain text.
std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
        // escaped too; with it, UTF-8 text passes unchanged.
        if (static_cast<unsigned char>(c) < 0x20) {
            out += Printf("\\u%04x", c);
            continue;
        }
        out += c;
    }
    return out + "\"";
}

std::string Number(double x) {
    // 17 significant digits are enough to read the same double back.
    return Printf("%.17g", x);
}

std::string Estimate(const Interval& i) {
    return "{\"estimate\": " + Number(i.estimate) + ", \"low\": " + Number(i.low) +
           ", \"high\": " + Number(i.high) + "}";
}

std::string Moments(const std::vector<CreditMoment>& moments) {
    std::string out = "[";
    for (const CreditMoment& m : moments) {
        // Before the first row the text is just the bracket, so a greater size means a comma is
        // due.
        out += std::string(out.size() > 1 ? ",\n      " : "\n      ") +
               "{\"seconds\": " + Number(m.seconds) + ", \"percentiles\": {";
        for (size_t i = 0; i < kCreditPercentiles.size(); ++i)
            out += Printf("%s\"%g\": %" PRId64, i ? ", " : "", kCreditPercentiles[i],
                          m.percentiles[i]);
        out += "}}";
    }
    return out + "]";
}

}  // namespace

std::string SimJson(const SimReport& r) {
    std::string j = "{\n";
    j += Printf("  \"tables\": %" PRId64 ",\n  \"seeds\": [", r.tables);
    for (size_t i = 0; i < r.seeds.size(); ++i) j += Printf("%s%" PRIu64, i ? ", " : "", r.seeds[i]);
    j += "],\n";
    j += "  \"seconds_per_table\": " + Number(r.plan.seconds) + ",\n";
    j += Printf("  \"player\": %s,\n  \"bet\": %d,\n", r.plan.bet > 0 ? "\"fixed bet\"" : "\"autoplay\"",
                r.plan.bet);
    j += "  \"ads_fill\": " + Number(r.plan.adsFill) + ",\n";
    j += "  \"table_hours\": " + Number(r.hours) + ",\n";
    j += "  \"return_per_ball\": {\"plain\": " + Estimate(r.plain) +
         ", \"reduced\": " + Estimate(r.reduced) +
         ", \"agree\": " + (r.Agrees() ? "true" : "false") + "},\n";
    j += "  \"win_per_spin_bets\": {\"drawn\": " + Number(r.winPerSpin) +
         ", \"expected\": " + Number(r.expectedWinPerSpin) + "},\n";
    j += "  \"per_hour\": {\"balls\": " + Number(r.balls) + ", \"spins\": " + Number(r.spins) +
         ", \"coin_boxes\": " + Number(r.coinBoxes) + ", \"missions\": " + Number(r.missions) +
         ", \"rewards\": " + Number(r.rewards) + ", \"big_wins\": " + Number(r.bigWins) +
         ", \"bonus_times\": " + Number(r.bonusTimes) + "},\n";
    // Coin boxes here are strikes per ball; those under per_hour are boxes paid.
    j += "  \"per_ball\": {\"ghost_strikes\": " + Number(r.ghostStrikes) +
         ", \"spins_queued\": " + Number(r.spinsQueued) +
         ", \"coin_boxes\": " + Number(r.coinBoxStrikes) +
         ", \"mean_multiplier\": " + Number(r.meanMultiplier) + ", \"coin_boxes_by_multiplier\": {";
    // A map has no index to test for the first entry, so a flag decides on the comma.
    bool first = true;
    for (const auto& [rate, share] : r.coinBoxesByMultiplier) {
        j += Printf("%s\"%d\": ", first ? "" : ", ", rate) + Number(share);
        first = false;
    }
    j += "}},\n";
    j += "  \"credit\": {\"rows\": " + Moments(r.creditRows) +
         ",\n    \"short_share\": " + Number(r.shortShare) + "},\n";
    j += "  \"failed_tables\": [";
    for (size_t i = 0; i < r.problems.size(); ++i) {
        const TableProblem& p = r.problems[i];
        j += Printf("%s\n    {\"seed\": %" PRIu64 ", \"problem\": ", i ? "," : "", p.seed) +
             Quote(p.problem) + ", \"replay\": " + Quote(p.replay) + "}";
    }
    j += "]\n}\n";
    return j;
}
