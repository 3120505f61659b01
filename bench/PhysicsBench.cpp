// Fixed-step throughput of 30 balls falling through 100 pegs: the engine's fixed tick (lifecycle,
// transform sync, contact delivery) against the same Box2D world stepped bare.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/physics/BareBox2DBoard.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"

namespace {

constexpr int kBalls = 30, kPegRows = 10, kPegColumns = 10;
constexpr float kTop = 400, kBottom = -450;

Vec2 PegAt(int row, int column) {
    return {-252 + 56.0f * column + (row % 2 ? 28.0f : 0.0f), 250 - 50.0f * row};
}
Vec2 BallStart(int i) {
    return {-240 + 16.5f * i, kTop - 3.0f * (i % 7)};
}

/// Puts a ball that has fallen through back at the top, as the launcher keeps the board fed.
class Recycle : public Component {
public:
    int index = 0;
    void FixedUpdate() override {
        if (GetGameObject().Position().y >= kBottom) return;
        const Vec2 start = BallStart(index);
        GetGameObject().SetPosition({start.x, start.y, 0});
    }
};

void BM_EngineFixedStep(benchmark::State& state) {
    ComponentRegistry registry;
    Scene scene(registry, SceneSettings{});
    for (int r = 0; r < kPegRows; ++r) {
        for (int c = 0; c < kPegColumns; ++c) {
            GameObject& peg = scene.CreateObject("Peg");
            const Vec2 p = PegAt(r, c);
            peg.SetLocalPosition({p.x, p.y, 0});
            auto& collider = peg.AddComponent<CircleCollider2D>();
            collider.Radius = 6;
        }
    }
    for (int i = 0; i < kBalls; ++i) {
        GameObject& ball = scene.CreateObject("Ball");
        const Vec2 p = BallStart(i);
        ball.SetLocalPosition({p.x, p.y, 0});
        ball.AddComponent<Rigidbody2D>();
        auto& collider = ball.AddComponent<CircleCollider2D>();
        collider.Radius = 12;
        collider.Restitution = 0.5f;
        ball.AddComponent<Recycle>().index = i;
    }
    for (auto _ : state) scene.FixedTick();
    state.counters["steps/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EngineFixedStep)->MinTime(2);

void BM_BareBox2DStep(benchmark::State& state) {
    std::vector<Vec2> pegs, balls;
    for (int r = 0; r < kPegRows; ++r)
        for (int c = 0; c < kPegColumns; ++c) pegs.push_back(PegAt(r, c));
    for (int i = 0; i < kBalls; ++i) balls.push_back(BallStart(i));
    BareBox2DBoard board(pegs, 6, balls, 12, 0.5f, kBottom);
    for (auto _ : state) board.Step();
    state.counters["steps/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareBox2DStep)->MinTime(2);

}  // namespace
