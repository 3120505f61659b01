#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"

class Camera;
class Scene;

/// A 2D affine map: (x, y) → (a x + c y + tx, b x + d y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    /// The inverse; the map onto a point for one that is not invertible.
    Affine Inverse() const;
    static Affine Of(const GameObject::Pose& pose);
};

/// One graphic to draw, placed in screen units (origin at the centre, y upwards).
struct DrawItem {
    Graphic* graphic;
    Affine toScreen;
    bool clipped = false;
    Rect clip;  // in screen units, when clipped
};

/// What one frame shows: every active graphic in drawing order (world graphics by sorting order,
/// then the canvases), placed between their last two fixed-step states.
struct DrawList {
    Camera* camera = nullptr;
    std::vector<DrawItem> items;

    /// `alpha` is the fraction of a fixed step since the last one: 0 shows the objects as they
    /// were after the step before, 1 as they are now.
    static DrawList Collect(const Scene& scene, float alpha);
};
