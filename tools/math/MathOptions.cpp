/*
 * Declares the command-line options of the report tool and ties each to the field of MathOptions
 * it fills. Fields keep their initial values when an option is absent, so defaults must be in
 * place before parsing. The returned status tells the caller whether to run the report or to exit.
 */
#include "tools/math/MathOptions.h"

#include "platform/app/CommandLine.h"
#include "platform/app/OptionValues.h"
#include "tools/math/ForkPool.h"

std::optional<int> ParseMathOptions(int argc, const char* const argv[], MathOptions& options,
                                    std::ostream& out, std::ostream& err) {
    // Replaces the struct's default of one worker before parsing, so that an explicit --workers
    // still has the last word.
    options.report.workers = AllCores();
    CommandLine line("glimmerdrop-math",
                     "The exact return-to-player report of the reel engine, as Markdown on "
                     "standard output, with a seeded Monte Carlo cross-check; timings go to "
                     "standard error. Exit status 1 when a Monte Carlo interval misses the exact "
                     "figure.");
    line.Flag("--json", options.json, "JSON instead of Markdown.");
    line.Value("--svg", "FILE", "Also writes a bar chart of the win distribution as SVG.",
               Path(CheckWritableFile, options.svg));
    // The defaults quoted in this help text and the next two are plain text: they must be changed
    // together with the initial values in ReportOptions.
    line.Value("--spins", "N", "Monte Carlo spins (default 50,000,000).",
               Number(options.report.spins, {.low = 1}));
    line.Value("--boards", "N", "Monte Carlo boards (default 10,000,000).",
               Number(options.report.boards, {.low = 1}));
    line.Value("--seed", "N", "Seed of the Monte Carlo runs (default 1).",
               Number(options.report.seed));
    line.Value("--workers", "N",
               "Forked worker processes, 1 to 1024 (default every core); the output is the same "
               "for any number.",
               Number(options.report.workers, {.low = 1, .high = 1024}));
    return line.Parse(argc, argv, out, err);
}
