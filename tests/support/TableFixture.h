#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Assets/Plugins/Ads.h"
#include "Assets/Plugins/AppOpenAdManager.h"
#include "Assets/Plugins/GData.h"
#include "Assets/Plugins/MyTools.h"
#include "Assets/Scripts/Cs_MsgTip.h"
#include "Assets/Scripts/FrontLedger.h"
#include "Assets/Scripts/Game/Cs_StartSpinUI.h"
#include "Assets/Scripts/Game/Quor_Data.h"
#include "Assets/Scripts/Game/TableLedger.h"
#include "platform/ads/MainAdsSimulation.h"
#include "platform/ads/VideoAdsSimulation.h"
#include "platform/core/Random.h"
#include "platform/store/SettingsStore.h"
#include "support/GameScene.h"
#include "support/TempDir.h"

/// The real start-up scene and play table, headless, over a fresh process state, a stored
/// settings file in a temporary folder and the simulated ad networks.
class TableFixture : public GameScene {
protected:
    TableFixture() {
        GsData::Reset();
        AdmobInfo::Reset();
        KelvadAdsInfo::Reset();
        TableLedger::Reset();
        FrontLedger::Reset();
        Ads::MyKelvadADS = nullptr;
        Ads::Ads_mode.clear();
        Cs_StartSpinUI::Play_PA = "PA_Init";
        Cs_StartSpinUI::StoreWarningShown = false;
        AppOpenAdManager::Reset();
        SettingsStore::Use(&store);
        // The main network fills nothing unless a test asks for it, so that the video network
        // serves alone.
        for (auto kind : MainAdsSimulation::kAdKinds) mainAds.Of(kind).fill = 0;
    }
    ~TableFixture() override {
        SettingsStore::Use(nullptr);
        VideoAdsSimulation::Configure({});
        MainAdsSimulation::Configure({});
        AppOpenAdManager::Reset();
    }

    /// Opens the table; `adsCnt` is the stored mission counter (none: absent). A counter above the
    /// template's runs per mission lengthens the mission to match, keeping the bonus out of the
    /// way.
    Cs_StartSpinUI& Open(uint64_t seed = 1, VideoAdsSimulation::Settings ads = {},
                         int adsCnt = 100) {
        if (adsCnt >= 0) store.SetInt("Ads_cnt", adsCnt);
        GameObject& startup = Launch(seed, ads);
        // Straight to the table, as the game's table shortcut goes.
        scene.Destroy(*startup.Find("Loading"));
        GameObject* table = scene.Instantiate("Quorvale/Prefabs/Play_PinQuor");
        EXPECT_NE(table, nullptr);
        root = table;
        Cs_StartSpinUI& controller = *table->Find("Board/Spawner")->GetComponent<Cs_StartSpinUI>();
        controller.Ads_NeedCnt = std::max(controller.Ads_NeedCnt, adsCnt);
        return controller;
    }
    /// The start-up scene as a launch makes it (the loading screen starts in the first step), over
    /// freshly configured ad networks: the video network's `ads` and the main network's
    /// `mainAds`.
    GameObject& Launch(uint64_t seed = 1, VideoAdsSimulation::Settings ads = {}) {
        Random::Seed(seed);
        ads.seed = seed;
        VideoAdsSimulation::Configure(ads);
        mainAds.seed = seed;
        MainAdsSimulation::Configure(mainAds);
        return Make("Scenes/Startup");
    }
    void Steps(uint64_t n) { loop.RunSteps(n); }
    /// Removes everything Open made (the table and the start-up scene), so that a test can open
    /// another over the same scene: two sets of ad machinery would answer the same flags.
    void CloseAll() {
        for (GameObject* object : scene.Roots()) scene.Destroy(*object);
        Steps(1);
    }
    /// Runs until the play-flow state is `state`; false when it is not reached in `limit` steps.
    bool RunUntil(std::string_view state, uint64_t limit = 5000) {
        for (uint64_t i = 0; i < limit; ++i) {
            if (Cs_StartSpinUI::Play_PA == state) return true;
            Steps(1);
        }
        return Cs_StartSpinUI::Play_PA == state;
    }
    static void QueueSpin(int32_t bet) {
        Quor_Data::SpinArr.push_back(bet);
        ++Quor_Data::NeedSpin_Cnt;
    }
    int64_t StoredCredit() const { return MyTools::GetLong("Glimmerdrop_Credit"); }

    /// The main network of the next Open.
    MainAdsSimulation::Settings mainAds;
    TempDir dir;
    SettingsStore store{dir.File("settings.db")};
    GameObject* root = nullptr;
};
