#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class Scene;

/// The view onto the board: the world point at its object's position appears at the centre of
/// the screen. Moving (or shaking) its object moves the board, not the UI canvases.
class Camera : public Component {
public:
    /// What the screen is cleared to.
    Color BackgroundColor{0, 0, 0, 1};

    /// The first active camera of the scene in tree order, or null.
    static Camera* Main(const Scene& scene);
};
