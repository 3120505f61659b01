#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "platform/scene/FieldCodec.h"

/// The languages a device can be set to; text resources are named after these names.
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown,
};

template <>
struct EnumNames<SystemLanguage> {
    using L = SystemLanguage;
    static constexpr std::pair<L, std::string_view> kNames[] = {
        {L::Afrikaans, "Afrikaans"},
        {L::Arabic, "Arabic"},
        {L::Basque, "Basque"},
        {L::Belarusian, "Belarusian"},
        {L::Bulgarian, "Bulgarian"},
        {L::Catalan, "Catalan"},
        {L::Chinese, "Chinese"},
        {L::Czech, "Czech"},
        {L::Danish, "Danish"},
        {L::Dutch, "Dutch"},
        {L::English, "English"},
        {L::Estonian, "Estonian"},
        {L::Faroese, "Faroese"},
        {L::Finnish, "Finnish"},
        {L::French, "French"},
        {L::German, "German"},
        {L::Greek, "Greek"},
        {L::Hebrew, "Hebrew"},
        {L::Hungarian, "Hungarian"},
        {L::Icelandic, "Icelandic"},
        {L::Indonesian, "Indonesian"},
        {L::Italian, "Italian"},
        {L::Japanese, "Japanese"},
        {L::Korean, "Korean"},
        {L::Latvian, "Latvian"},
        {L::Lithuanian, "Lithuanian"},
        {L::Norwegian, "Norwegian"},
        {L::Polish, "Polish"},
        {L::Portuguese, "Portuguese"},
        {L::Romanian, "Romanian"},
        {L::Russian, "Russian"},
        {L::SerboCroatian, "SerboCroatian"},
        {L::Slovak, "Slovak"},
        {L::Slovenian, "Slovenian"},
        {L::Spanish, "Spanish"},
        {L::Swedish, "Swedish"},
        {L::Thai, "Thai"},
        {L::Turkish, "Turkish"},
        {L::Ukrainian, "Ukrainian"},
        {L::Vietnamese, "Vietnamese"},
        {L::ChineseSimplified, "ChineseSimplified"},
        {L::ChineseTraditional, "ChineseTraditional"},
        {L::Unknown, "Unknown"},
    };
};

/// The language of a locale such as "zh_TW", "zh-Hant-HK", "en-US" or "pt": Chinese is told
/// apart by script (Hant, Hans) or else by region (TW, HK, MO traditional; CN, SG simplified);
/// plain "zh" is Chinese.
SystemLanguage LanguageOfLocale(std::string_view locale);

/// The language named as in the enumeration ("ChineseTraditional"), or none.
std::optional<SystemLanguage> LanguageNamed(std::string_view name);
