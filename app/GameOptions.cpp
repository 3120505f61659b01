/*
 * Declares the game's command-line options, each with its help text and the code that reads its
 * value, and then parses the arguments in one call at the end. The readers write straight into the
 * caller's options, so an option that is not given keeps the default it has there. A reader
 * written out here returns an empty string when it accepts the value and otherwise the reason for
 * refusing it. Handles of earlier options are kept where a later one excludes or needs them.
 */
#include "app/GameOptions.h"

#include <bit>
#include <string>

#include "platform/app/CommandLine.h"
#include "platform/app/OptionValues.h"
#include "platform/app/Platform.h"

std::optional<int> ParseOptions(int argc, const char* const argv[], Options& options,
                                std::ostream& out, std::ostream& err) {
    CommandLine line("glimmerdrop",
                     "Glimmerdrop, a ball-drop slot game: the whole game from its loading screen in a "
                     "window, or offscreen with --headless.");
    line.Flag("--headless", options.headless,
              "No window: run offscreen, as fast as the machine goes.");
    line.Flag("--fullscreen", options.fullScreen,
              "The window takes the whole screen from the start (F11 switches back).");
    // The same seed also goes to both simulated ad networks, so their draws repeat along with the
    // game's.
    line.Value("--seed", "N",
               "Seed of the one random generator (default 1): headless runs repeat exactly.",
               Number(options.seed));
    line.Value("--lang", "NAME",
               "Device language instead of the system's: English, Chinese, ChineseTraditional, "
               "ChineseSimplified, Japanese, ... (the names of the text resources).",
               [&options](const std::string& name) -> std::string {
                   // An unknown name leaves the optional empty, and that is what the next line
                   // tests.
                   options.language = LanguageNamed(name);
                   if (options.language) return "";
                   return Quoted(name) + " is not a language name such as English or Chinese";
               });
    // The handle is kept for --seconds, which excludes this option because both write
    // options.steps.
    CommandLine::Option steps = line.Value(
        "--steps", "N",
        "Game time to run in fixed steps of 0.02 s (headless default 500 steps; a window runs "
        "until it is closed).",
        Number<uint64_t>({}, [&options](uint64_t count) { options.steps = count; }));
    line.Value("--seconds", "S",
               "Game time to run in seconds, from 0 to under 1e9; headless runs go as fast as "
               "they can.",
               Number<double>({.low = 0, .high = 1e9, .highIncluded = false},
                              [&options](double seconds) {
                                  // Rounds to the nearest whole step instead of cutting off: 0.035
                                  // s is 1.75 steps and gives 2, while 0.005 s is a quarter of a
                                  // step and gives 0. The upper limit of 1e9 s keeps the count
                                  // near 5e10, well within 64 bits.
                                  options.steps = static_cast<uint64_t>(seconds / kFixedStep + 0.5);
                              }))
        .Excludes(steps);
    line.Value("--screenshot", "FILE", "Saves the last frame as a PNG.",
               Path(CheckWritableFile, options.screenshot));
    line.Value("--screenshot-dir", "DIR",
               "Saves a PNG of each screen the first time it appears (loading, lobby, table, "
               "message boxes, each kind of ad, the banner) into DIR, which is made if missing.",
               Path(CheckFolderPath, options.screenshotDir));
    line.Value("--data-dir", "DIR",
               "Folder of the stored settings (default $XDG_DATA_HOME/glimmerdrop or "
               "~/.local/share/glimmerdrop).",
               Path(CheckFolderPath, [&options](const std::string& folder) {
                   // The option names a folder but the file's path is what is stored; main takes
                   // the parent of that path as the folder to lock.
                   options.dataFile = folder + "/settings.db";
               }));
    line.Value("--resources", "DIR",
               "Folder of templates, pictures, sounds and texts (default " GLIMMER_RESOURCES_DIR
               ").",
               Path(CheckFolder, options.resources));
    line.Value("--scene", "game|table|demo",
               "The whole game from the loading screen (default), straight to the play table, "
               "or the platform's demo scene.",
               [&options](const std::string& scene) -> std::string {
                   // BuildScene compares only with "demo" and "game" and opens the table for
                   // anything else, so this check is what stops a mistyped name from doing so.
                   if (scene != "game" && scene != "table" && scene != "demo")
                       return Quoted(scene) + " is not a scene: game, table or demo";
                   options.scene = scene;
                   return "";
               });
    // Kept because --leave-after and --bet set values that only the scripted player reads, and so
    // need this flag.
    const CommandLine::Option autoplay = line.Flag(
        "--autoplay", options.autoplay,
        "A scripted player plays the game and the run ends with a summary; the exit status is 1 "
        "when the credit does not balance.");
    // The player takes a negative time as never leaving; the lower limit of 0 means that this
    // cannot be asked for here.
    line.Value("--leave-after", "S",
               "With --autoplay: the scripted player leaves each table for the lobby after S "
               "seconds of game time at it (default 300).",
               Number(options.leaveAfter, {.low = 0}))
        .Needs(autoplay);
    line.Value("--bet", "N",
               "With --autoplay: the scripted player keeps this bet all along instead of changing "
               "it now and then: 80, 160, 320, 640, 1280 or 2560.",
               [&options](const std::string& text) -> std::string {
                   int32_t bet = 0;
                   // The range is checked first, so the quotient below lies between 1 and 32 and
                   // the cast to unsigned is harmless. A bet must then be 80 times a power of two:
                   // 640 / 80 = 8 has a single bit and passes, 240 / 80 = 3 has two and is
                   // refused, and 100 already fails on the remainder. As 0 is out of range, it
                   // stays free to mean that no fixed bet was asked for.
                   if (std::string why = ReadNumber(text, bet, {.low = 80, .high = 2560});
                       !why.empty())
                       return why;
                   // The bet button doubles the lowest bet.
                   if (bet % 80 != 0 || !std::has_single_bit(static_cast<uint32_t>(bet / 80)))
                       return Quoted(text) + " is not a bet the bet button reaches: 80 doubled";
                   options.bet = bet;
                   return "";
               })
        .Needs(autoplay);
    line.Value("--ads-fill", "F",
               "Chance from 0 to 1 that a load of either ad network finds an ad, for every kind "
               "(default 1; 0 plays with no ad at all).",
               Number(options.adsFill, {.low = 0, .high = 1}));
    line.Value("--ads-thread", "main|network",
               "Where both ad networks raise their events: on the main thread (default) or on a "
               "thread of their own.",
               [&options](const std::string& thread) -> std::string {
                   if (thread != "main" && thread != "network")
                       return Quoted(thread) + " is not a thread: main or network";
                   // Tested after the name, so that a misspelt thread is reported as such even in
                   // a build without threads.
                   if (thread == "network" && !Platform::HasThreads())
                       return "this build cannot start threads: main only";
                   // Only the two known names get this far, so one comparison settles it.
                   options.adsOnNetworkThread = thread == "network";
                   return "";
               });
    // The readers above run during this call. A status that comes back makes main exit before it
    // locks the data folder or starts the platform.
    return line.Parse(argc, argv, out, err);
}
