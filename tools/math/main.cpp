// glimmerdrop-math: the exact return-to-player report of the reel engine, with a seeded Monte
// Carlo cross-check. Exit status 1 when a Monte Carlo interval misses the exact figure.
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include "Assets/Scripts/Game/Quor_Data.h"
#include "tools/math/BoardOdds.h"
#include "tools/math/MathOptions.h"
#include "tools/math/MathReport.h"
#include "tools/math/ReportWriters.h"

namespace {

// The steady clock never steps back, so a change of the system time cannot spoil a duration.
double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// Report text goes to standard output and timings and errors to standard error, so the output can
// be piped or compared between runs. Status 2 marks a run that failed, apart from 1 for a missed
// interval.
int main(int argc, char** argv) {
    MathOptions o;
    // A returned status ends the run here, before the costly enumeration starts.
    if (const auto exitStatus = ParseMathOptions(argc, argv, o, std::cout, std::cerr))
        return *exitStatus;
    try {
        const auto start = std::chrono::steady_clock::now();
        // The enumeration comes first because the report is built from its odds; the total
        // measured below includes both.
        const BoardOdds odds = EnumerateBoards(Quor_Data::FinList_M1, o.report.workers);
        const double enumerated = Since(start);
        const MathReport report = BuildReport(odds, o.report);
        const double total = Since(start);

        const std::string text = o.json ? JsonReport(report) : MarkdownReport(report);
        std::fwrite(text.data(), 1, text.size(), stdout);
        // The chart is optional. By the time a failure here returns 2, the report is already
        // written.
        if (!o.svg.empty() && !(std::ofstream(o.svg, std::ios::binary) << SvgChart(report))) {
            std::fprintf(stderr, "glimmerdrop-math: cannot write %s\n", o.svg.c_str());
            return 2;
        }
        // Timings vary from run to run, so they stay out of the report.
        const Estimate& mc = report.spins;
        // Busy time is summed over the workers, so dividing it by their number approximates the
        // elapsed time the Monte Carlo took: 40 busy seconds on 8 workers count as 5, and the rest
        // of the run goes to the exact part.
        std::fprintf(
            stderr,
            "glimmerdrop-math: %d workers; boards enumerated in %.2f s; exact report in "
            "%.2f s; whole run %.2f s; Monte Carlo %.1f million spins per second per "
            "core\n",
            o.report.workers, enumerated,
            total - (mc.busySeconds + report.ordinaryBoards.busySeconds) / o.report.workers, total,
            static_cast<double>(mc.draws) / mc.busySeconds / 1e6);
        // Checked last, so a disagreement still leaves the full report and the timings to look
        // into.
        if (!report.Agrees()) {
            std::fputs("glimmerdrop-math: a Monte Carlo interval misses the exact figure\n",
                       stderr);
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "glimmerdrop-math: %s\n", e.what());
        return 2;
    }
}
