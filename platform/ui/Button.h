#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handler.h"

class ComponentRegistry;
class Graphic;

/// A pressable area: the graphics of its object and below take the presses. It shows the
/// pressed state by tinting its target graphic, and calls OnClick when a press is released over
/// it.
class Button : public Component {
public:
    Handler OnClick;
    bool Interactable = true;
    /// Multiplies the target graphic's colour while pressed.
    Color PressedColor{0.78f, 0.78f, 0.78f, 1};
    /// The graphic that shows the state; by default the one on the button's object.
    Graphic* TargetGraphic = nullptr;
    /// Keys that click the button, by their names ("Space", "Return", "Escape", "B", "Up").
    std::vector<std::string> Keys;

    bool AnswersKey(std::string_view key) const;

    void Awake() override;

    bool IsPressed() const { return m_pressed; }
    /// Called by the UI input: a pointer went down on the button, or came up (over it or not).
    void Press();
    void Release(bool over);

    static void Register(ComponentRegistry& registry);

private:
    void ShowPressed(bool pressed);

    bool m_pressed = false;
};
