/*
 * Runs the simulator binary as a shell command and checks what a user sees: exit status, report,
 * chart and messages. Several tests compare two routes to one result, such as one worker against
 * five, merged shards against a whole run, or a simulated table against its replay in the game.
 * Partial files carry the table records between these runs and let the tests look at single
 * tables. The scratch directory holds those files and the captured standard error, which
 * RunCommand overwrites on the next run after copying it into the result.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "support/TempDir.h"
#include "tests/tools/sim/SimRun.h"
#include "tools/sim/Partial.h"

namespace {

// A file that cannot be opened reads as an empty string, so comparing two files says little unless
// their content is checked too.
std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Estimates {
    double estimate, low, high;
};

// Picks the three numbers of one named estimate out of the JSON report. A successful match has
// four entries, the whole text and three groups. EXPECT_TRUE does not stop the function, so
// without a match it returns zeros instead of converting empty groups.
Estimates Read(const std::string& json, const std::string& which) {
    const std::regex pattern("\"" + which +
                             R"(\": \{\"estimate\": ([-0-9.e+]+), \"low\": ([-0-9.e+]+), \"high\": ([-0-9.e+]+)\})");
    std::smatch m;
    EXPECT_TRUE(std::regex_search(json, m, pattern)) << json;
    if (m.size() < 4) return {0, 0, 0};
    return {std::stod(m[1]), std::stod(m[2]), std::stod(m[3])};
}

TEST(SimCommandTest, TheSameSeedsGiveTheSameReportForAnyNumberOfWorkers) {
    TempDir dir;
    for (const char* format : {"", "--json"}) {
        SCOPED_TRACE(format);
        const std::string args = std::string("--tables 5 --seconds 90 --seed 40 ") + format;
        // The run with one worker is the reference; the reports must match it byte for byte, so
        // neither the worker count nor the order in which tables finish may show in them.
        const CommandRun one = RunSim(args + " --workers 1", dir);
        ASSERT_EQ(one.status, 0) << one.err;
        EXPECT_NE(one.out.find("40"), std::string::npos);
        for (const char* workers : {"2", "5"}) {
            const CommandRun many = RunSim(args + " --workers " + workers, dir);
            EXPECT_EQ(many.status, 0) << many.err;
            EXPECT_EQ(many.out, one.out) << "workers " << workers;
        }
        // Another first seed plays other tables.
        const CommandRun other = RunSim(std::string("--tables 5 --seconds 90 --seed 41 ") + format, dir);
        EXPECT_NE(other.out, one.out);
    }
}

TEST(SimCommandTest, FourShardsMergeIntoTheReportOfOneRunOfTheirTables) {
    TempDir dir;
    // Seven tables do not divide evenly by four, so the shards differ in size: seeds 3 and 7 go to
    // the first, only seed 6 to the last.
    const std::string plan = "--tables 7 --seconds 60 --seed 3 --player autoplay --ads-fill 0.5";
    const CommandRun whole = RunSim(plan + " --workers 3", dir);
    const CommandRun wholeJson = RunSim(plan + " --json --chart " + dir.File("one.svg"), dir);
    ASSERT_EQ(whole.status, 0) << whole.err;
    std::string files;
    for (int k = 1; k <= 4; ++k) {
        const std::string file = dir.File("part" + std::to_string(k));
        const CommandRun shard = RunSim(plan + " --workers 2 --shard " + std::to_string(k) +
                                            "/4 --partial " + file, dir);
        ASSERT_EQ(shard.status, 0) << shard.err;
        EXPECT_TRUE(shard.out.empty());
        // Disjoint parts: table i of the run in shard i mod 4.
        const Partial part = Partial::Parse(Slurp(file));
        // The seed less the first seed is the table's index in the whole run, and shards are
        // numbered from 1.
        for (const TableRecord& t : part.tables) EXPECT_EQ((t.seed - 3) % 4, uint64_t(k - 1));
        files += " " + file;
    }
    // The merge gets no plan options, so the plan has to come out of the partial files. The list
    // of files already starts with a space.
    const CommandRun merged = RunSim("merge" + files, dir);
    EXPECT_EQ(merged.status, 0) << merged.err;
    EXPECT_EQ(merged.out, whole.out);
    const CommandRun mergedJson = RunSim("merge --json" + files + " --chart " + dir.File("m.svg"), dir);
    EXPECT_EQ(mergedJson.out, wholeJson.out);
    EXPECT_EQ(Slurp(dir.File("m.svg")), Slurp(dir.File("one.svg")));
    // Two missing or empty charts would also compare equal, so this makes sure that a curve was
    // drawn.
    EXPECT_NE(Slurp(dir.File("m.svg")).find("<polyline"), std::string::npos);

    // A shard given twice is refused, not counted twice.
    const CommandRun twice = RunSim("merge" + files + " " + dir.File("part1"), dir);
    // Refused input ends with status 2, apart from the status 1 of a run whose tables failed.
    EXPECT_EQ(twice.status, 2);
    EXPECT_NE(twice.err.find("is in two partial results"), std::string::npos) << twice.err;
}

TEST(SimCommandTest, TheReplayCommandPlaysTheSameTableInTheGame) {
    TempDir dir;
    const CommandRun run = RunSim("--tables 2 --seconds 120 --seed 9 --bet 160 --partial " +
                                      dir.File("p"), dir);
    ASSERT_EQ(run.status, 0) << run.err;
    const Partial part = Partial::Parse(Slurp(dir.File("p")));
    ASSERT_EQ(part.tables.size(), 2u);
    for (const TableRecord& t : part.tables) {
        SCOPED_TRACE(t.seed);
        EXPECT_EQ(t.bets, t.balls * 160);  // the player kept its bet
        std::string replay = part.plan.ReplayCommand(t.seed);
        // The next line overwrites the first 11 characters, the length of "glimmerdrop", with the
        // path of the built game. The space after the name stays and separates the arguments.
        ASSERT_EQ(replay.rfind("glimmerdrop ", 0), 0u);
        replay.replace(0, 11, GLIMMER_GAME_BINARY);
        const CommandRun game = RunCommand(replay, dir);
        EXPECT_EQ(game.status, 0) << game.out;
        std::smatch m;
        // The match must be asserted before it is used, as std::stoll throws on the empty text of
        // a group that did not match. The groups point into game.out, which therefore has to
        // outlive them.
        ASSERT_TRUE(std::regex_search(game.out, m, std::regex(R"(balls fired (\d+) \(bets (\d+)\))")));
        EXPECT_EQ(std::stoll(m[1]), t.balls);
        EXPECT_EQ(std::stoll(m[2]), t.bets);
        ASSERT_TRUE(std::regex_search(game.out, m, std::regex(R"(credit at end (\d+))")));
        // The last entry of the credit curve has to be the credit the game ends with.
        EXPECT_EQ(std::stoll(m[1]), t.credit.back());
        ASSERT_TRUE(std::regex_search(game.out, m, std::regex(R"(spins played (\d+), winning \d+ \(wins (\d+)\))")));
        EXPECT_EQ(std::stoll(m[1]), t.spins);
        EXPECT_EQ(std::stoll(m[2]), t.wins);
    }
}

TEST(SimCommandTest, TablesOverTheirTimeLimitAreReportedWithSeedAndReplayAndFailTheRun) {
    TempDir dir;
    // The limit is far too short for 600 seconds of play, so both tables are stopped. The report
    // is still written, and the run fails through its exit status.
    const CommandRun run = RunSim("--tables 2 --seconds 600 --seed 77 --table-time-limit 0.001", dir);
    EXPECT_EQ(run.status, 1);
    for (const char* seed : {"seed 77", "seed 78"}) {
        EXPECT_NE(run.out.find(std::string("- ") + seed + ": its process killed after its time limit"),
                  std::string::npos)
            << run.out;
        EXPECT_NE(run.err.find(std::string("the table of ") + seed + " failed"), std::string::npos);
    }
    EXPECT_NE(run.out.find("replay: `glimmerdrop --headless --autoplay --scene table"),
              std::string::npos);
}

TEST(SimCommandTest, PlainAndReducedReturnsAgreeWithinTheirIntervals) {
    // 30 tables of half an hour, some 8000 spins: enough for the rare all-one boards, which carry
    // most of the return, to come up a few dozen times. Tolerance: the two 99 % intervals
    // overlap; the reduced one is narrower by far, its spread being mostly the coin boxes'.
    TempDir dir;
    const CommandRun run = RunSim("--tables 30 --seconds 1800 --seed 1000 --json", dir);
    ASSERT_EQ(run.status, 0) << run.err;
    const Estimates plain = Read(run.out, "plain"), reduced = Read(run.out, "reduced");
    // Two intervals overlap exactly when each one's low end is not above the other's high end, so
    // both comparisons are needed.
    EXPECT_LE(plain.low, reduced.high);
    EXPECT_LE(reduced.low, plain.high);
    EXPECT_LT(plain.low, plain.estimate);
    EXPECT_LT(reduced.low, reduced.estimate);
    // The reduced interval must be less than a quarter as wide as the plain one.
    EXPECT_LT(reduced.high - reduced.low, (plain.high - plain.low) / 4);
    EXPECT_NE(run.out.find("\"agree\": true"), std::string::npos);
}

TEST(SimCommandTest, NoProgressBarWhenStandardErrorIsNotATerminal) {
    TempDir dir;
    const CommandRun run = RunSim("--tables 3 --seconds 30", dir);
    ASSERT_EQ(run.status, 0) << run.err;
    // A carriage return would be the trace of a bar redrawn in place.
    EXPECT_EQ(run.err.find('\r'), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("steps/s"), std::string::npos) << run.err;
    // The timings still come, on a line of their own.
    EXPECT_NE(run.err.find("glimmerdrop-sim: 3 tables"), std::string::npos) << run.err;
}

}  // namespace
