#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class AudioSource;
class ComponentRegistry;

/// A target on the board: a spin target ("Spin"), a coin box ("CoinBox") or a ghost ("NoSpin"),
/// told apart by its object's tag. It drifts left, bobbing, until a "Wall_LR" trigger removes it;
/// every ball that strikes it is consumed and queues what the target's kind gives.
class Cs_StartSpin : public Component {
public:
    /// Vertical move per fixed step; its sign flips every 6 fixed steps.
    float move_y = 1;
    /// Fixed steps left before the next flip of move_y.
    int32_t cnt = 5;
    /// The multiplier of a coin box.
    int32_t IsHitRate = 0;
    /// Plays the hit sounds.
    AudioSource* Sound_Audio = nullptr;
    /// Working copy of the world position.
    Vec3 Pos;

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(GameObject& other) override;
    void OnTriggerEnter2D(Collider2D& other) override;

    static void Register(ComponentRegistry& registry);

private:
    void scaleOK();
    void RotateOK();
    void PlayClip(std::string_view path);
};
