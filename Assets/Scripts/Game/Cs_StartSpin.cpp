/*
 * Moves a board target and turns each ball that hits it into queued work. The strike pays nothing
 * itself: it puts the ball's bet into the Quor_Data queues, which the table controller empties in
 * its own fixed step. The object's tag picks the branch, while the ball's removal and the bounce
 * are common to all three kinds.
 */
#include "Assets/Scripts/Game/Cs_StartSpin.h"

#include <string>

#include "Assets/Scripts/Game/Cs_Ball.h"
#include "Assets/Scripts/Game/Quor_Data.h"
#include "Assets/Scripts/Game/TableLedger.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"

namespace {

constexpr float kDriftX = 2;
constexpr float kTweenSeconds = 0.25f;
constexpr Vec3 kUnitScale{1, 1, 1};

}  // namespace

void Cs_StartSpin::Awake() {
    // Made here rather than on start: a target placed during a fixed step can be struck in that
    // step's physics, before its first Start.
    Sound_Audio = &GetGameObject().AddComponent<AudioSource>();
    Sound_Audio->RolloffMode = AudioSource::Rolloff::Linear;
    Sound_Audio->Volume = 0.3f;
}

void Cs_StartSpin::FixedUpdate() {
    GameObject& self = GetGameObject();
    Pos = self.Position();
    Pos.x -= kDriftX;
    Pos.y += move_y;
    self.SetPosition(Pos);
    // Counting from 5, the value falls below zero on the sixth step, so the bob goes six steps one
    // way and six back.
    if (--cnt < 0) {
        cnt = 5;
        move_y = -move_y;
    }
}

void Cs_StartSpin::OnCollisionEnter2D(GameObject& other) {
    if (!other.CompareTag("Ball")) return;
    const Cs_Ball* ball = other.GetComponent<Cs_Ball>();
    if (!ball) return;
    GameObject& self = GetGameObject();
    if (self.CompareTag("NoSpin")) {
        if (Camera* camera = Camera::Main(GetScene()))
            Tweens::ShakePosition(camera->GetGameObject(), {0, 30, 0}, 0.8f).SetDelay(0.5f);
        PlayClip("Quorvale/Audio/Ghost");
        ++TableLedger::GhostStrikes;
    }
    if (self.CompareTag("Spin")) {
        Tweens::RotateFromZ(self, 90, kTweenSeconds).SetEase(Ease::InExpo).OnComplete([this] {
            RotateOK();
        });
        // The bet and the count go up together: GoToSpin takes the front bet and lowers the count
        // by one for each spin played.
        Quor_Data::SpinArr.push_back(ball->bet);
        ++Quor_Data::NeedSpin_Cnt;
        ++TableLedger::SpinsQueued;
        PlayClip("Quorvale/Audio/d9");
    }
    if (self.CompareTag("CoinBox")) {
        // PayCoinBox later pays rate times bet, so a multiplier of 5 struck by a ball with bet 20
        // gives 100.
        Quor_Data::MyCoinBoxWin.push_back({.rate = IsHitRate, .bet = ball->bet});
        ++TableLedger::CoinBoxStrikes[IsHitRate];
        PlayClip("Quorvale/Audio/win77");
    }
    // The ball goes only after its bet has been copied into a queue.
    GetScene().Destroy(other);
    // Swells to 1.5, then scaleOK brings the target back to unit scale.
    Tweens::ScaleTo(self, {1.5f, 1.5f, 1.5f}, kTweenSeconds)
        .SetEase(Ease::OutBounce)
        .OnComplete([this] { scaleOK(); });
}

void Cs_StartSpin::OnTriggerEnter2D(Collider2D& other) {
    if (other.CompareTag("Wall_LR")) GetScene().Destroy(GetGameObject());
}

void Cs_StartSpin::scaleOK() {
    Tweens::ScaleTo(GetGameObject(), kUnitScale, kTweenSeconds).SetEase(Ease::OutBounce);
}

void Cs_StartSpin::RotateOK() {
    Tweens::RotateFromZ(GetGameObject(), 0, kTweenSeconds).SetEase(Ease::InExpo);
}

void Cs_StartSpin::PlayClip(std::string_view path) {
    Sound_Audio->Clip = AudioClip::Load(GetScene(), path);
    Sound_Audio->Play();
}

void Cs_StartSpin::Register(ComponentRegistry& registry) {
    registry.Register<Cs_StartSpin>("Cs_StartSpin")
        .Field("move_y", &Cs_StartSpin::move_y)
        .Field("cnt", &Cs_StartSpin::cnt)
        .Field("IsHitRate", &Cs_StartSpin::IsHitRate);
}
