/*
 * Turns a locale string into a SystemLanguage, and an enumerator's name back into its value. A
 * locale is cut before its encoding or variant and split into lower-case parts; the first part
 * picks the language from a constant table, except that Chinese is settled earlier from the later
 * parts. Nothing here keeps state, and unrecognised input is no error: it gives Unknown or none.
 */
#include "platform/device/Language.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

// `iso` must be in lower case, because the lookup compares it with a lowered part as it stands.
// Several codes may share one language, as "he" and "iw" do.
struct Code {
    std::string_view iso;
    SystemLanguage language;
};

// ISO 639-1 codes (and the older ones some systems still send).
constexpr Code kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
};

std::string Lower(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold;
    // hence the cast to unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

SystemLanguage LanguageOfLocale(std::string_view locale) {
    // "zh_TW.UTF-8@variant": the encoding and variant say nothing about the language.
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::vector<std::string> parts;
    size_t start = 0;
    // With <= an empty locale still yields one empty part, so front() below is valid. "zh_TW" is
    // cut at 2 into "zh", then from 3 to the end into "tw".
    while (start <= locale.size()) {
        const size_t end = locale.find_first_of("-_", start);
        parts.push_back(
            Lower(locale.substr(start, end == std::string_view::npos ? end : end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    const std::string& language = parts.front();
    if (language == "zh") {
        // Scripts are sought in all parts before any region counts: "zh-HK-Hans" is simplified,
        // though HK alone would mean traditional.
        for (size_t i = 1; i < parts.size(); ++i) {
            if (parts[i] == "hant") return SystemLanguage::ChineseTraditional;
            if (parts[i] == "hans") return SystemLanguage::ChineseSimplified;
        }
        for (size_t i = 1; i < parts.size(); ++i) {
            if (parts[i] == "tw" || parts[i] == "hk" || parts[i] == "mo")
                return SystemLanguage::ChineseTraditional;
            if (parts[i] == "cn" || parts[i] == "sg") return SystemLanguage::ChineseSimplified;
        }
        return SystemLanguage::Chinese;
    }
    // The whole first part must match, so a three-letter code such as "fil" ends as Unknown.
    for (const Code& code : kCodes)
        if (code.iso == language) return code.language;
    return SystemLanguage::Unknown;
}

// The match is exact, case included: "english" gives none. "Unknown" is in the table too, so it
// gives that value rather than none.
std::optional<SystemLanguage> LanguageNamed(std::string_view name) {
    for (const auto& [value, text] : EnumNames<SystemLanguage>::kNames)
        if (text == name) return value;
    return std::nullopt;
}
