#pragma once

#include <memory>
#include <string_view>

#include "platform/core/Math.h"

class Button;
class Scene;

/// Turns pointer presses (mouse or touch) into button presses. Points are in screen units:
/// origin at the centre of the 640 × 960 screen, y upwards. The topmost graphic under the point
/// that takes presses decides: its object's button, or the nearest one above it, is pressed.
class UiInput {
public:
    explicit UiInput(Scene& scene) : m_scene(scene) {}

    void PointerDown(Vec2 point);
    /// Clicks the pressed button when the pointer comes up over it again.
    void PointerUp(Vec2 point);
    /// Clicks the topmost shown button that answers the key, if a click on its centre would
    /// reach it (so nothing covers it, such as an open message box). True when one was clicked.
    bool KeyDown(std::string_view key);

private:
    Button* ButtonAt(Vec2 point) const;

    Scene& m_scene;
    Button* m_pressed = nullptr;
    std::weak_ptr<void> m_pressedLife;
};
