/*
 * Turns the command line into a SimOptions, for a run of tables or, when the first argument is
 * "merge", for combining partial results. Each option is declared on a CommandLine with a setter
 * that checks its text and writes into the options; rules between options are declared on the
 * handles that the declarations return. Parsing comes last, and its status goes back to the
 * caller, where no value means that the command may go on.
 */
#include "tools/sim/SimOptions.h"

#include <ostream>
#include <string_view>

#include "platform/app/CommandLine.h"
#include "platform/app/OptionValues.h"
#include "tools/math/ForkPool.h"

namespace {

std::optional<int> ParseMerge(int argc, const char* const argv[], SimOptions& options,
                              std::ostream& out, std::ostream& err) {
    options.merge = true;
    // The files are the arguments that are no option nor an option's value.
    std::vector<const char*> rest = {argv[0]};
    // Starts after the program name and "merge". File names go to the partials, the rest to the
    // parser: "merge a --chart c.svg b" gives the files a and b and leaves --chart c.svg. The
    // value of --chart must be taken along here, or it would count as a file to merge. When
    // --chart comes last there is no value to take, and the parser gets it alone.
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with("-")) {
            rest.push_back(argv[i]);
            if (arg == "--chart" && i + 1 < argc) rest.push_back(argv[++i]);
        } else {
            options.partials.emplace_back(arg);
        }
    }
    CommandLine line("glimmerdrop-sim merge",
                     "Combines partial results (FILE..., written by --partial) into the report "
                     "that one run of the same tables prints.");
    line.Flag("--json", options.json, "JSON instead of Markdown.");
    line.Value("--chart", "FILE", "Also writes the credit's percentiles over game time as SVG.",
               Path(CheckWritableFile, options.chart));
    // Parsing comes before the check for files, so that asking for help works without naming one.
    if (auto status = line.Parse(static_cast<int>(rest.size()), rest.data(), out, err))
        return status;
    if (options.partials.empty()) {
        err << "glimmerdrop-sim merge: no partial result to merge; run with --help for more\n";
        return 2;
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> ParseSimOptions(int argc, const char* const argv[], SimOptions& options,
                                   std::ostream& out, std::ostream& err) {
    // "merge" counts only as the first argument; anywhere else it goes to the parser of the run's
    // options.
    if (argc > 1 && std::string_view(argv[1]) == "merge")
        return ParseMerge(argc, argv, options, out, err);
    // Set before parsing, so that --workers can replace it.
    options.workers = AllCores();
    CommandLine line(
        "glimmerdrop-sim",
        "Plays simulated tables of the real game headless, one process a table, and prints their "
        "report as Markdown on standard output; progress and timings go to standard error. Table "
        "i plays seed SEED + i. Exit status 1 when a table fails (it is listed with its seed and "
        "the game's command that replays it). `glimmerdrop-sim merge FILE...` combines partial "
        "results.");
    line.Value("--tables", "N", "Tables to play (default 16).",
               Number(options.tables, {.low = 1, .high = 1'000'000}));
    line.Value("--seconds", "S", "Game time of each table in seconds (default 3600).",
               Number(options.plan.seconds, {.low = 1, .high = 1e7}));
    line.Value("--seed", "N", "Seed of the first table (default 1).", Number(options.seed));
    line.Value("--workers", "N",
               "Tables played at once, 1 to 1024 (default every core); the report is the same "
               "for any number.",
               Number(options.workers, {.low = 1, .high = 1024}));
    const CommandLine::Option bet = line.Value(
        "--bet", "N",
        "The bet the player keeps at the table all along (default 80): 80, 160, ..., 2560.",
        [&options](const std::string& text) -> std::string {
            int32_t value = 0;
            // An empty answer means that the number was read and lies in the range; other text is
            // the reason to refuse it.
            if (std::string why = ReadNumber(text, value, {.low = 80, .high = 2560}); !why.empty())
                return why;
            // The bet must be 80 times a power of two, and a power of two shares no bit with the
            // number below it. 320 / 80 = 4 and 4 & 3 = 0, so 320 is accepted; 240 / 80 = 3 and 3
            // & 2 = 2, so 240 is refused.
            if (value % 80 != 0 || (value / 80 & (value / 80 - 1)) != 0)
                return Quoted(text) + " is not a bet the bet button reaches: 80 doubled";
            options.plan.bet = value;
            return "";
        });
    line.Value("--player", "fixed|autoplay",
               "fixed (default): a player who keeps one bet at the table; autoplay: the game's "
               "scripted player, who changes the bet now and then and goes to the lobby every 5 "
               "minutes.",
               [&options](const std::string& text) -> std::string {
                   if (text != "fixed" && text != "autoplay")
                       return Quoted(text) + " is not a player: fixed or autoplay";
                   // A bet of 0 is how the plan marks the scripted player. "fixed" changes nothing
                   // and so leaves the default bet of 80. Both this option and --bet set plan.bet,
                   // which is why they exclude each other.
                   if (text == "autoplay") options.plan.bet = 0;
                   return "";
               })
        .Excludes(bet);
    line.Value("--ads-fill", "F",
               "Chance from 0 to 1 that a load of either ad network finds an ad (default 1; 0: "
               "no ads).",
               Number(options.plan.adsFill, {.low = 0, .high = 1}));
    CommandLine::Option partial = line.Value(
        "--partial", "FILE",
        "Writes this shard's partial result (exact sums of its tables) to FILE instead of a "
        "report; `merge` combines the shards' files.",
        Path(CheckWritableFile, options.partial));
    CommandLine::Option shard = line.Value(
        "--shard", "K/N",
        "Plays the K-th of N disjoint parts of the tables (K from 1): tables i with i mod N = "
        "K - 1.",
        [&options](const std::string& text) -> std::string {
            const size_t slash = text.find('/');
            if (slash == std::string::npos) return Quoted(text) + " is not K/N";
            int k = 0, n = 0;
            // Both parts are checked before anything is stored, so a refused text leaves the shard
            // settings as they were.
            if (!ReadNumber(text.substr(0, slash), k, {.low = 1}).empty() ||
                !ReadNumber(text.substr(slash + 1), n, {.low = 1}).empty() || k > n)
                return Quoted(text) + " is not K/N with 1 <= K <= N";
            // K counts from 1 on the command line but from 0 in the options: 2/4 is stored as
            // index 1 of 4, which means tables 1, 5, 9 and so on.
            options.shardIndex = k - 1;
            options.shardCount = n;
            return "";
        });
    // A shard plays just a part of the tables, so its result has to go to a file that can be
    // merged.
    shard.Needs(partial);
    CommandLine::Option precision = line.Value(
        "--precision", "P",
        "Adds rounds of --tables tables until the reduced estimate's 99 % half-width is at most "
        "P of it (e.g. 0.01), or --max-tables are played.",
        Number(options.precision, {.low = 1e-6, .high = 1}));
    // Whether more rounds are needed depends on the estimate over all the tables, which one shard
    // does not have.
    precision.Excludes(shard);
    line.Value("--max-tables", "N", "With --precision: the most tables to play (default 4096).",
               Number(options.maxTables, {.low = 1}))
        .Needs(precision);
    line.Value("--table-time-limit", "S",
               "Wall-clock seconds a table may take before it is stopped and reported as failed "
               "(default 600).",
               Number(options.tableTimeLimit, {.low = 0.001}));
    line.Flag("--json", options.json, "JSON instead of Markdown.");
    line.Value("--chart", "FILE", "Also writes the credit's percentiles over game time as SVG.",
               Path(CheckWritableFile, options.chart));
    return line.Parse(argc, argv, out, err);
}
