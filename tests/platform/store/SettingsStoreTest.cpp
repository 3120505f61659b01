#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "platform/core/DateTime.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/SettingsStore.h"
#include "support/LogCapture.h"
#include "support/PipedChild.h"
#include "support/TempDir.h"

namespace {

TEST(SettingsStoreTest, FlushedValuesSurviveAReopenAndUnflushedOnesDoNot) {
    TempDir dir;
    const std::string file = dir.File("data/settings.db");
    {
        SettingsStore store(file);
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_FALSE(store.HasKey("Ads_cnt"));
        store.SetInt("Ads_cnt", 2);
        store.SetString("Glimmerdrop_Credit", "-9223372036854775808");
        store.SetString("Empty", "");
        EXPECT_TRUE(store.Flush());
        store.SetInt("Ads_cnt", 1);  // flushed by the destructor
    }
    {
        SettingsStore store(file);
        EXPECT_EQ(store.GetInt("Ads_cnt"), 1);
        EXPECT_EQ(store.GetString("Glimmerdrop_Credit"), "-9223372036854775808");
        EXPECT_TRUE(store.HasKey("Empty"));
        // A key keeps one kind of value: reading it as the other kind gives the fallback.
        EXPECT_EQ(store.GetInt("Glimmerdrop_Credit", -1), -1);
        EXPECT_EQ(store.GetString("Ads_cnt", "none"), "none");
        store.SetString("Ads_cnt", "text now");
        EXPECT_TRUE(store.Flush());
    }
    EXPECT_EQ(SettingsStore(file).GetString("Ads_cnt"), "text now");
}

/// In a child process: keeps storing an increasing counter, with a credit that goes with it, and
/// reports each flush that returned true through `report`, until it is killed.
[[noreturn]] void StoreCountsUntilKilled(const std::string& file, int report) {
    SettingsStore store(file);
    for (int32_t i = store.GetInt("counter", 0) + 1;; ++i) {
        store.SetInt("counter", i);
        store.SetString("Glimmerdrop_Credit", std::to_string(int64_t{i} * 1000));
        if (!store.Flush()) _exit(3);
        if (write(report, &i, sizeof i) != sizeof i) _exit(4);
    }
}

/// Kills `child` and checks its file: undamaged, holding its last reported flush (the one after
/// it too, when the kill came between that flush and its report), each flush all or nothing.
void ExpectEveryReportedFlushAfterTheKill(PipedChild& child, const std::string& file,
                                          int32_t last) {
    kill(child.pid, SIGKILL);
    // What it reported before it died is still in the pipe.
    for (int32_t got = 0; read(child.reading, &got, sizeof got) == sizeof got;) last = got;
    const int status = child.Wait();
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own: " << status;

    LogCapture log;
    SettingsStore reopened(file);
    EXPECT_TRUE(reopened.IsPersistent());
    EXPECT_EQ(log.Text(Log::Level::Error), "");
    const int32_t stored = reopened.GetInt("counter");
    EXPECT_TRUE(stored == last || stored == last + 1) << stored << " after " << last;
    EXPECT_EQ(reopened.GetString("Glimmerdrop_Credit"),
              stored ? std::to_string(int64_t{stored} * 1000) : "");
}

// A child process keeps storing an increasing counter and reports each completed flush
// through a pipe; the parent kills it after some of them, mid-write as likely as not.
TEST(SettingsStoreTest, FlushedValueSurvivesAKilledProcess) {
    TempDir dir;
    const std::string file = dir.File("settings.db");
    for (int round = 0; round < 3; ++round) {
        PipedChild child =
            PipedChild::Fork([&](int report) { StoreCountsUntilKilled(file, report); });
        ASSERT_GE(child.pid, 0);
        int32_t last = 0, got = 0;
        for (int reads = 0;
             reads < 20 + round * 15 && read(child.reading, &got, sizeof got) == sizeof got; ++reads)
            last = got;
        ExpectEveryReportedFlushAfterTheKill(child, file, last);
    }
}

// Killed at moments drawn at random (a fixed seed, so that a failure repeats): while it makes a
// fresh file, while it opens one, between flushes or inside one.
TEST(SettingsStoreTest, FlushedValuesSurviveKillsAtRandomMoments) {
    TempDir dir;
    const std::string file = dir.File("settings.db");
    std::mt19937 random(20261223);
    for (int round = 0; round < 24; ++round) {
        if (round % 6 == 0)
            for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file + suffix);
        const int reports = std::uniform_int_distribution<int>(0, 30)(random);
        const int pause = std::uniform_int_distribution<int>(0, 2000)(random);
        SCOPED_TRACE("round " + std::to_string(round) + ": " + std::to_string(reports) +
                     " flushes, then " + std::to_string(pause) + " µs");
        // Killed before its first report, the writer must have lost nothing stored earlier.
        int32_t last = SettingsStore(file).GetInt("counter"), got = 0;
        PipedChild child =
            PipedChild::Fork([&](int report) { StoreCountsUntilKilled(file, report); });
        ASSERT_GE(child.pid, 0);
        for (int reads = 0;
             reads < reports && read(child.reading, &got, sizeof got) == sizeof got; ++reads)
            last = got;
        std::this_thread::sleep_for(std::chrono::microseconds(pause));
        ExpectEveryReportedFlushAfterTheKill(child, file, last);
    }
}

// Damaged twice within a second, beside copies kept earlier: every copy is kept, none replaced.
TEST(SettingsStoreTest, EveryDamagedFileIsKeptAsideAndTheGameStartsFromDefaults) {
    TempDir dir;
    const std::string file = dir.File("settings.db");
    // Copies already aside under the names this second and the next few would give.
    const int64_t now = DateTime::UtcNowSeconds();
    std::map<std::string, std::string> kept;
    for (int64_t t = now; t < now + 4; ++t) {
        const std::string name = "settings.db.damaged-" + std::to_string(t);
        kept[name] = "earlier copy " + std::to_string(t);
        dir.Write(name, kept[name]);
    }
    for (char fill : {'\x5a', '\x33'}) {
        const std::string garbage(4096, fill);
        dir.Write("settings.db", garbage);
        LogCapture log;
        {
            SettingsStore store(file);
            EXPECT_FALSE(store.HasKey("Glimmerdrop_Credit"));
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_FALSE(store.Failing());
            store.SetInt("Ads_cnt", fill);
            EXPECT_TRUE(store.Flush());
        }
        EXPECT_NE(log.Text(Log::Level::Error).find("damaged"), std::string::npos);
        EXPECT_EQ(SettingsStore(file).GetInt("Ads_cnt"), fill);
        kept["garbage " + std::string(1, fill)] = garbage;
    }

    std::multiset<std::string> found, expected;
    for (const auto& [name, content] : kept) expected.insert(content);
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("settings.db.damaged-") || name.ends_with("-wal") ||
            name.ends_with("-shm"))
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        found.insert(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    EXPECT_EQ(found, expected);
}

// A store that was given a file but cannot use it says so: its flushes fail and it is Failing,
// while the game goes on from memory.
TEST(SettingsStoreTest, UnusableLocationFallsBackToMemoryAndSaysSo) {
    TempDir dir;
    dir.Write("blocker", "a file where a folder should be");
    LogCapture log;
    SettingsStore store(dir.File("blocker/settings.db"));
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(store.Failing());
    EXPECT_NE(log.Text(Log::Level::Error).find("cannot be used"), std::string::npos);
    store.SetInt("Ads_cnt", 5);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.GetInt("Ads_cnt"), 5);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.File("blocker")));

    SettingsStore memory{""};  // in memory by choice: nothing to fail
    memory.SetInt("Ads_cnt", 5);
    EXPECT_TRUE(memory.Flush());
    EXPECT_FALSE(memory.Failing());
}

TEST(SettingsStoreTest, ReadFromFileSeesWhatTheFileHoldsNotWhatWasWritten) {
    TempDir dir;
    const std::string file = dir.File("settings.db");
    std::string text;
    EXPECT_FALSE(SettingsStore::ReadFromFile(file, "Glimmerdrop_Credit", text));
    EXPECT_FALSE(text.empty());  // the reason

    SettingsStore store(file);
    store.SetString("Glimmerdrop_Credit", "12345");
    store.SetInt("Ads_cnt", 2);
    ASSERT_TRUE(store.Flush());
    store.SetString("Glimmerdrop_Credit", "99999");  // not flushed: not in the file
    ASSERT_TRUE(SettingsStore::ReadFromFile(file, "Glimmerdrop_Credit", text));
    EXPECT_EQ(text, "12345");
    ASSERT_TRUE(SettingsStore::ReadFromFile(file, "Ads_cnt", text));
    EXPECT_EQ(text, "2");
    EXPECT_FALSE(SettingsStore::ReadFromFile(file, "absent", text));
    EXPECT_NE(text.find("absent"), std::string::npos);
    ASSERT_TRUE(store.Flush());
    ASSERT_TRUE(SettingsStore::ReadFromFile(file, "Glimmerdrop_Credit", text));
    EXPECT_EQ(text, "99999");
}

TEST(SettingsStoreTest, DescribeShowsAValueOfEitherKind) {
    SettingsStore store{""};
    store.SetInt("n", -7);
    store.SetString("t", "abc");
    EXPECT_EQ(store.Describe("n"), "the integer -7");
    EXPECT_EQ(store.Describe("t"), "the text 'abc'");
    EXPECT_EQ(store.Describe("absent"), "nothing");
}

TEST(DataFolderLockTest, OneProcessAFolder) {
    TempDir dir;
    const std::string folder = dir.File("data");
    {
        DataFolderLock first(folder);
        EXPECT_EQ(first.GetState(), DataFolderLock::State::Held);
        // A second holder (another open of the lock file, as another process would make) is
        // turned away with the folder and the holder named.
        DataFolderLock second(folder);
        EXPECT_EQ(second.GetState(), DataFolderLock::State::InUse);
        EXPECT_NE(second.Problem().find(folder), std::string::npos) << second.Problem();
        EXPECT_NE(second.Problem().find(std::to_string(getpid())), std::string::npos)
            << second.Problem();
    }
    EXPECT_EQ(DataFolderLock(folder).GetState(), DataFolderLock::State::Held);

    dir.Write("file", "a file where the folder should be");
    DataFolderLock unusable(dir.File("file"));
    EXPECT_EQ(unusable.GetState(), DataFolderLock::State::Unusable);
    EXPECT_NE(unusable.Problem().find(dir.File("file")), std::string::npos);
}

}  // namespace
