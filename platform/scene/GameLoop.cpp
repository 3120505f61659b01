/*
 * Converts real frame time into fixed ticks followed by one frame tick, carrying the unspent
 * remainder between calls. Advance updates that remainder and Alpha reads it, while RunSteps
 * leaves it alone.
 */
#include "platform/scene/GameLoop.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Scene.h"

GameLoop::GameLoop(Scene& scene, int maxStepsPerFrame)
    : m_scene(scene), m_maxSteps(maxStepsPerFrame) {}

void GameLoop::Advance(double seconds) {
    const double step = m_scene.FixedStep();
    m_accumulator += seconds;
    // Whole steps are counted, not subtracted one by one, so rounding cannot lose one.
    int64_t steps = static_cast<int64_t>(std::floor(m_accumulator / step));
    if (steps > m_maxSteps) {
        steps = m_maxSteps;
        m_accumulator = steps * step;
    }
    // With a step of 0.02, an accumulated 0.05 gives 2 steps and leaves 0.01, so Alpha is 0.5; a
    // capped frame leaves 0.
    m_accumulator = std::max(0.0, m_accumulator - steps * step);
    for (int64_t i = 0; i < steps; ++i) m_scene.FixedTick();
    m_scene.FrameTick(static_cast<float>(seconds), static_cast<float>(m_accumulator));
}

void GameLoop::RunSteps(uint64_t steps) {
    for (uint64_t i = 0; i < steps; ++i) {
        m_scene.FixedTick();
        m_scene.FrameTick(m_scene.FixedStep(), 0);
    }
}

float GameLoop::Alpha() const { return static_cast<float>(m_accumulator / m_scene.FixedStep()); }
