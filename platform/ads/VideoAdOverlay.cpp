/*
 * Answers the overlay's questions from the simulated video network's current show, and turns the
 * player's request to end it into a skip.
 */
#include "platform/ads/VideoAdOverlay.h"

#include "platform/ads/VideoAdsSimulation.h"

bool VideoAdOverlay::Showing() const {
    return VideoAdsSimulation::IsShowing();
}

double VideoAdOverlay::SecondsLeft() const {
    return VideoAdsSimulation::ShowSecondsLeft();
}

bool VideoAdOverlay::CanEnd() const {
    return VideoAdsSimulation::CanSkip();
}

void VideoAdOverlay::End() {
    VideoAdsSimulation::EndShow(VideoAdsSimulation::ShowOutcome::Skipped);
}
