#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"

/// The rectangle of a UI object: a size around a pivot at the object's origin. Its place and
/// scale are the object's.
class RectTransform : public Component {
public:
    /// Width and height in screen units.
    Vec2 Size{100, 100};
    /// The object's origin as a fraction of the size from the lower-left corner.
    Vec2 Pivot{0.5f, 0.5f};

    Rect LocalRect() const { return {-Pivot.x * Size.x, -Pivot.y * Size.y, Size.x, Size.y}; }

    Vec3 LocalPosition() const { return GetGameObject().LocalPosition(); }
    void SetLocalPosition(Vec3 p) { GetGameObject().SetLocalPosition(p); }
    Vec3 LocalScale() const { return GetGameObject().LocalScale(); }
    void SetLocalScale(Vec3 s) { GetGameObject().SetLocalScale(s); }
};

/// Draws its subtree in screen space, in front of the board and unmoved by the camera. Canvases
/// are drawn in the order of SortingOrder, then of the tree.
class Canvas : public Component {
public:
    int SortingOrder = 0;
};

/// Clips the graphics below its object (not its own) to the object's rectangle.
class Mask : public Component {};
