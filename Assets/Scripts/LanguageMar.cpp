#include "Assets/Scripts/LanguageMar.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/TextLookup.h"
#include "platform/device/Device.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"

std::optional<std::string> LanguageMar::GetTest(std::string_view key) const {
    auto it = dict.find(key);
    if (it == dict.end()) return std::nullopt;
    return it->second;
}

void LanguageMar::Awake() {
    instance = this;
    const SystemLanguage device = Device::Language();
    if (device == SystemLanguage::ChineseTraditional) language = SystemLanguage::ChineseTraditional;
    if (device == SystemLanguage::Chinese) language = SystemLanguage::Chinese;
    LoadLanguage();
    // The platform's own screens (the ads) read the same table.
    TextLookup::Install([this](std::string_view key) { return GetTest(key); });
}

void LanguageMar::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    TextLookup::Install({});
}

void LanguageMar::LoadLanguage() {
    const std::string name(EnumName(language));
    const std::optional<std::string> text =
        Resources::LoadText(GetScene().Settings().resourcesDir, name);
    if (!text) {
        Log::Warning("没有此语言的预编译");
        return;
    }
    // NOTE: a line that cannot be an entry (no colon, or only blanks) and a repeated key are
    // reported and skipped, so that one bad line costs that line only and never the entries
    // after it; a repeated key keeps its first text.
    size_t number = 0;
    for (size_t start = 0; start <= text->size(); ++number) {
        size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        const std::string_view line(text->data() + start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        const auto where = [&] { return name + " line " + std::to_string(number + 1); };
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos ||
            line.find_first_not_of(" \t\r") == std::string_view::npos) {
            Log::Warning(where() + " is not a key and a text ('" + std::string(line) +
                         "'); skipped");
            continue;
        }
        const std::string key(line.substr(0, colon));
        const std::string_view rest = line.substr(colon + 1);
        const std::string value(rest.substr(0, rest.find(':')));
        if (!dict.emplace(key, value).second) {
            Log::Warning(where() + " repeats the key '" + key + "' ('" + std::string(line) +
                         "'); the first one stays");
            continue;
        }
        Log::Info("Key:" + key + "Value:" + value);
    }
}

void LanguageMar::Register(ComponentRegistry& registry) {
    registry.Register<LanguageMar>("LanguageMar").Field("language", &LanguageMar::language);
}
