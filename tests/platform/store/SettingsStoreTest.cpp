#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/store/SettingsStore.h"
#include "support/LogCapture.h"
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

// A child process keeps storing an increasing counter and reports each completed flush
// through a pipe; the parent kills it at an arbitrary moment, mid-write as likely as not.
TEST(SettingsStoreTest, FlushedValueSurvivesAKilledProcess) {
    TempDir dir;
    const std::string file = dir.File("settings.db");
    for (int round = 0; round < 3; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SettingsStore store(file);
            for (int32_t i = store.GetInt("counter", 0) + 1;; ++i) {
                store.SetInt("counter", i);
                store.SetString("Glimmerdrop_Credit", std::to_string(int64_t{i} * 1000));
                if (!store.Flush()) _exit(3);
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
            }
        }
        close(fds[1]);
        int32_t last = 0, got = 0;
        for (int reads = 0; reads < 20 + round * 15 && read(fds[0], &got, sizeof got) == sizeof got;
             ++reads)
            last = got;
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own: " << status;

        LogCapture log;
        SettingsStore reopened(file);
        EXPECT_TRUE(reopened.IsPersistent());
        EXPECT_EQ(log.Text(Log::Level::Error), "");
        const int32_t stored = reopened.GetInt("counter");
        // Every reported flush is there (later ones may be too), and a flush is all or nothing.
        EXPECT_GE(stored, last);
        EXPECT_EQ(reopened.GetString("Glimmerdrop_Credit"), std::to_string(int64_t{stored} * 1000));
    }
}

TEST(SettingsStoreTest, DamagedFileIsKeptAsideAndTheGameStartsFromDefaults) {
    TempDir dir;
    const std::string file = dir.File("settings.db");
    const std::string garbage(4096, '\x5a');
    dir.Write("settings.db", garbage);

    LogCapture log;
    {
        SettingsStore store(file);
        EXPECT_FALSE(store.HasKey("Glimmerdrop_Credit"));
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("Ads_cnt", 2);
        EXPECT_TRUE(store.Flush());
    }
    EXPECT_NE(log.Text(Log::Level::Error).find("damaged"), std::string::npos);
    EXPECT_EQ(SettingsStore(file).GetInt("Ads_cnt"), 2);

    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        if (entry.path().filename().string().starts_with("settings.db.damaged-")) {
            ++aside;
            std::ifstream in(entry.path(), std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
        }
    }
    EXPECT_EQ(aside, 1);
}

TEST(SettingsStoreTest, UnreadableLocationFallsBackToMemory) {
    TempDir dir;
    dir.Write("blocker", "a file where a folder should be");
    LogCapture log;
    SettingsStore store(dir.File("blocker/settings.db"));
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_NE(log.Text(Log::Level::Error).find("cannot be used"), std::string::npos);
    store.SetInt("Ads_cnt", 5);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.GetInt("Ads_cnt"), 5);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.File("blocker")));
}

}  // namespace
