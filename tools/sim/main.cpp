// glimmerdrop-sim: plays simulated tables of the real game and reports their return per ball,
// rates and credit. Exit status 1 when a table fails, 2 when the command cannot run.
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/sim/Partial.h"
#include "tools/sim/Progress.h"
#include "tools/sim/SimOptions.h"
#include "tools/sim/SimReport.h"
#include "tools/sim/TableRunner.h"

namespace {

bool WriteFile(const std::string& path, const std::string& text) {
    // A path that cannot be opened leaves the stream failed, so the insertion tests false.
    if (std::ofstream(path, std::ios::binary) << text) return true;
    std::fprintf(stderr, "glimmerdrop-sim: cannot write %s\n", path.c_str());
    return false;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Prints the report (and writes the chart); 1 when a table failed.
int Report(const SimOptions& o, const Partial& run) {
    const SimReport report = BuildSimReport(run.plan, run.tables);
    const std::string text = o.json ? SimJson(report) : SimMarkdown(report);
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (!o.chart.empty() && !WriteFile(o.chart, SimChart(report))) return 2;
    for (const TableProblem& p : report.problems)
        std::fprintf(stderr, "glimmerdrop-sim: the table of seed %llu failed: %s; replay: %s\n",
                     static_cast<unsigned long long>(p.seed), p.problem.c_str(),
                     p.replay.c_str());
    return report.problems.empty() ? 0 : 1;
}

/// The seeds of this shard's tables i from `first` up to `end`.
std::vector<uint64_t> Seeds(const SimOptions& o, int first, int end) {
    // With 3 shards, index 1 and the range 0 to 7, i is 1 and 4; the next range, 7 to 10, gives 7.
    // Since i counts from the start of the whole run and not of the range, shards given the same
    // first seed never share a table.
    std::vector<uint64_t> seeds;
    for (int i = first; i < end; ++i)
        if (i % o.shardCount == o.shardIndex) seeds.push_back(o.seed + static_cast<uint64_t>(i));
    return seeds;
}

Partial Play(const SimOptions& o) {
    Partial run{o.plan, {}};
    Progress progress(static_cast<int64_t>(Seeds(o, 0, o.tables).size()));
    const auto ended = [&](const TableRecord& r) {
        // Collected here in the order the tables end, which is why the records PlayTables returns
        // are not used below.
        run.tables.push_back(r);
        const SimReport sofar = BuildSimReport(o.plan, run.tables);
        // The half-width as a share of the estimate, or -1 while there are fewer than two tables
        // or no positive estimate to divide by.
        const double half = sofar.tables >= 2 && sofar.reduced.estimate > 0
                                ? sofar.reduced.HalfWidth() / sofar.reduced.estimate
                                : -1;
        progress.TableDone(r.steps, half);
    };
    int played = 0;
    for (;;) {
        // With a precision the run goes in rounds: 40 tables a round and at most 100 play 0 to 40,
        // 40 to 80 and 80 to 100. Without one, a single round plays them all.
        const int end = o.precision > 0 ? std::min(played + o.tables, o.maxTables) : o.tables;
        PlayTables(o.plan, Seeds(o, played, end), o.workers, o.tableTimeLimit, ended);
        played = end;
        if (o.precision <= 0 || played >= o.maxTables) break;
        // Whether to go on depends only on the tables so far, never on which worker was first.
        const SimReport sofar = BuildSimReport(o.plan, run.tables);
        // The precision is relative: 0.01 with an estimate of 0.9 stops at a half-width of 0.009
        // or less.
        if (sofar.tables >= 2 && sofar.reduced.HalfWidth() <= o.precision * sofar.reduced.estimate)
            break;
        progress.AddTables(std::min(o.tables, o.maxTables - played));
    }
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    SimOptions o;
    if (const auto exitStatus = ParseSimOptions(argc, argv, o, std::cout, std::cerr))
        return *exitStatus;
    try {
        // Merging plays no tables, so it returns before the clock starts. A partial that cannot be
        // opened throws and ends in the catch below.
        if (o.merge) {
            std::vector<Partial> partials;
            for (const std::string& file : o.partials)
                partials.push_back(Partial::Parse(ReadFile(file)));
            return Report(o, Merge(partials));
        }
        const auto start = std::chrono::steady_clock::now();
        const Partial run = Play(o);
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        uint64_t steps = 0;
        // A table whose process did not finish has 0 steps here, so its time is missing from the
        // hours.
        for (const TableRecord& t : run.tables) steps += t.steps;
        const double hours = static_cast<double>(steps) * kFixedStep / 3600;
        // Wall-clock figures vary from run to run, so they stay out of the report.
        std::fprintf(stderr,
                     "glimmerdrop-sim: %zu tables, %.2f table-hours in %.2f s on %d workers: "
                     "%.3f table-hours per second\n",
                     run.tables.size(), hours, wall, o.workers, hours / wall);
        // The tables go to the file in place of a report, failed ones included, and the exit
        // status still tells whether each one balanced.
        if (!o.partial.empty()) {
            if (!WriteFile(o.partial, run.Encode())) return 2;
            for (const TableRecord& t : run.tables)
                if (t.end != TableEnd::Balanced) return 1;
            return 0;
        }
        return Report(o, run);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "glimmerdrop-sim: %s\n", e.what());
        return 2;
    }
}
