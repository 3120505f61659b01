/*
 * Answers the shared overlay's questions from the simulated network's state, and passes presses on
 * the panel and the request to end the ad back to it.
 */
#include "platform/ads/MainAdOverlay.h"

#include "platform/ads/MainAdsSimulation.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

void MainAdOverlay::Awake() {
    AdOverlay::Awake();
    Panel().AddComponent<Button>().OnClick = Handler([] { MainAdsSimulation::ClickShow(); });
}

bool MainAdOverlay::Showing() const {
    return MainAdsSimulation::Showing().has_value();
}

double MainAdOverlay::SecondsLeft() const {
    return MainAdsSimulation::ShowSecondsLeft();
}

void MainAdOverlay::End() {
    MainAdsSimulation::CloseShow();
}
