#include "platform/ads/VideoAdOverlay.h"

#include <cmath>
#include <string>

#include "platform/ads/VideoAdsSimulation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

/// In front of every other canvas of the game.
constexpr int kInFront = 10000;

Text& AddLabel(Scene& scene, GameObject& parent, const char* name, Vec3 at, int size) {
    GameObject& object = scene.CreateObject(name, &parent);
    object.SetLocalPosition(at);
    object.AddComponent<RectTransform>().Size = {560, 60};
    Text& text = object.AddComponent<Text>();
    text.SetFontSize(size);
    text.RaycastTarget = false;
    return text;
}

}  // namespace

void VideoAdOverlay::Awake() {
    Scene& scene = GetScene();
    m_panel = &scene.CreateObject("VideoAdPanel", &GetGameObject());
    m_panel->AddComponent<Canvas>().SortingOrder = kInFront;
    m_panel->AddComponent<RectTransform>().Size = {640, 960};
    // Takes every press, so that nothing of the game below reacts while the ad shows.
    m_panel->AddComponent<Image>().SetColor({0.02f, 0.02f, 0.05f, 0.96f});
    AddLabel(scene, *m_panel, "Title", {0, 120, 0}, 34).SetText("Advertisement");
    m_countdown = &AddLabel(scene, *m_panel, "Countdown", {0, 0, 0}, 72);

    m_skip = &scene.CreateObject("Skip", m_panel);
    m_skip->SetLocalPosition({0, -200, 0});
    m_skip->AddComponent<RectTransform>().Size = {220, 70};
    m_skip->AddComponent<Image>().SetColor({0.3f, 0.3f, 0.36f, 1});
    Button& skip = m_skip->AddComponent<Button>();
    skip.Keys = {"Escape", "Return"};
    skip.OnClick =
        Handler([] { VideoAdsSimulation::EndShow(VideoAdsSimulation::ShowOutcome::Skipped); });
    AddLabel(scene, *m_skip, "Label", {0, 0, 0}, 30).SetText("Skip ▶");
    m_panel->SetActive(false);
}

void VideoAdOverlay::Update() {
    const bool showing = VideoAdsSimulation::IsShowing();
    if (m_panel->ActiveSelf() != showing) m_panel->SetActive(showing);
    if (!showing) return;
    const auto left = static_cast<int>(std::ceil(VideoAdsSimulation::ShowSecondsLeft()));
    const std::string seconds = std::to_string(left);
    if (m_countdown->GetText() != seconds) m_countdown->SetText(seconds);
    const bool canSkip = VideoAdsSimulation::CanSkip();
    if (m_skip->ActiveSelf() != canSkip) m_skip->SetActive(canSkip);
}
