#pragma once

#include <cstdint>

class Scene;

/// Drives a scene: fixed steps from an accumulator of real time, then one frame.
class GameLoop {
public:
    /// At most `maxStepsPerFrame` fixed steps run per frame, so that a slow frame cannot spiral;
    /// the time beyond them is dropped.
    explicit GameLoop(Scene& scene, int maxStepsPerFrame = 5);

    /// One frame after `seconds` of real time: the fixed steps that fit, then the frame tick.
    void Advance(double seconds);
    /// Headless: `steps` times one fixed step followed by one frame of exactly that length, so
    /// that a run depends on nothing but its seed and inputs.
    void RunSteps(uint64_t steps);
    /// Fraction of a fixed step elapsed since the last one, for drawing between two states.
    float Alpha() const;

private:
    Scene& m_scene;
    int m_maxSteps;
    double m_accumulator = 0;
};
