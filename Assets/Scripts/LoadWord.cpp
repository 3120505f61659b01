/*
 * Looks the key up once, when the label starts, and writes the text over the label's own.
 * LanguageMar fills its table in Awake, so it has to wake before this runs.
 */
#include "Assets/Scripts/LoadWord.h"

#include <algorithm>

#include "Assets/Scripts/LanguageMar.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

void LoadWord::Start() {
    const LanguageMar* table = LanguageMar::Instance();
    std::optional<std::string> text = table ? table->GetTest(keyWord) : std::nullopt;
    if (!text) {
        Log::Error("LoadWord: no text for the key '" + keyWord + "' on '" +
                   GetGameObject().Name() + "'; the label keeps its own");
        return;
    }
    // The table holds one entry a line, so a text marks its own breaks with '|': "A|B" shows as
    // two lines. GetTest returns a copy, so the table keeps its bars.
    std::replace(text->begin(), text->end(), '|', '\n');
    if (Text* label = GetGameObject().GetComponent<Text>()) label->SetText(*text);
}

void LoadWord::Register(ComponentRegistry& registry) {
    registry.Register<LoadWord>("LoadWord").Field("keyWord", &LoadWord::keyWord);
}
