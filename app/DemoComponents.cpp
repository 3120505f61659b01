/*
 * Runs a small pegboard: pegs are laid out once from a template, balls are dropped onto them at a
 * steady pace, and a struck peg pulses. The dropper and the balls share one static count, raised
 * as a ball awakes and lowered as it is destroyed, so a ball that reaches the bottom sensor makes
 * room for another.
 */
#include "app/DemoComponents.h"

#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"

void DemoPegs::Start() {
    for (int row = 0; row < Rows; ++row) {
        // With the default spacing of 56, row 1 starts at -252 + 28 = -224.
        const float shift = row % 2 ? Spacing.x / 2 : 0;
        for (int column = 0; column < Columns; ++column) {
            GameObject* peg = GetScene().Instantiate(Template, &GetGameObject());
            if (!peg) return;
            peg->SetLocalPosition({Origin.x + shift + Spacing.x * static_cast<float>(column),
                                   Origin.y - Spacing.y * static_cast<float>(row), 0});
        }
    }
}

void DemoDropper::FixedUpdate() {
    // The wait goes on falling while the board is full, so a ball follows on the first step with
    // room. Otherwise an Interval of 25 puts 25 steps between two balls.
    if (--m_wait > 0 || DemoBall::Count >= MaxBalls) return;
    m_wait = Interval;
    const int half = static_cast<int>(HalfWidth);
    GameObject* ball = GetScene().Instantiate(Template);
    if (!ball) return;
    const Vec3 at = GetGameObject().Position();
    ball->SetPosition({at.x + static_cast<float>(Random::Range(-half, half + 1)), at.y, 0});
}

void DemoBall::Awake() {
    ++Count;
}

void DemoBall::OnDestroy() {
    --Count;
}

void DemoBall::OnTriggerEnter2D(Collider2D& other) {
    if (other.GetGameObject().CompareTag("Wall")) GetScene().Destroy(GetGameObject());
}

void DemoPeg::OnCollisionEnter2D(GameObject& other) {
    if (!other.CompareTag("Ball")) return;
    GameObject& self = GetGameObject();
    // The way back starts only once the swell has ended: 0.1 s up to 1.4, then 0.25 s down to 1.
    Tweens::ScaleTo(self, {1.4f, 1.4f, 1}, 0.1f).SetEase(Ease::OutBounce).OnComplete([&self] {
        Tweens::ScaleTo(self, {1, 1, 1}, 0.25f).SetEase(Ease::OutBounce);
    });
}

void RegisterDemoComponents(ComponentRegistry& registry) {
    registry.Register<DemoPegs>("DemoPegs")
        .Field("Template", &DemoPegs::Template)
        .Field("Rows", &DemoPegs::Rows)
        .Field("Columns", &DemoPegs::Columns)
        .Field("Spacing", &DemoPegs::Spacing)
        .Field("Origin", &DemoPegs::Origin);
    registry.Register<DemoDropper>("DemoDropper")
        .Field("Template", &DemoDropper::Template)
        .Field("Interval", &DemoDropper::Interval)
        .Field("MaxBalls", &DemoDropper::MaxBalls)
        .Field("HalfWidth", &DemoDropper::HalfWidth);
    registry.Register<DemoBall>("DemoBall");
    registry.Register<DemoPeg>("DemoPeg");
}
