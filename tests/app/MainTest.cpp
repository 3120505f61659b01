#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/store/DataFolderLock.h"
#include "support/CommandLineCase.h"
#include "support/Pictures.h"
#include "support/TempDir.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// Runs the built game on the case's arguments, its output and errors caught in `dir`. A
/// `fileSizeLimit` (bytes) makes every file it writes as full as a full disk would.
CommandLineOutcome RunGame(const CommandLineCase& c, const TempDir& dir,
                           rlim_t fileSizeLimit = RLIM_INFINITY) {
    std::vector<std::string> args = ArgumentsOf(GLIMMER_GAME_BINARY, c, dir.Path());
    std::vector<char*> argv = Argv(args);
    const std::string out = dir.File("stdout"), err = dir.File("stderr");
    const pid_t child = fork();
    if (child == 0) {
        dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
        dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
        if (fileSizeLimit != RLIM_INFINITY) {
            // A write past the limit then fails as on a full disk, instead of ending the process.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
}

TEST(MainTest, TheGameRefusesBadLinesWithStatusTwoAndLabelsItsLastLine) {
    const CommandLineCase cases[] = {
        {{"--steps", "5", "--seconds", "1"}, 2, {}, {"glimmerdrop: --steps excludes --seconds"}},
        {{"--headless", "--screenshot", "{dir}/missing/shot.png"},
         2,
         {},
         {"glimmerdrop: --screenshot: cannot write '"}},
        {{"--help"}, 0, {"--leave-after S"}, {}},
        {{"--headless", "--steps", "1", "--lang", "English", "--data-dir", "{dir}/data"},
         0,
         {"Glimmerdrop headless run: 1 fixed steps", ", device language English\n"},
         {}},
    };
    for (const CommandLineCase& c : cases) {
        SCOPED_TRACE(CaseText(c));
        TempDir dir;
        ExpectOutcome(c, "glimmerdrop", RunGame(c, dir));
    }
}

// The balance check of a scripted run reads the credit back from the settings file: a store that
// cannot keep the play fails it, whatever this process believes it stored.
TEST(MainTest, TheBalanceCheckFailsWhenTheFileDoesNotHoldTheCredit) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        const char* dataDir;
        std::function<void(const TempDir&)> prepare;
        rlim_t fileSizeLimit;
    };
    const auto none = [](const TempDir&) {};
    const Case cases[] = {
        {"ReadOnlyFileSystem", "/proc/glimmerdrop-test", none, RLIM_INFINITY},
        {"FolderWhereTheFileShouldBe", "{dir}/data",
         [](const TempDir& dir) { fs::create_directories(dir.Path() / "data" / "settings.db"); },
         RLIM_INFINITY},
        {"FileWhereTheFolderShouldBe", "{dir}/file/data",
         [](const TempDir& dir) { dir.Write("file", "not a folder"); }, RLIM_INFINITY},
        // A store made by an earlier run, then no room for the journal to grow.
        {"FullDisk", "{dir}/data",
         [](const TempDir& dir) {
             const CommandLineCase first{
                 {"--headless", "--steps", "5", "--data-dir", "{dir}/data"}, 0, {}, {}};
             EXPECT_EQ(RunGame(first, dir).status, 0);
         },
         16384},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.prepare(dir);
        const CommandLineCase run{
            {"--headless", "--autoplay", "--seconds", "30", "--data-dir", c.dataDir},
            1,
            {"NOT STORED: the settings file '"},
            {}};
        const CommandLineOutcome outcome = RunGame(run, dir, c.fileSizeLimit);
        ExpectOutcome(run, "glimmerdrop", outcome);
        EXPECT_EQ(outcome.out.find("Balanced"), std::string::npos) << outcome.out;
    }
    // The same run on a usable folder balances.
    TempDir dir;
    const CommandLineCase good{{"--headless", "--autoplay", "--seconds", "30", "--data-dir",
                                "{dir}/data"},
                               0,
                               {"Balanced: launch + refills + payments - bets = end credit = the credit in"},
                               {}};
    ExpectOutcome(good, "glimmerdrop", RunGame(good, dir));
}

// A scripted run through the whole game saves each screen once, by name, as it first settles.
TEST(MainTest, TheScreenshotFolderGetsEachScreenOnce) {
    TempDir dir;
    const CommandLineCase c{{"--headless", "--autoplay", "--seconds", "40", "--data-dir",
                             "{dir}/data", "--screenshot-dir", "{dir}/shots/new"},
                            0,
                            {"Balanced"},
                            {}};
    ExpectOutcome(c, "glimmerdrop", RunGame(c, dir));
    std::set<std::string> saved;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path() / "shots" / "new")) {
        saved.insert(entry.path().filename().string());
        EXPECT_EQ(ReadFile(entry.path().string()).substr(1, 3), "PNG") << entry.path();
    }
    // The app-open ad plays over the loading screen, the free-credit video and its reward's
    // message over the lobby, and the banner comes with the lobby; nothing else is named.
    for (const char* screen :
         {"loading.png", "lobby.png", "lobby-message-box.png", "table.png", "banner.png",
          "main-ad-app-open.png", "video-ad-Rewarded_Android.png"})
        EXPECT_TRUE(saved.contains(screen)) << screen;
    for (const std::string& name : saved)
        EXPECT_TRUE(name == "loading.png" || name == "lobby.png" || name == "table.png" ||
                    name == "banner.png" || name.ends_with("-message-box.png") ||
                    name.starts_with("video-ad-") || name.starts_with("main-ad-"))
            << name;
}

TEST(MainTest, ASecondProcessOnOneDataFolderIsTurnedAway) {
    TempDir dir;
    const std::string folder = dir.File("data");
    const DataFolderLock first(folder);  // held by this process, as a running game would
    ASSERT_EQ(first.GetState(), DataFolderLock::State::Held);
    const CommandLineCase second{{"--headless", "--steps", "5", "--data-dir", "{dir}/data"},
                                 1,
                                 {},
                                 {"glimmerdrop: the data folder '" + folder +
                                  "' is in use by another Glimmerdrop process"}};
    const CommandLineOutcome outcome = RunGame(second, dir);
    ExpectOutcome(second, "glimmerdrop", outcome);
    EXPECT_EQ(outcome.out, "");  // it did not run
    EXPECT_FALSE(std::filesystem::exists(folder + "/settings.db"));
}

// A table template that does not load: the table shortcut does not start, and in the whole
// game the lobby keeps the player, with the file named.
TEST(MainTest, ATableWithABrokenTemplateDoesNotOpen) {
    TempDir dir;
    std::filesystem::copy(GLIMMER_RESOURCES_DIR, dir.Path() / "res",
                          std::filesystem::copy_options::recursive);
    dir.Write("res/Prefabs/Ball2D.json", "{\"name\": \"Ball2D\", \"compo");
    const CommandLineCase shortcut{{"--headless", "--autoplay", "--seconds", "30", "--scene",
                                    "table", "--resources", "{dir}/res", "--data-dir",
                                    "{dir}/data"},
                                   1,
                                   {},
                                   {"Prefabs/Ball2D.json", "The table cannot open",
                                    "glimmerdrop: the game cannot start"}};
    const CommandLineOutcome outcome = RunGame(shortcut, dir);
    ExpectOutcome(shortcut, "glimmerdrop", outcome);
    EXPECT_EQ(outcome.out.find("Game run"), std::string::npos) << outcome.out;
    const CommandLineCase game{
        {"--headless", "--autoplay", "--seconds", "30", "--resources", "{dir}/res",
         "--data-dir", "{dir}/data"},
        0,
        {"lobby visits 1, tables opened 0", "balls fired 0 (bets 0)", "Balanced"},
        {"Prefabs/Ball2D.json", "The table cannot open"}};
    ExpectOutcome(game, "glimmerdrop", RunGame(game, dir));
}

// Pictures are decoded when first drawn, and a headless run draws only what it saves: a picture
// of the table that the loader accepts but that cannot be rasterised (far too big) shows up
// only in the runs that draw.
TEST(MainTest, AHeadlessRunDrawsOnlyTheFramesItSaves) {
    TempDir dir;
    std::filesystem::copy(GLIMMER_RESOURCES_DIR, dir.Path() / "res",
                          std::filesystem::copy_options::recursive);
    const std::string picture = "res/Quorvale/Pictures/Board/Background.svg";
    dir.Write(picture, kUndrawableSvg);
    const std::string fault = dir.File(picture) + ": cannot read the picture";
    struct Case {
        const char* name;
        std::vector<std::string> saving;
        bool draws;
    };
    const Case cases[] = {
        {"nothing saved", {}, false},
        {"the last frame saved", {"--screenshot", "{dir}/shot.png"}, true},
        {"each screen saved", {"--screenshot-dir", "{dir}/screens"}, true},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandLineCase line{{"--headless", "--scene", "table", "--seconds", "5", "--resources",
                              "{dir}/res", "--data-dir", "{dir}/data" + std::to_string(++run)},
                             0,
                             {"Glimmerdrop headless run: 250 fixed steps"},
                             {}};
        line.args.insert(line.args.end(), c.saving.begin(), c.saving.end());
        const CommandLineOutcome outcome = RunGame(line, dir);
        ExpectOutcome(line, "glimmerdrop", outcome);
        EXPECT_EQ(outcome.err.find(fault) != std::string::npos, c.draws) << outcome.err;
    }
    EXPECT_TRUE(std::filesystem::exists(dir.File("shot.png")));
    EXPECT_TRUE(std::filesystem::exists(dir.File("screens/table.png")));
}

}  // namespace
