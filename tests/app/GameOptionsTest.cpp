/*
 * Runs ParseOptions on whole command lines and checks both what it reports and what it stores.
 * Each CommandLineCase holds the arguments, the exit status, and the texts expected on standard
 * output and on standard error. A status of std::nullopt stands for a line that is accepted, so
 * that the program would carry on. The cases go through the fixture's Parse, and ExpectOutcome
 * compares the result, while accepted values are then read from the Options that Parse filled in.
 */
#include "app/GameOptions.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/app/Platform.h"
#include "support/CommandLineCase.h"
#include "support/TempDir.h"

namespace {

/// A scratch folder holding one plain file, "a-file", for the options that want folders.
class GameOptionsTest : public ::testing::Test {
protected:
    GameOptionsTest() { dir.Write("a-file", "not a folder"); }

    // The caller owns the Options, so a test can look at the stored values after the outcome has
    // been checked. The scratch folder's path goes along to take the place of {dir} in the
    // arguments.
    CommandLineOutcome Parse(const CommandLineCase& c, Options& options) {
        return ParseCase(ParseOptions, "glimmerdrop", c, dir.Path(), options);
    }

    // GoogleTest builds a new fixture for each test, so every test starts with a folder that holds
    // only a-file.
    TempDir dir;
};

TEST_F(GameOptionsTest, RefusalsNameTheOptionAndTheReasonOnStandardErrorAndHelpListsAll) {
    // Both orders of --steps and --seconds are listed because the message must be the same
    // whichever comes first. The upper limit of --seconds is itself refused, hence 1e9 fails. nan
    // needs a refusal of its own, since it compares false with either limit. For --bet, 120 is
    // within the range but falls between 80 and 160, so it gets a different message from 40 and
    // 5120, which are outside it. Language names are matched with their capitals: english is
    // refused, while English is a name.
    const CommandLineCase cases[] = {
        {{"--bogus"}, 2, {}, {"--bogus", "not expected"}},
        {{"leftover"}, 2, {}, {"leftover", "not expected"}},
        {{"--seed"}, 2, {}, {"--seed", "missing"}},
        {{"--seed", "1", "--seed", "2"}, 2, {}, {"--seed"}},
        {{"--seed", "x1"}, 2, {}, {"--seed: 'x1' is not a whole number"}},
        {{"--steps", "-5"}, 2, {}, {"--steps: '-5' is out of range: at least 0"}},
        {{"--seconds", "abc"}, 2, {}, {"--seconds: 'abc' is not a number"}},
        {{"--seconds", "1e9"}, 2, {}, {"--seconds: '1e9' is out of range: 0 to under 1e+09"}},
        {{"--seconds", "nan"}, 2, {}, {"--seconds: 'nan' is not a number"}},
        {{"--steps", "5", "--seconds", "1"}, 2, {}, {"--steps excludes --seconds"}},
        {{"--seconds", "1", "--steps", "5"}, 2, {}, {"--steps excludes --seconds"}},
        {{"--leave-after", "3"}, 2, {}, {"--leave-after requires --autoplay"}},
        {{"--autoplay", "--leave-after", "-1"},
         2,
         {},
         {"--leave-after: '-1' is out of range: at least 0"}},
        {{"--bet", "160"}, 2, {}, {"--bet requires --autoplay"}},
        {{"--autoplay", "--bet", "120"},
         2,
         {},
         {"--bet: '120' is not a bet the bet button reaches: 80 doubled"}},
        {{"--autoplay", "--bet", "5120"}, 2, {}, {"--bet: '5120' is out of range"}},
        {{"--autoplay", "--bet", "40"}, 2, {}, {"--bet: '40' is out of range"}},
        {{"--headless=false"}, 2, {}, {"headless"}},
        {{"--screenshot", ""}, 2, {}, {"--screenshot: the path is empty"}},
        {{"--screenshot", "{dir}/missing/shot.png"},
         2,
         {},
         {"--screenshot: cannot write '", "missing/shot.png': No such file or directory"}},
        {{"--screenshot", "{dir}"}, 2, {}, {"--screenshot: '", "' is a folder"}},
        {{"--data-dir", ""}, 2, {}, {"--data-dir: the path is empty"}},
        {{"--data-dir", "{dir}/a-file"}, 2, {}, {"--data-dir: '", "a-file' is not a folder"}},
        {{"--screenshot-dir", "{dir}/a-file"},
         2,
         {},
         {"--screenshot-dir: '", "a-file' is not a folder"}},
        {{"--resources", "{dir}/missing"}, 2, {}, {"--resources: '", "missing' does not exist"}},
        {{"--resources", "{dir}/a-file"}, 2, {}, {"--resources: '", "a-file' is not a folder"}},
        {{"--resources", ""}, 2, {}, {"--resources: the path is empty"}},
        {{"--scene", "bogus"}, 2, {}, {"--scene: 'bogus' is not a scene: game, table or demo"}},
        {{"--lang", "Klingon"}, 2, {}, {"--lang: 'Klingon' is not a language name"}},
        {{"--lang", "english"}, 2, {}, {"--lang: 'english' is not a language name"}},
        {{"--help"},
         0,
         {"--headless", "--fullscreen", "--seed N", "--lang NAME", "--steps N", "--seconds S",
          "--screenshot FILE", "--data-dir DIR", "--resources DIR", "--scene game|table|demo",
          "--screenshot-dir DIR",
          "--autoplay", "--leave-after S", "Game time to run in seconds", "scripted player"},
         {}},
    };
    for (const CommandLineCase& c : cases) {
        SCOPED_TRACE(CaseText(c));
        // Fresh for each case, so a value stored by one line cannot carry over into the next.
        Options options;
        ExpectOutcome(c, "glimmerdrop", Parse(c, options));
    }
}

// The ad networks' own thread is asked for on the command line; a build without threads (the
// browser's) refuses it there instead of failing when the first ad loads.
TEST_F(GameOptionsTest, TheAdNetworksOwnThreadIsTakenOnlyWhereThreadsCanStart) {
    const CommandLineCase c =
        Platform::HasThreads()
            ? CommandLineCase{{"--ads-thread", "network"}, std::nullopt, {}, {}}
            : CommandLineCase{{"--ads-thread", "network"},
                              2,
                              {},
                              {"--ads-thread: this build cannot start threads: main only"}};
    Options options;
    ExpectOutcome(c, "glimmerdrop", Parse(c, options));
    // Holds for both kinds of build: with threads the option is stored as true, and without them
    // the refused line must leave it false.
    EXPECT_EQ(options.adsOnNetworkThread, Platform::HasThreads());
}

TEST_F(GameOptionsTest, AcceptedValuesLandInTheirOptions) {
    Options options;
    // The seed is 2^64 - 1, the largest unsigned 64-bit value, which a signed or floating-point
    // step on the way would not keep exactly. --bet 640 is 80 doubled three times: 160, 320, 640.
    const CommandLineCase c{
        {"--headless", "--fullscreen", "--seed", "18446744073709551615", "--lang",
         "ChineseTraditional", "--seconds", "10", "--screenshot", "{dir}/shot.png", "--data-dir",
         "{dir}/data", "--resources", "{dir}", "--scene", "demo", "--autoplay", "--leave-after",
         "2.5", "--screenshot-dir", "{dir}/shots", "--bet", "640"},
        std::nullopt,
        {},
        {}};
    ExpectOutcome(c, "glimmerdrop", Parse(c, options));
    EXPECT_TRUE(options.headless);
    EXPECT_TRUE(options.fullScreen);
    EXPECT_EQ(options.seed, 18446744073709551615u);
    EXPECT_EQ(options.language, SystemLanguage::ChineseTraditional);
    EXPECT_EQ(options.steps, 500u);  // 10 s of 0.02 s steps
    EXPECT_EQ(options.screenshot, dir.File("shot.png"));
    // The option names a folder, but what is stored is the path of the settings file inside it.
    EXPECT_EQ(options.dataFile, dir.File("data") + "/settings.db");
    EXPECT_EQ(options.resources, dir.Path().string());
    EXPECT_EQ(options.scene, "demo");
    EXPECT_TRUE(options.autoplay);
    // 2.5 has an exact binary form, so the float can be compared with ==.
    EXPECT_EQ(options.leaveAfter, 2.5f);
    EXPECT_EQ(options.bet, 640);
    EXPECT_EQ(options.screenshotDir, dir.File("shots"));
    // The screenshot's path was tried and not left behind; the data folder is the store's job.
    EXPECT_FALSE(std::filesystem::exists(dir.File("shot.png")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("data")));

    const CommandLineCase counting{{"--steps", "7"}, std::nullopt, {}, {}};
    // A second Options, untouched by the long line above. Only --steps is given here, so apart
    // from the step count the values checked below are the defaults.
    Options counted;
    ExpectOutcome(counting, "glimmerdrop", Parse(counting, counted));
    EXPECT_EQ(counted.steps, 7u);
    EXPECT_FALSE(counted.fullScreen) << "a window stays a window unless asked";
    EXPECT_EQ(counted.leaveAfter, 300);  // no --leave-after: five minutes at each table
    EXPECT_EQ(counted.scene, "game");
    EXPECT_EQ(counted.bet, 0);  // no --bet: the scripted player's own habits
}

}  // namespace
