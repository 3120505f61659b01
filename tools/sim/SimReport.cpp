/*
 * Reduces the records of many tables to one report. BuildSimReport sorts them by seed, sets aside
 * those that failed, adds up the counters of the rest and turns the sums into rates per hour and
 * per ball. The two returns come from per-table values instead, because their intervals need the
 * spread between tables. The credit is summarised across tables, moment by moment, as percentiles.
 */
#include <algorithm>

#include "Assets/Scripts/Game/SpinOdds.h"
#include "tools/sim/SimReport.h"

namespace {

constexpr double kSecondsPerHour = 3600;
/// Game time at which the report shows the credit (those before the end).
constexpr double kCreditRowSeconds[] = {60, 600, 3600};

/// The spins' expected pays in credits, from their line bets by board.
double ExpectedWins(const TableRecord& r) {
    double sum = 0;
    // The index of a sum is also the number of its SpinBoard, so the array's order must follow
    // that enum.
    for (size_t board = 0; board < r.spinLineBets.size(); ++board)
        sum += static_cast<double>(r.spinLineBets[board]) *
               SpinOdds::ExpectedLineBets(static_cast<SpinBoard>(board));
    return sum;
}

int64_t LineBets(const TableRecord& r) {
    return r.spinLineBets[0] + r.spinLineBets[1] + r.spinLineBets[2];
}

/// Percentiles of the credit sample `index` of every table (the last one for the end).
CreditMoment Moment(const std::vector<const TableRecord*>& tables, size_t index,
                    double seconds) {
    std::vector<int64_t> values;
    // A table with fewer samples gives its last one. The credit must not be empty, or size() - 1
    // would wrap around; BuildSimReport lets no such table through.
    for (const TableRecord* t : tables)
        values.push_back(t->credit[std::min(index, t->credit.size() - 1)]);
    CreditMoment m{seconds, {}};
    for (size_t i = 0; i < kCreditPercentiles.size(); ++i)
        m.percentiles[i] = Percentile(values, kCreditPercentiles[i]);
    return m;
}

}  // namespace

SimReport BuildSimReport(const TablePlan& plan, std::vector<TableRecord> records) {
    // Sorting fixes the order in which the doubles are added, so the digits do not depend on which
    // table finished first.
    std::sort(records.begin(), records.end(),
              [](const TableRecord& a, const TableRecord& b) { return a.seed < b.seed; });
    SimReport r;
    r.plan = plan;
    std::vector<const TableRecord*> good;
    for (const TableRecord& t : records) {
        r.seeds.push_back(t.seed);
        if (t.end == TableEnd::Balanced && !t.credit.empty()) {
            // These pointers lead into the records, which must not be moved or resized from here
            // on.
            good.push_back(&t);
        } else {
            r.problems.push_back({t.seed, t.problem, plan.ReplayCommand(t.seed)});
        }
    }
    r.tables = static_cast<int64_t>(good.size());
    // Without a good table there are no hours to divide by and no first credit to read, so the
    // figures stay zero.
    if (good.empty()) return r;

    std::vector<double> plain, reduced, bets;
    TableRecord sum;
    double expected = 0;
    int64_t shortTables = 0;
    for (const TableRecord* t : good) {
        // The two returns differ only in the spins' part, drawn or expected; the coin boxes count
        // as paid in both. Entry k of each list belongs to the same table, as RatioInterval needs.
        plain.push_back(static_cast<double>(t->wins + t->coinBoxes));
        reduced.push_back(ExpectedWins(*t) + static_cast<double>(t->coinBoxes));
        bets.push_back(static_cast<double>(t->bets));
        expected += ExpectedWins(*t);
        sum.steps += t->steps;
        sum.wins += t->wins;
        sum.balls += t->balls;
        sum.spins += t->spins;
        sum.coinBoxesPaid += t->coinBoxesPaid;
        sum.missionsPaid += t->missionsPaid;
        sum.rewardsPaid += t->rewardsPaid;
        sum.bigWins += t->bigWins;
        sum.bonusTimes += t->bonusTimes;
        sum.ghostStrikes += t->ghostStrikes;
        sum.spinsQueued += t->spinsQueued;
        for (const auto& [rate, count] : t->coinBoxStrikes) sum.coinBoxStrikes[rate] += count;
        for (size_t b = 0; b < sum.spinLineBets.size(); ++b)
            sum.spinLineBets[b] += t->spinLineBets[b];
        shortTables += t->ranShort;
    }
    r.plain = RatioInterval(plain, bets);
    r.reduced = RatioInterval(reduced, bets);
    const double lineBets = static_cast<double>(LineBets(sum));
    if (lineBets > 0) {
        // A bet is eight line bets.
        r.winPerSpin = static_cast<double>(sum.wins) / lineBets / 8;
        r.expectedWinPerSpin = expected / lineBets / 8;
    }
    r.hours = static_cast<double>(sum.steps) * kFixedStep / kSecondsPerHour;
    const auto perHour = [&](int64_t count) { return static_cast<double>(count) / r.hours; };
    r.balls = perHour(sum.balls);
    r.spins = perHour(sum.spins);
    r.coinBoxes = perHour(sum.coinBoxesPaid);
    r.missions = perHour(sum.missionsPaid);
    r.rewards = perHour(sum.rewardsPaid);
    r.bigWins = perHour(sum.bigWins);
    r.bonusTimes = perHour(sum.bonusTimes);
    // At least 1, so that tables without a ball give 0 instead of a division by zero.
    const double balls = static_cast<double>(std::max<int64_t>(sum.balls, 1));
    r.ghostStrikes = static_cast<double>(sum.ghostStrikes) / balls;
    r.spinsQueued = static_cast<double>(sum.spinsQueued) / balls;
    int64_t boxes = 0, multiplied = 0;
    for (const auto& [rate, count] : sum.coinBoxStrikes) {
        r.coinBoxesByMultiplier[rate] = static_cast<double>(count) / balls;
        boxes += count;
        // Weights each rate by its strikes: three at 1 and one at 5 give 8 / 4, a mean multiplier
        // of 2.
        multiplied += int64_t{rate} * count;
    }
    r.coinBoxStrikes = static_cast<double>(boxes) / balls;
    r.meanMultiplier = boxes > 0 ? static_cast<double>(multiplied) / static_cast<double>(boxes) : 0;

    // Sample m is the credit after m minutes; the last one is the end.
    size_t samples = good.front()->credit.size();
    // The chart covers only as many samples as the shortest table has.
    for (const TableRecord* t : good) samples = std::min(samples, t->credit.size());
    const double end = plan.seconds;
    // The last sample is taken at the end, which need not be a whole minute: 90 seconds give
    // samples at 0, 60 and 90.
    for (size_t m = 0; m < samples; ++m)
        r.credit.push_back(Moment(good, m, m + 1 < samples ? 60.0 * double(m) : end));
    for (double at : kCreditRowSeconds)
        if (at < end) r.creditRows.push_back(Moment(good, size_t(at / 60), at));
    r.creditRows.push_back(Moment(good, samples - 1, end));
    r.shortShare = static_cast<double>(shortTables) / static_cast<double>(good.size());
    return r;
}
