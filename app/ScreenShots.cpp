/*
 * Works out which screens are on show from the scene's root objects and the state of the ad
 * simulations, and saves each one as a picture once. A name has to be on show for a run of
 * consecutive frames before it is saved; several names can fall due together and then share one
 * drawn frame.
 */
#include "app/ScreenShots.h"

#include "platform/ads/MainAdsSimulation.h"
#include "platform/ads/VideoAdsSimulation.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {

const char* KindName(MainAdsSimulation::AdKind kind) {
    using MainAdsSimulation::AdKind;
    switch (kind) {
        case AdKind::Interstitial: return "interstitial";
        case AdKind::Rewarded: return "rewarded";
        case AdKind::RewardedInterstitial: return "rewarded-interstitial";
        case AdKind::AppOpen: return "app-open";
        case AdKind::Banner: return "banner";
    }
    return "unknown";
}

// A closed message box may still be found in the tree, so it counts only while it is active. A
// missing root counts as closed.
bool Open(const GameObject* root, const char* box) {
    const GameObject* object = root ? root->Find(box) : nullptr;
    return object && object->ActiveInHierarchy();
}

}  // namespace

std::vector<std::string> ScreensOnShow(const Scene& scene) {
    std::vector<std::string> screens;
    const GameObject* startup = scene.FindRoot("Startup");
    const GameObject* loading = startup ? startup->Find("Loading") : nullptr;
    if (loading && !loading->IsDestroyed()) screens.push_back("loading");
    const GameObject* lobby = scene.FindRoot("GameMenu");
    if (lobby) {
        screens.push_back("lobby");
        if (Open(lobby, "UI/MsgTip")) screens.push_back("lobby-message-box");
    }
    const GameObject* table = scene.FindRoot("Play_PinQuor");
    if (table) {
        screens.push_back("table");
        if (Open(table, "UI/MsgTip")) screens.push_back("table-message-box");
    }
    if (const std::string placement = VideoAdsSimulation::ShowingPlacement(); !placement.empty())
        screens.push_back("video-ad-" + placement);
    if (const auto kind = MainAdsSimulation::Showing())
        screens.push_back(std::string("main-ad-") + KindName(*kind));
    if (MainAdsSimulation::VisibleBanner()) screens.push_back("banner");
    return screens;
}

bool ScreenShots::Capture(const Scene& scene, Renderer& renderer) {
    // Rebuilt on every call from the screens on show now. One that has gone is not carried over,
    // so its count starts again: 10 frames, a gap, and it needs the full 22 once more.
    std::map<std::string, int> shown;
    std::vector<std::string> fresh;
    for (std::string& screen : ScreensOnShow(scene)) {
        if (m_saved.contains(screen)) continue;
        // A screen is taken once it has settled: its labels are set when it starts, a frame or
        // so after it appears.
        const int frames = m_shownFor[screen] + 1;
        if (frames >= kSettleFrames) fresh.push_back(screen);
        // The name is moved out here, so this has to come after it is copied into the fresh list.
        shown[std::move(screen)] = frames;
    }
    m_shownFor = std::move(shown);
    if (fresh.empty()) return true;
    renderer.Draw(scene, 1);
    bool saved = true;
    for (std::string& screen : fresh) {
        // The save stands before the &&, so one failure does not keep the remaining pictures from
        // being written.
        saved = renderer.SavePng(m_folder + "/" + screen + ".png") && saved;
        // The name is marked even if its save failed, so each screen is tried only once.
        m_saved.insert(std::move(screen));
    }
    return saved;
}
