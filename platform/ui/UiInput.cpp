/*
 * Finds the button meant by a pointer position or a key by walking the draw list from its end, so
 * that the graphic drawn last decides. PointerDown keeps the button it presses, and PointerUp
 * releases it, telling it whether the pointer is still over it. KeyDown presses and releases in
 * one call, after asking ButtonAt whether a pointer at the same place would reach that button.
 */
#include "platform/ui/UiInput.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawList.h"

Button* UiInput::ButtonAt(Vec2 point) const {
    const DrawList list = DrawList::Collect(m_scene, 1);
    for (auto it = list.items.rbegin(); it != list.items.rend(); ++it) {
        Graphic& graphic = *it->graphic;
        if (!graphic.RaycastTarget) continue;
        if (it->clipped && !it->clip.Contains(point)) continue;
        if (!graphic.LocalRect().Contains(it->toScreen.Inverse().Apply(point))) continue;
        for (GameObject* o = &graphic.GetGameObject(); o; o = o->Parent())
            if (auto* button = o->GetComponent<Button>()) return button;
        // The first graphic hit ends the search even without a button, so it blocks the buttons
        // drawn beneath it.
        return nullptr;
    }
    return nullptr;
}

void UiInput::PointerDown(Vec2 point) {
    m_pressed = ButtonAt(point);
    if (!m_pressed) return;
    // Lets PointerUp notice a button that has gone before it follows the pointer.
    m_pressedLife = m_pressed->Lifetime();
    m_pressed->Press();
}

void UiInput::PointerUp(Vec2 point) {
    Button* pressed = m_pressed;
    m_pressed = nullptr;
    // The button may have gone while the pointer was down.
    if (!pressed || m_pressedLife.expired() || pressed->GetGameObject().IsDestroyed()) return;
    pressed->Release(ButtonAt(point) == pressed && pressed->GetGameObject().ActiveInHierarchy());
}

bool UiInput::KeyDown(std::string_view key) {
    const DrawList list = DrawList::Collect(m_scene, 1);
    for (auto it = list.items.rbegin(); it != list.items.rend(); ++it) {
        Graphic& graphic = *it->graphic;
        if (!graphic.RaycastTarget) continue;
        Button* button = graphic.GetGameObject().GetComponent<Button>();
        if (!button || !button->Interactable || !button->AnswersKey(key)) continue;
        const Rect r = graphic.LocalRect();
        if (ButtonAt(it->toScreen.Apply({r.x + r.w / 2, r.y + r.h / 2})) != button) continue;
        button->Press();
        button->Release(true);
        return true;
    }
    return false;
}
