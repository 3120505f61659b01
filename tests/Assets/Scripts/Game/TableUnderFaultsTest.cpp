// The table where things meet and break: stored values out of range, a process ended in the
// middle of a win, leaving in the step of a payment, a message box replaced while the play flow
// waits for it, broken templates and a store that cannot keep changes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <functional>
#include <limits>

#include "Assets/Plugins/Credit.h"
#include "platform/device/Device.h"
#include "platform/ui/Text.h"
#include "support/PipedChild.h"
#include "support/TableFixture.h"

namespace {

namespace fs = std::filesystem;

class TableUnderFaultsTest : public TableFixture {
protected:
    bool BoxShown(const Cs_StartSpinUI& table) const { return table.Tip->ActiveSelf(); }
    std::string Message(const Cs_StartSpinUI& table) const {
        return table.Js_Tip->Tx_Note->GetText();
    }
    /// Plays one winning spin: the pity line makes it win.
    static void QueueWinningSpin() {
        Quor_Data::NoWin_Cnt = 5;
        QueueSpin(80);
    }
};

TEST_F(TableUnderFaultsTest, AStoredMissionCounterOutsideItsRangeStartsTheMissionAfresh) {
    struct Case {
        const char* name;
        std::function<void(SettingsStore&)> store;
        int32_t afterFirstPass;  // the counter once the table's first step has counted a run
        bool damaged;
    };
    const int32_t min = std::numeric_limits<int32_t>::min();
    const int32_t max = std::numeric_limits<int32_t>::max();
    const Case cases[] = {
        // A mission paid whose reset was cut short: the next one starts afresh, undamaged.
        {"Zero", [](SettingsStore& s) { s.SetInt("Ads_cnt", 0); }, 1, false},
        {"Two", [](SettingsStore& s) { s.SetInt("Ads_cnt", 2); }, 1, false},
        {"Three", [](SettingsStore& s) { s.SetInt("Ads_cnt", 3); }, 1, true},
        {"MinusOne", [](SettingsStore& s) { s.SetInt("Ads_cnt", -1); }, 1, true},
        {"Lowest", [=](SettingsStore& s) { s.SetInt("Ads_cnt", min); }, 1, true},
        {"Highest", [=](SettingsStore& s) { s.SetInt("Ads_cnt", max); }, 1, true},
        {"Text", [](SettingsStore& s) { s.SetString("Ads_cnt", "2"); }, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cs_StartSpinUI::Play_PA = "PA_Init";
        Cs_StartSpinUI& table = Open(1, {}, -1);
        c.store(store);
        const std::string stored = store.Describe("Ads_cnt");
        LogCapture errors;
        Steps(1);
        EXPECT_EQ(table.Ads_cnt, c.afterFirstPass);
        EXPECT_EQ(store.GetInt("Ads_cnt", -5), c.afterFirstPass);
        EXPECT_EQ(errors.Text(Log::Level::Error).find(stored) != std::string::npos, c.damaged)
            << errors.Text(Log::Level::Error);
        CloseAll();
    }
}

TEST(CreditTest, StoredCreditOutsideItsRangeIsDamaged) {
    struct Case {
        const char* text;
        int64_t read;
        bool logged;
    };
    const Case cases[] = {{"0", 0, false},
                          {"100", 100, false},
                          {"999999999999999", Credit::kMax, false},
                          {"1000000000000000", 0, true},
                          {"9223372036854775807", 0, true},
                          {"-1", 0, true},
                          {"-9223372036854775808", 0, true},
                          {"12abc", 0, true}};
    SettingsStore store{""};
    SettingsStore::Use(&store);
    EXPECT_EQ(Credit::Stored(), std::nullopt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        store.SetString("Glimmerdrop_Credit", c.text);
        LogCapture log;
        EXPECT_EQ(Credit::Stored(), c.read);
        EXPECT_EQ(log.Text(Log::Level::Error).find(std::string("'") + c.text + "'") !=
                      std::string::npos,
                  c.logged)
            << log.Text(Log::Level::Error);
    }
    SettingsStore::Use(nullptr);
}

TEST(CreditTest, PaymentsStopAtTheTopOfTheRange) {
    const struct {
        int64_t credit, amount, after;
    } cases[] = {{0, 3000, 3000},
                 {Credit::kMax - 100, 100, Credit::kMax},
                 {Credit::kMax - 100, 400, Credit::kMax},
                 {Credit::kMax, std::numeric_limits<int64_t>::max(), Credit::kMax}};
    for (const auto& c : cases) {
        int64_t credit = c.credit;
        EXPECT_EQ(Credit::Add(credit, c.amount), c.after - c.credit);
        EXPECT_EQ(credit, c.after);
    }
}

// A credit at the top of its range takes payments without overflowing, and the books still
// balance: what could not be paid was not booked.
TEST_F(TableUnderFaultsTest, ACreditAtTheTopTakesPaymentsAndBalances) {
    GsData::MyCoins = Credit::kMax - 100;
    Open();
    Steps(1);
    Quor_Data::MyCoinBoxWin.push_back({10, 80});
    KelvadAdsInfo::Ads_Flow = "ShowAds_OK";
    Steps(1);
    EXPECT_EQ(Quor_Data::MyCoins, Credit::kMax);
    EXPECT_EQ(StoredCredit(), Credit::kMax);
    EXPECT_EQ(Quor_Data::MyCoins, GsData::MyCoins - TableLedger::Bets + TableLedger::Payments());
}

/// In a child process: plays one winning spin on a store of its own in `file` and, at the
/// `stepsInto`-th step of `state`, writes the player's credit (with the part of the win not yet
/// counted up) to `pipe` and sends itself `signal`. It then ends as the game does, when told to.
[[noreturn]] void PlayUntilSignalled(const std::string& file, const char* state, int stepsInto,
                                     int signal, int pipe) {
    Device::QuitOnTerminationSignals();
    {
        SettingsStore own(file);
        SettingsStore::Use(&own);
        ComponentRegistry registry;
        RegisterGameComponents(registry);
        {
            Scene scene(registry, SceneSettings{.resourcesDir = GLIMMER_RESOURCES_DIR});
            GameLoop loop(scene);
            scene.Instantiate("Scenes/Startup");
            GameObject* root = scene.Instantiate("Quorvale/Prefabs/Play_PinQuor");
            if (!root) _exit(3);
            auto* table = root->Find("Board/Spawner")->GetComponent<Cs_StartSpinUI>();
            loop.RunSteps(1);
            Quor_Data::NoWin_Cnt = 5;
            Quor_Data::SpinArr.push_back(80);
            ++Quor_Data::NeedSpin_Cnt;
            // An earlier table of this process may have asked to quit already: the request that
            // counts is the one the signal makes.
            bool signalled = false;
            for (int in = 0, step = 0; !(signalled && Device::QuitRequested()); ++step) {
                if (step > 5000) _exit(4);
                loop.RunSteps(1);
                if (signalled || Cs_StartSpinUI::Play_PA != state || ++in != stepsInto) continue;
                const int64_t owed = Quor_Data::MyCoins + table->NeedAddScore;
                if (write(pipe, &owed, sizeof owed) != sizeof owed) _exit(5);
                signalled = true;
                raise(signal);
            }
        }
        SettingsStore::Use(nullptr);
    }
    _exit(0);
}

// A process ended while the reels roll, while the win is shown or while it counts up, by a kill
// that leaves it no say or by a request to end: the stored credit holds the decided win.
TEST_F(TableUnderFaultsTest, AProcessEndedInTheMiddleOfAWinKeepsIt) {
    struct Case {
        const char* state;
        int stepsInto;
    };
    const Case moments[] = {{"PA_Roll", 10}, {"PA_ShowWin", 20}, {"PA_AddCoin", 3}};
    for (int signal : {SIGKILL, SIGTERM}) {
        for (const Case& moment : moments) {
            SCOPED_TRACE(std::string(moment.state) + (signal == SIGKILL ? " kill" : " term"));
            const std::string file = dir.File(std::string(moment.state) + std::to_string(signal));
            PipedChild child = PipedChild::Fork([&](int report) {
                PlayUntilSignalled(file, moment.state, moment.stepsInto, signal, report);
            });
            ASSERT_GE(child.pid, 0);
            int64_t owed = -1;
            const bool reported = read(child.reading, &owed, sizeof owed) == sizeof owed;
            const int status = child.Wait();
            ASSERT_TRUE(reported) << "the child ended before the moment: " << status;
            if (signal == SIGKILL) {
                EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
            } else {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            }
            ASSERT_GT(owed, 10000);  // the win is in it
            std::string text;
            ASSERT_TRUE(SettingsStore::ReadFromFile(file, "Glimmerdrop_Credit", text)) << text;
            EXPECT_EQ(text, std::to_string(owed));
        }
    }
}

// Leaving ends in a fixed step that also pays a coin box: its pop-up is made under the table
// that this step queues for removal. Every step of a window around that step, under ASan.
TEST_F(TableUnderFaultsTest, LeavingInAnyStepAroundACoinBoxPaymentIsSafe) {
    // No ad anywhere: the table goes 1.5 s after the player confirms.
    const auto leave = [&](int payAt) {
        Cs_StartSpinUI& table = Open(1, {.initializationSucceeds = false});
        Steps(1);
        const int64_t start = Quor_Data::MyCoins;
        TableLedger::Reset();
        table.FUN_BTN_Exit();
        table.Js_Tip->MyBTN_GO();
        int steps = 0;
        while (scene.FindRoot("Play_PinQuor")) {
            if (steps == payAt) Quor_Data::MyCoinBoxWin.push_back({3, 80});
            Steps(1);
            if (++steps > 200) return -1;
        }
        EXPECT_EQ(GsData::MyCoins, start - TableLedger::Bets + TableLedger::Payments());
        // Nothing of the table outlives it: with the start-up scene gone too, nothing is left.
        Quor_Data::MyCoinBoxWin.clear();
        CloseAll();
        EXPECT_EQ(scene.ObjectCount(), 0u);
        return steps;
    };
    const int last = leave(-1);
    ASSERT_GT(last, 70);
    for (int payAt = last - 6; payAt <= last + 1; ++payAt) {
        SCOPED_TRACE(payAt);
        EXPECT_EQ(leave(payAt), last);
    }
}

// While the mission message waits for its OK, auto-fire goes on: a credit-short offer or a
// reward message takes the box's place. Whatever closes the box then resumes play.
TEST_F(TableUnderFaultsTest, AMissionMessageReplacedByAnotherStillResumesPlay) {
    struct Case {
        const char* name;
        std::function<void(Cs_StartSpinUI&)> replace;
        std::string mode;
        void (Cs_MsgTip::*press)();
    };
    const auto creditShort = [](Cs_StartSpinUI& table) {
        Quor_Data::MyCoins = 0;
        AdmobInfo::IsVideoLoaded = "Yes";
        table.FUN_BTN_SPIN();
    };
    const Case cases[] = {
        {"CreditShortOfferDeclined", creditShort, "AdsPoint", &Cs_MsgTip::MyBTN_NO},
        {"CreditShortOfferTaken", creditShort, "AdsPoint", &Cs_MsgTip::MyBTN_GO},
        {"Reward", [](Cs_StartSpinUI&) { KelvadAdsInfo::Ads_Flow = "ShowAds_OK"; }, "Nothing",
         &Cs_MsgTip::MyBTN_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cs_StartSpinUI::Play_PA = "PA_Init";
        AdmobInfo::Reset();
        KelvadAdsInfo::Reset();
        Cs_StartSpinUI& table = Open(1, {.initializationSucceeds = false});
        Steps(1);
        // An earlier ad's "Closed" ends the mission ad's wait at once: the message comes.
        Cs_StartSpinUI::ChangePlayFlow("PA_WaitAD");
        AdmobInfo::IsAdInterstitial_Close = "Closed";
        Steps(1);
        ASSERT_EQ(Cs_StartSpinUI::Play_PA, "PA_Ads_cnt");
        ASSERT_EQ(table.Js_Tip->Go_Mode, "ShowAD");
        c.replace(table);
        Steps(3);
        ASSERT_TRUE(BoxShown(table));
        ASSERT_EQ(table.Js_Tip->Go_Mode, c.mode);
        (table.Js_Tip->*c.press)();
        Steps(2);
        EXPECT_EQ(Cs_StartSpinUI::Play_PA, "PA_Play");
        CloseAll();
    }
}

// A table whose templates or pictures do not load is refused before any ball is paid for.
TEST_F(TableUnderFaultsTest, ATableWithABrokenTemplateIsRefusedBeforeAnyCharge) {
    struct Case {
        const char* name;
        const char* file;  // under the resources
        bool remove;       // or cut short
    };
    const Case cases[] = {
        {"BallTruncated", "Prefabs/Ball2D.json", false},
        {"BallMissing", "Prefabs/Ball2D.json", true},
        {"BallPictureMissing", "Quorvale/Pictures/Board/Ball.svg", true},
        {"SpinTargetTruncated", "Prefabs/StartSpin.json", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir copy;
        fs::copy(GLIMMER_RESOURCES_DIR, copy.Path(), fs::copy_options::recursive);
        const fs::path broken = copy.Path() / c.file;
        if (c.remove) {
            ASSERT_TRUE(fs::remove(broken));
        } else {
            fs::resize_file(broken, fs::file_size(broken) / 2);
        }
        Quor_Data::Reset();
        TableLedger::Reset();
        GsData::Reset();
        Scene broke(registry, SceneSettings{.resourcesDir = copy.Path().string()});
        GameLoop brokeLoop(broke);
        LogCapture errors;
        broke.Instantiate("Scenes/Startup");
        broke.Instantiate("Quorvale/Prefabs/Play_PinQuor");
        brokeLoop.RunSteps(300);
        EXPECT_EQ(broke.FindRoot("Play_PinQuor"), nullptr);
        EXPECT_EQ(TableLedger::Bets, 0);
        EXPECT_EQ(Quor_Data::MyCoins, 10000);
        const std::string logged = errors.Text(Log::Level::Error);
        EXPECT_NE(logged.find(fs::path(c.file).stem().string()), std::string::npos) << logged;
        EXPECT_NE(logged.find("The table cannot open"), std::string::npos) << logged;
    }
}

// A store that cannot keep changes tells the player once, in the language of the game's texts.
TEST_F(TableUnderFaultsTest, AStoreThatCannotKeepChangesTellsThePlayerOnce) {
    dir.Write("blocker", "a file where the data folder should be");
    SettingsStore failing(dir.File("blocker/settings.db"));
    ASSERT_TRUE(failing.Failing());
    SettingsStore::Use(&failing);
    for (int32_t language : {0, 1}) {
        SCOPED_TRACE(language);
        GsData::LanguageMode = language;
        Cs_StartSpinUI::StoreWarningShown = false;
        Cs_StartSpinUI::Play_PA = "PA_Init";
        Cs_StartSpinUI& table = Open();
        Steps(1);
        ASSERT_TRUE(BoxShown(table));
        EXPECT_EQ(Message(table), language == 0 ? "無法儲存進度！\n\n關閉遊戲後，分數將不會保留"
                                                : "Progress cannot be saved!\n\nThe credit will "
                                                  "be lost when the game closes");
        table.Js_Tip->MyBTN_OK();
        table.FUN_BTN_SPIN();
        Steps(400);  // balls paid for and stored, or rather not
        EXPECT_GT(TableLedger::BallsFired, 0);
        EXPECT_FALSE(BoxShown(table));
        CloseAll();
    }
    SettingsStore::Use(&store);
}

}  // namespace
