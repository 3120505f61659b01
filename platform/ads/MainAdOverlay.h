#pragma once

#include "platform/ads/AdOverlay.h"

/// What the player sees of the simulated main network's full-screen ads: the seconds until the
/// ad has been watched to the end, and a close button (or Escape) that ends it at any time;
/// pressing the ad itself is a click on it.
class MainAdOverlay : public AdOverlay {
public:
    MainAdOverlay() : AdOverlay({"MainAdPanel", "Close", {"AdClose", "CLOSE ✕"}, {"Escape"}}) {}

    void Awake() override;

private:
    bool Showing() const override;
    double SecondsLeft() const override;
    bool CanEnd() const override { return true; }
    void End() override;
};
