#pragma once

#include "platform/ads/AdOverlay.h"

/// What the player sees of the simulated video network's ads: the seconds left, and a skip
/// button once the ad may be skipped.
class VideoAdOverlay : public AdOverlay {
public:
    VideoAdOverlay()
        : AdOverlay({"VideoAdPanel", "Skip", {"AdSkip", "SKIP ▶"}, {"Escape", "Return"}}) {}

private:
    bool Showing() const override;
    double SecondsLeft() const override;
    bool CanEnd() const override;
    void End() override;
};
