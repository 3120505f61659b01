#include "platform/ads/AdOverlay.h"

#include <cmath>

#include "platform/render/Renderer.h"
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

void AdOverlay::Awake() {
    Scene& scene = GetScene();
    m_panel = &scene.CreateObject(m_look.panel, &GetGameObject());
    m_panel->AddComponent<Canvas>().SortingOrder = kInFront;
    m_panel->AddComponent<RectTransform>().Size = {Renderer::kWidth, Renderer::kHeight};
    // Takes every press, so that nothing of the game below reacts while the ad shows.
    m_panel->AddComponent<Image>().SetColor({0.02f, 0.02f, 0.05f, 0.96f});
    AddLabel(scene, *m_panel, "Title", {0, 120, 0}, 34).SetText("Advertisement");
    m_countdown = &AddLabel(scene, *m_panel, "Countdown", {0, 0, 0}, 72);

    m_button = &scene.CreateObject(m_look.button, m_panel);
    m_button->SetLocalPosition({0, -200, 0});
    m_button->AddComponent<RectTransform>().Size = {220, 70};
    m_button->AddComponent<Image>().SetColor({0.3f, 0.3f, 0.36f, 1});
    Button& button = m_button->AddComponent<Button>();
    button.Keys = m_look.keys;
    button.OnClick = Handler([this] { End(); });
    AddLabel(scene, *m_button, "Label", {0, 0, 0}, 30).SetText(m_look.label);
    m_panel->SetActive(false);
}

void AdOverlay::Update() {
    const bool showing = Showing();
    if (m_panel->ActiveSelf() != showing) m_panel->SetActive(showing);
    if (!showing) return;
    const auto left = static_cast<int>(std::ceil(SecondsLeft()));
    const std::string seconds = std::to_string(left);
    if (m_countdown->GetText() != seconds) m_countdown->SetText(seconds);
    const bool canEnd = CanEnd();
    if (m_button->ActiveSelf() != canEnd) m_button->SetActive(canEnd);
}
