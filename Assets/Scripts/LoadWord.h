#pragma once

#include <string>

#include "platform/scene/Component.h"

class ComponentRegistry;

/// Gives the label on its object the text table's text for its key when it starts ("|" in the
/// text is a line break). Without a table or the key, the label keeps its own text.
class LoadWord : public Component {
public:
    std::string keyWord;

    void Start() override;

    static void Register(ComponentRegistry& registry);
};
