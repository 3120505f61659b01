/*
 * Writes a shard's tables as text, reads them back and joins several shards. The text is a header,
 * a plan line and then one line per table. The plan line doubles as the identity of a plan:
 * parsing and merging both compare its printed form.
 */
#include "tools/sim/Partial.h"

#include <cstdio>
#include <set>
#include <sstream>
#include <stdexcept>

namespace {

constexpr const char* kHeader = "glimmerdrop-sim partial result 1";

// Seventeen significant digits bring a double back exactly, so equal lines mean equal plans.
std::string PlanLine(const TablePlan& p) {
    char text[160];
    std::snprintf(text, sizeof text, "plan bet=%d ads-fill=%.17g seconds=%.17g", p.bet,
                  p.adsFill, p.seconds);
    return text;
}

}  // namespace

std::string Partial::Encode() const {
    std::string text = std::string(kHeader) + "\n" + PlanLine(plan) + "\n";
    for (const TableRecord& t : tables) text += t.Encode() + "\n";
    return text;
}

Partial Partial::Parse(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader)
        throw std::invalid_argument("not a partial result of glimmerdrop-sim");
    Partial p;
    if (!std::getline(in, line) ||
        std::sscanf(line.c_str(), "plan bet=%d ads-fill=%lf seconds=%lf", &p.plan.bet,
                    &p.plan.adsFill, &p.plan.seconds) != 3)
        throw std::invalid_argument("the partial result has no plan line");
    // Printing the parsed plan again catches what sscanf lets through, such as trailing text or
    // another spelling: "seconds=3600.0" would print as 3600 and be refused.
    if (PlanLine(p.plan) != line) throw std::invalid_argument("the plan line cannot be read");
    while (std::getline(in, line)) p.tables.push_back(TableRecord::Parse(line));
    return p;
}

Partial Merge(const std::vector<Partial>& partials) {
    Partial all;
    // No partials give an empty result with the default plan.
    if (partials.empty()) return all;
    all.plan = partials.front().plan;
    std::set<uint64_t> seen;
    for (const Partial& p : partials) {
        if (PlanLine(p.plan) != PlanLine(all.plan))
            throw std::invalid_argument("the partial results were played by different plans: '" +
                                        PlanLine(all.plan) + "' and '" + PlanLine(p.plan) + "'");
        for (const TableRecord& t : p.tables) {
            // The seed identifies a table. A repeat, even within one partial, would count its sums
            // twice, so the merge stops.
            if (!seen.insert(t.seed).second)
                throw std::invalid_argument("the table of seed " + std::to_string(t.seed) +
                                            " is in two partial results");
            all.tables.push_back(t);
        }
    }
    return all;
}
