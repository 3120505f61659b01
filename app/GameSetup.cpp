/*
 * Turns the parsed options into the settings of both simulated ad networks and into the first
 * objects of the scene. The networks are configured before the game is built, so they are ready
 * when the scene's components start asking for ads.
 */
#include "app/GameSetup.h"

#include "Assets/Scripts/Loading.h"
#include "app/AutoPlayer.h"
#include "platform/ads/MainAdsSimulation.h"
#include "platform/ads/VideoAdsSimulation.h"
#include "platform/scene/Scene.h"

void ConfigureAdNetworks(const Options& options) {
    VideoAdsSimulation::Settings video;
    video.fill = options.adsFill;
    video.thread = options.adsOnNetworkThread ? VideoAdsSimulation::EventThread::Network
                                              : VideoAdsSimulation::EventThread::Main;
    video.seed = options.seed;
    VideoAdsSimulation::Configure(video);
    using MainAdsSimulation::AdKind;
    const auto thread = options.adsOnNetworkThread ? MainAdsSimulation::EventThread::Network
                                                   : MainAdsSimulation::EventThread::Main;
    MainAdsSimulation::Settings main;
    main.initializationThread = thread;
    // Each kind of ad has its own fill chance and event thread, so the options are copied to every
    // one of them.
    for (AdKind kind : MainAdsSimulation::kAdKinds) {
        main.Of(kind).fill = options.adsFill;
        main.Of(kind).thread = thread;
    }
    main.seed = options.seed;
    MainAdsSimulation::Configure(main);
}

bool BuildScene(Scene& scene, const Options& options) {
    // The demo stands alone: neither the start-up scene nor the scripted player is created for it.
    if (options.scene == "demo") return scene.Instantiate("Demo/DemoScene") != nullptr;
    GameObject* startup = scene.Instantiate("Scenes/Startup");
    if (!startup) return false;
    if (options.autoplay) {
        AutoPlayer& player = scene.CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
        player.LeaveAfter = options.leaveAfter;
        player.Bet = options.bet;
    }
    if (options.scene == "game") return true;
    // Straight to the table: what the loading screen does first, without its wait for an ad.
    if (GameObject* loading = startup->Find("Loading")) scene.Destroy(*loading);
    Loading::PrepareGame();
    const GameObject* table = scene.Instantiate("Quorvale/Prefabs/Play_PinQuor");
    // A pointer alone does not prove that the table opened: one that refuses to open can come back
    // already destroyed.
    return table && !table->IsDestroyed();
}
