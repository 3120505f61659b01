#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/device/Language.h"
#include "platform/scene/Component.h"

class ComponentRegistry;

/// The text table of the fixed labels: made when this component wakes, from the text resource
/// of the device language ("Chinese" and "ChineseTraditional") or else of the `language`
/// setting. Put one in the start-up scene, before any localised label starts.
class LanguageMar : public Component {
public:
    /// The language whose table is loaded, for a device that speaks neither Chinese.
    SystemLanguage language = SystemLanguage::English;
    /// Key → text.
    std::map<std::string, std::string, std::less<>> dict;

    /// The instance made last; null when there is none.
    static LanguageMar* Instance() { return instance; }
    /// The table's text for the key; none when the table has no such key.
    std::optional<std::string> GetTest(std::string_view key) const;

    void Awake() override;
    void OnDestroy() override;

    static void Register(ComponentRegistry& registry);

private:
    void LoadLanguage();

    static inline LanguageMar* instance = nullptr;
};
