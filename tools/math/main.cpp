// glimmerdrop-math: the exact return-to-player report of the reel engine, with a seeded Monte
// Carlo cross-check. Exit status 1 when a Monte Carlo interval misses the exact figure.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <string_view>

#include "Assets/Scripts/Game/Quor_Data.h"
#include "tools/math/BoardOdds.h"
#include "tools/math/ForkPool.h"
#include "tools/math/MathReport.h"
#include "tools/math/ReportWriters.h"

namespace {

struct Options {
    ReportOptions report;
    bool json = false;
    std::string svg;
};

void Usage() {
    std::fputs(
        "usage: glimmerdrop-math [--json] [--svg FILE] [--spins N] [--boards N] [--seed N]\n"
        "                        [--workers N]\n"
        "Writes the report as Markdown (or JSON with --json) to standard output.\n",
        stderr);
}

bool ParseNumber(std::string_view text, uint64_t& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

bool Parse(int argc, char** argv, Options& o) {
    o.report.workers = AllCores();
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--json") {
            o.json = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const std::string_view value = argv[++i];
        uint64_t n = 0;
        if (arg == "--svg") {
            o.svg = value;
        } else if (!ParseNumber(value, n)) {
            return false;
        } else if (arg == "--spins" && n > 0) {
            o.report.spins = n;
        } else if (arg == "--boards" && n > 0) {
            o.report.boards = n;
        } else if (arg == "--seed") {
            o.report.seed = n;
        } else if (arg == "--workers" && n > 0 && n <= 1024) {
            o.report.workers = static_cast<int>(n);
        } else {
            return false;
        }
    }
    return true;
}

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        Usage();
        return 2;
    }
    try {
        const auto start = std::chrono::steady_clock::now();
        const BoardOdds odds = EnumerateBoards(Quor_Data::FinList_M1, o.report.workers);
        const double enumerated = Since(start);
        const MathReport report = BuildReport(odds, o.report);
        const double total = Since(start);

        const std::string text = o.json ? JsonReport(report) : MarkdownReport(report);
        std::fwrite(text.data(), 1, text.size(), stdout);
        if (!o.svg.empty() && !(std::ofstream(o.svg, std::ios::binary) << SvgChart(report))) {
            std::fprintf(stderr, "glimmerdrop-math: cannot write %s\n", o.svg.c_str());
            return 2;
        }
        // Timings vary from run to run, so they stay out of the report.
        const Estimate& mc = report.spins;
        std::fprintf(
            stderr,
            "glimmerdrop-math: %d workers; boards enumerated in %.2f s; exact report in "
            "%.2f s; whole run %.2f s; Monte Carlo %.1f million spins per second per "
            "core\n",
            o.report.workers, enumerated,
            total - (mc.busySeconds + report.ordinaryBoards.busySeconds) / o.report.workers, total,
            static_cast<double>(mc.draws) / mc.busySeconds / 1e6);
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
