/*
 * Flattens the scene tree into one list of graphics in drawing order. Collect finds the main
 * camera, derives the view from its blended position, and walks the tree from each root, passing
 * world map, canvas state and clip down by value. The entries are then sorted and stripped of
 * their sort keys. Objects and camera are blended with the same alpha, so they move in step
 * between fixed steps.
 */
#include "platform/ui/DrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"

namespace {

GameObject::Pose Blend(const GameObject& object, float alpha) {
    const GameObject::Pose now = object.LocalPose();
    if (alpha >= 1) return now;
    const GameObject::Pose before = object.PreviousLocalPose();
    // Each part is blended linearly: a rotation of 10 before and 20 now gives 12.5 at alpha 0.25.
    return {before.position + (now.position - before.position) * alpha,
            before.scale + (now.scale - before.scale) * alpha,
            before.rotationZ + (now.rotationZ - before.rotationZ) * alpha};
}

Affine WorldOf(const GameObject& object, float alpha) {
    const Affine local = Affine::Of(Blend(object, alpha));
    // The right-hand map applies first, so a point goes through the object's own pose and then
    // through those of its parents up to the root.
    return object.Parent() ? WorldOf(*object.Parent(), alpha) * local : local;
}

// The upright box around the mapped corners. A turned rectangle gets a larger one: a 2 by 2 square
// at 45 degrees gives about 2.83 by 2.83.
Rect Bounds(const Affine& m, const Rect& r) {
    const Vec2 corners[] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}),
                            m.Apply({r.x, r.y + r.h}), m.Apply({r.x + r.w, r.y + r.h})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (Vec2 p : corners) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that don't overlap give a zero width or height, never a negative one.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct Collector {
    float alpha;
    Affine view;
    struct Keyed {
        DrawItem item;
        bool screen;
        int order;
    };
    std::vector<Keyed> out;

    struct Context {
        Affine world;
        bool screen = false;
        int canvasOrder = 0;
        bool clipped = false;
        Rect clip;
    };

    // The context is a copy, so what an object sets reaches its children but not its siblings. An
    // inactive or destroyed object hides its whole subtree.
    void Visit(const GameObject& object, Context context) {
        if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
        context.world = context.world * Affine::Of(Blend(object, alpha));
        if (const auto* canvas = object.GetComponent<Canvas>()) {
            // From here down the view is left out, and the graphics sort by the canvas's order,
            // not their own. A nested canvas replaces the order for its own subtree.
            context.screen = true;
            context.canvasOrder = canvas->SortingOrder;
        }
        const Affine toScreen = context.screen ? context.world : view * context.world;
        Graphic* graphic = object.GetComponent<Graphic>();
        if (graphic) {
            // Added before this object's mask is looked at, so its own graphic is clipped only by
            // masks above it.
            out.push_back({{graphic, toScreen, context.clipped, context.clip},
                           context.screen,
                           context.screen ? context.canvasOrder : graphic->SortingOrder});
        }
        if (object.GetComponent<Mask>()) {
            const auto* rect = object.GetComponent<RectTransform>();
            const Rect local = rect ? rect->LocalRect() : graphic ? graphic->LocalRect() : Rect{};
            const Rect bounds = Bounds(toScreen, local);
            // Nested masks can only narrow the clip, as each intersects with the one it inherits.
            context.clip = context.clipped ? Intersect(context.clip, bounds) : bounds;
            context.clipped = true;
        }
        for (const GameObject* child : object.Children()) Visit(*child, context);
    }
};

}  // namespace

Affine Affine::Of(const GameObject::Pose& pose) {
    const float r = pose.rotationZ * kDegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    // Scales, then turns, then moves. With scale (2, 1) and 90 degrees, (1, 0) lands on (0, 2)
    // before the move.
    return {cs * pose.scale.x, sn * pose.scale.x, -sn * pose.scale.y,
            cs * pose.scale.y, pose.position.x,   pose.position.y};
}

Affine Affine::Inverse() const {
    const float det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The move is undone through the inverse's linear part: for scale 2 and tx 10, x becomes 0.5 x
    // - 5, which takes 12 back to 1.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

DrawList DrawList::Collect(const Scene& scene, float alpha) {
    DrawList list;
    list.camera = Camera::Main(scene);
    Collector collector{alpha, {}, {}};
    if (list.camera) {
        const Vec2 eye = WorldOf(list.camera->GetGameObject(), alpha).Apply({0, 0});
        // Only the camera's position counts, not its turn or scale. Without a camera the view
        // stays the identity.
        collector.view = {1, 0, 0, 1, -eye.x, -eye.y};
    }
    for (const GameObject* root : scene.Roots()) collector.Visit(*root, {});
    // World graphics come before screen ones whatever their orders. The sort must be stable: equal
    // orders keep the visiting order, parents before children.
    std::stable_sort(collector.out.begin(), collector.out.end(),
                     [](const Collector::Keyed& x, const Collector::Keyed& y) {
                         if (x.screen != y.screen) return y.screen;
                         return x.order < y.order;
                     });
    list.items.reserve(collector.out.size());
    for (const auto& keyed : collector.out) list.items.push_back(keyed.item);
    return list;
}
