#pragma once

#include "platform/scene/Component.h"

class Sprite;

/// The game's pictures for the ad overlays on the same object; without one (or without a
/// picture) an overlay draws plain rectangles.
class AdOverlayLook : public Component {
public:
    /// Behind the title, the seconds left and their caption.
    Sprite* Card = nullptr;
    /// Behind the title, on the card's top edge: what marks the screen as an ad.
    Sprite* Badge = nullptr;
    /// The face of the skip or close button.
    Sprite* Button = nullptr;
};
