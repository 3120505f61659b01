#include "platform/ads/AdOverlay.h"

#include <cmath>

#include "platform/ads/AdOverlayLook.h"
#include "platform/core/TextLookup.h"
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

constexpr const char* kTitleKey = "AdTitle";
constexpr const char* kTitle = "ADVERTISEMENT";
constexpr const char* kCaptionKey = "AdSecondsLeft";
constexpr const char* kCaption = "SECONDS LEFT";

GameObject& AddObject(Scene& scene, GameObject& parent, const char* name, Vec3 at, Vec2 size) {
    GameObject& object = scene.CreateObject(name, &parent);
    object.SetLocalPosition(at);
    object.AddComponent<RectTransform>().Size = size;
    return object;
}

Text& AddLabel(Scene& scene, GameObject& parent, const char* name, Vec3 at, Vec2 size, int fontSize,
               Color color) {
    Text& text = AddObject(scene, parent, name, at, size).AddComponent<Text>();
    text.SetFontSize(fontSize);
    text.SetColor(color);
    text.SetBestFit(true);
    text.RaycastTarget = false;
    return text;
}

/// The look's picture, or else a plain rectangle of `plain`.
Image& AddPicture(GameObject& object, Sprite* picture, Color plain) {
    Image& image = object.AddComponent<Image>();
    if (picture) {
        image.SetSprite(picture);
    } else {
        image.SetColor(plain);
    }
    return image;
}

}  // namespace

void AdOverlay::Awake() {
    Scene& scene = GetScene();
    const AdOverlayLook* look = GetGameObject().GetComponent<AdOverlayLook>();
    m_panel = &scene.CreateObject(m_look.panel, &GetGameObject());
    m_panel->AddComponent<Canvas>().SortingOrder = kInFront;
    m_panel->AddComponent<RectTransform>().Size = {Renderer::kWidth, Renderer::kHeight};
    // Takes every press, so that nothing of the game below reacts while the ad shows.
    m_panel->AddComponent<Image>().SetColor({0.02f, 0.02f, 0.05f, 0.96f});

    GameObject& card = AddObject(scene, *m_panel, "Card", {0, 40, 0}, {440, 380});
    AddPicture(card, look ? look->Card : nullptr, {0.12f, 0.06f, 0.3f, 1}).RaycastTarget = false;
    GameObject& badge = AddObject(scene, card, "Badge", {0, 180, 0}, {340, 64});
    AddPicture(badge, look ? look->Badge : nullptr, {0.75f, 0.5f, 0.05f, 1}).RaycastTarget = false;
    const Color white{1, 1, 1, 1};
    m_title = &AddLabel(scene, badge, "Title", {0, 0, 0}, {290, 50}, 32, white);
    m_countdown = &AddLabel(scene, card, "Countdown", {0, 20, 0}, {200, 110}, 96, white);
    m_caption =
        &AddLabel(scene, card, "Caption", {0, -106, 0}, {380, 40}, 26, {0.91f, 0.85f, 1, 1});

    m_button = &AddObject(scene, *m_panel, m_look.button, {0, -250, 0}, {240, 80});
    AddPicture(*m_button, look ? look->Button : nullptr, {0.3f, 0.3f, 0.36f, 1});
    Button& button = m_button->AddComponent<Button>();
    button.Keys = m_look.keys;
    button.OnClick = Handler([this] { End(); });
    m_buttonLabel = &AddLabel(scene, *m_button, "Label", {0, 2, 0}, {200, 56}, 30, white);
    m_panel->SetActive(false);
}

void AdOverlay::Update() {
    const bool showing = Showing();
    if (m_panel->ActiveSelf() != showing) {
        if (showing) ShowWords();
        m_panel->SetActive(showing);
    }
    if (!showing) return;
    const auto left = static_cast<int>(std::ceil(SecondsLeft()));
    const std::string seconds = std::to_string(left);
    if (m_countdown->GetText() != seconds) m_countdown->SetText(seconds);
    const bool canEnd = CanEnd();
    if (m_button->ActiveSelf() != canEnd) m_button->SetActive(canEnd);
}

void AdOverlay::ShowWords() {
    m_title->SetText(TextLookup::Find(kTitleKey, kTitle));
    m_caption->SetText(TextLookup::Find(kCaptionKey, kCaption));
    m_buttonLabel->SetText(TextLookup::Find(m_look.label.key, m_look.label.otherwise));
}
