/*
 * Searches the scene depth first for a camera, taking an object before its children and the roots
 * in their order.
 */
#include "platform/render/Camera.h"

#include "platform/scene/Scene.h"

namespace {

Camera* FindCamera(const GameObject& object) {
    // An inactive or destroyed object hides its whole subtree.
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return nullptr;
    if (auto* camera = object.GetComponent<Camera>()) return camera;
    for (const GameObject* child : object.Children())
        if (Camera* found = FindCamera(*child)) return found;
    return nullptr;
}

}  // namespace

Camera* Camera::Main(const Scene& scene) {
    for (const GameObject* root : scene.Roots())
        if (Camera* found = FindCamera(*root)) return found;
    return nullptr;
}
