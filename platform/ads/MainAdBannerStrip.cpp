/*
 * Builds a hidden strip once, then asks the simulated network every frame whether a banner is
 * visible and copies the answer into the strip's active state, size and place. Presses go the
 * other way, from the strip's button to the simulation, which raises the banner's events.
 */
#include "platform/ads/MainAdBannerStrip.h"

#include "platform/ads/MainAdsSimulation.h"
#include "platform/core/TextLookup.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

/// In front of the game's canvases, behind the full-screen ads of either network.
constexpr int kOverTheGame = 9000;

}  // namespace

void MainAdBannerStrip::Awake() {
    Scene& scene = GetScene();
    m_strip = &scene.CreateObject("MainAdBanner", &GetGameObject());
    m_strip->AddComponent<Canvas>().SortingOrder = kOverTheGame;
    m_strip->AddComponent<RectTransform>();
    m_strip->AddComponent<Image>().SetColor({0.96f, 0.95f, 0.9f, 1});
    m_strip->AddComponent<Button>().OnClick = Handler([] { MainAdsSimulation::ClickBanner(); });
    GameObject& label = scene.CreateObject("Label", m_strip);
    label.AddComponent<RectTransform>().Size = {600, 40};
    Text& text = label.AddComponent<Text>();
    text.SetFontSize(24);
    text.SetColor({0.2f, 0.2f, 0.24f, 1});
    text.RaycastTarget = false;
    text.SetText(TextLookup::Find("AdBanner", "Ad · Sponsored"));
    m_strip->SetActive(false);
}

void MainAdBannerStrip::Update() {
    const std::optional<MainAds::AdSize> banner = MainAdsSimulation::VisibleBanner();
    // Written only on a change, so SetActive does not run every frame.
    if (m_strip->ActiveSelf() != banner.has_value()) m_strip->SetActive(banner.has_value());
    if (!banner) return;
    const Vec2 size{static_cast<float>(banner->Width), static_cast<float>(banner->Height)};
    m_strip->GetComponent<RectTransform>()->Size = size;
    // Measured from the screen's centre: a strip 90 high gets y = 45 - kHeight / 2, which puts its
    // lower edge on the screen's.
    m_strip->SetLocalPosition({0, (size.y - Renderer::kHeight) / 2, 0});
}
