/*
 * Turns pointer presses into clicks: Press marks the button as held and tints its graphic, and
 * Release undoes both and calls OnClick if the pointer is still over it.
 */
#include "platform/ui/Button.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"

void Button::Awake() {
    if (!TargetGraphic) TargetGraphic = GetGameObject().GetComponent<Graphic>();
}

void Button::Press() {
    if (!Interactable) return;
    ShowPressed(true);
}

void Button::Release(bool over) {
    // A release without an accepted press, such as one begun while not interactable, does nothing.
    if (!m_pressed) return;
    // Cleared before the click test, so the tint also goes when the pointer left or the button was
    // disabled while held.
    ShowPressed(false);
    if (over && Interactable) OnClick();
}

bool Button::AnswersKey(std::string_view key) const {
    for (const std::string& k : Keys)
        if (k == key) return true;
    return false;
}

void Button::ShowPressed(bool pressed) {
    m_pressed = pressed;
    if (TargetGraphic) TargetGraphic->SetTint(pressed ? PressedColor : Color{});
}

void Button::Register(ComponentRegistry& registry) {
    registry.Register<Button>("Button")
        .Field("OnClick", &Button::OnClick)
        .Field("Interactable", &Button::Interactable)
        .Field("Keys", &Button::Keys)
        .Field("PressedColor", &Button::PressedColor)
        .Field("TargetGraphic", &Button::TargetGraphic);
}
