/*
 * Keeps 64-bit numbers as decimal text in the settings store and reads them back strictly, falling
 * back to 0 with an error in the log.
 */
#include "Assets/Plugins/MyTools.h"

#include <charconv>

#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"

int64_t MyTools::GetLong(std::string_view key) {
    SettingsStore& store = SettingsStore::Current();
    if (!store.HasKey(key)) {
        Log::Error("GetLong: no stored value under '" + std::string(key) + "'; using 0");
        return 0;
    }
    const std::string text = store.GetString(key);
    int64_t value = 0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    // Parsing stops at the first character that is not a digit, so "12a" yields 12 with no error;
    // comparing `end` with `last` rejects it. A number beyond 64 bits is caught by `error`
    // instead.
    if (!text.empty() && error == std::errc() && end == last) return value;
    Log::Error("GetLong: the value under '" + std::string(key) + "' is not a whole number (" +
               store.Describe(key) + "); using 0");
    return 0;
}

void MyTools::SetLong(std::string_view key, int64_t value) {
    SettingsStore::Current().SetString(key, std::to_string(value));
}

std::string MyTools::ChangeTimeData(int64_t seconds, std::string_view format) {
    return DateTime::FormatLocal(seconds, format);
}
