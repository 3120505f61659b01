#pragma once

/// A part of the engine that a scene holds and steps but does not know, because it lives in a
/// module above the scene (the physics world). The scene makes it on first use (Scene::System),
/// steps it after every FixedUpdate and deletes it after every object.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;

    /// One fixed step of `seconds`, after the FixedUpdates and before the step's destructions.
    virtual void Step(float seconds) = 0;
};
