#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"

class Text;

/// What the player sees of a simulated network's full-screen ad: while one shows, a veil over
/// everything with a card of the seconds left, and a button that ends the ad whenever the
/// network lets the player. A network's overlay says how its panel is named and labelled and asks
/// its network. Put one on the object of the ad machinery; it builds its panel below that object,
/// with the pictures of an AdOverlayLook there, and its labels in the game's texts (TextLookup)
/// of the moment each ad starts.
class AdOverlay : public Component {
public:
    void Awake() override;
    void Update() override;

protected:
    /// A label's text: its key in the game's text table, and the text without one.
    struct Words {
        const char* key;
        const char* otherwise;
    };
    struct Look {
        const char* panel;   // the name of the panel's object
        const char* button;  // the name of the button's object
        Words label;
        std::vector<std::string> keys;  // that press the button
    };
    explicit AdOverlay(Look look) : m_look(std::move(look)) {}

    virtual bool Showing() const = 0;
    virtual double SecondsLeft() const = 0;
    /// Whether the button may end the ad now.
    virtual bool CanEnd() const = 0;
    /// The player pressed the button.
    virtual void End() = 0;

    GameObject& Panel() { return *m_panel; }

private:
    void ShowWords();

    Look m_look;
    GameObject* m_panel = nullptr;
    Text* m_title = nullptr;
    Text* m_countdown = nullptr;
    Text* m_caption = nullptr;
    Text* m_buttonLabel = nullptr;
    GameObject* m_button = nullptr;
};
