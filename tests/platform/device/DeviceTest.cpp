/*
 * Checks how locales map to languages, which addresses count as web addresses, and what the device
 * layer records when asked to change sleep, full screen or resolution. Device keeps its state for
 * the whole process, so tests that override the language or switch full screen reset these before
 * they end.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/device/Device.h"
#include "support/LogCapture.h"

namespace {

TEST(LanguageTest, LocalesMapToTheLanguageNames) {
    // Either separator works, and letter case and an encoding suffix do not matter. For Chinese a
    // script tag outranks the region: zh-Hans-HK is Simplified although zh-HK is Traditional. With
    // neither script nor region the result is plain Chinese, and "C" or an empty locale is
    // Unknown.
    struct Case {
        const char* locale;
        SystemLanguage expected;
    } cases[] = {
        {"zh_TW", SystemLanguage::ChineseTraditional},
        {"zh-HK", SystemLanguage::ChineseTraditional},
        {"zh_MO.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"zh-Hant-CN", SystemLanguage::ChineseTraditional},  // the script decides
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh-SG", SystemLanguage::ChineseSimplified},
        {"zh-Hans-HK", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::Chinese},
        {"ZH", SystemLanguage::Chinese},
        {"en_US.UTF-8", SystemLanguage::English},
        {"en", SystemLanguage::English},
        {"ja_JP", SystemLanguage::Japanese},
        {"pt-BR", SystemLanguage::Portuguese},
        {"nb_NO", SystemLanguage::Norwegian},
        {"C", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(LanguageOfLocale(c.locale), c.expected) << EnumName(LanguageOfLocale(c.locale));
    }
}

TEST(LanguageTest, NamesAreTheResourceNamesAndTheOverrideWins) {
    EXPECT_EQ(EnumName(SystemLanguage::ChineseTraditional), "ChineseTraditional");
    EXPECT_EQ(LanguageNamed("ChineseSimplified"), SystemLanguage::ChineseSimplified);
    // Names must match exactly, case included; a failed lookup gives no value rather than Unknown.
    EXPECT_EQ(LanguageNamed("english"), std::nullopt);
    Device::OverrideLanguage(SystemLanguage::Chinese);
    EXPECT_EQ(Device::Language(), SystemLanguage::Chinese);
    // Lifts the override, which would otherwise still hold in later tests of the same process.
    Device::OverrideLanguage(std::nullopt);
}

TEST(DeviceTest, OnlyHttpAndHttpsAddressesAreWebAddresses) {
    struct Case {
        const char* url;
        bool web;
    } cases[] = {
        {"https://example.com/privacy", true},  {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM", true},          {"https://", false},
        {"https:///etc/passwd", false},         {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},         {"ftp://example.com", false},
        {"market://details?id=x", false},       {"example.com", false},
        {"https://example.com/a b", false},     {"https://example.com/\n--x", false},
        {"https://example.com/;rm -rf", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Device::IsWebAddress(c.url), c.web);
    }
}

TEST(DeviceTest, OpeningAnythingElseIsRefusedAndLogged) {
    LogCapture log;
    EXPECT_FALSE(Device::OpenURL("file:///etc/passwd"));
    EXPECT_NE(log.Text(Log::Level::Error).find("only http and https"), std::string::npos);
}

TEST(DeviceTest, NeverSleepQuitAndTheHeadlessDisplayRecordWhatWasAsked) {
    Device::SetSleepTimeout(Device::kNeverSleep);
    EXPECT_TRUE(Device::SleepDisabled());
    // Any ordinary timeout must lift the earlier request never to sleep.
    Device::SetSleepTimeout(30);
    EXPECT_FALSE(Device::SleepDisabled());
    Device::SetFullScreen(true);
    EXPECT_TRUE(Device::IsFullScreen());
    Device::SetFullScreen(false);
    EXPECT_FALSE(Device::IsFullScreen());
    // Nothing in these tests asks to quit, so the flag must still be unset.
    EXPECT_FALSE(Device::QuitRequested());
}

TEST(DeviceTest, AResolutionRequestLeavesFullScreenToThePlayer) {
    const struct {
        bool playerFullScreen;
        // All four combinations are tried, so a request that switched the mode in either direction
        // would show.
        bool requested;
    } cases[] = {{false, true}, {false, false}, {true, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.playerFullScreen) + " " + std::to_string(c.requested));
        Device::SetFullScreen(c.playerFullScreen);
        // The size is taken over but the full-screen argument is not: a windowed player with a
        // request for true stays windowed at 720 by 1280.
        Device::SetResolution(720, 1280, c.requested);
        EXPECT_EQ(Device::IsFullScreen(), c.playerFullScreen);
        EXPECT_EQ(Device::ScreenWidth(), 720) << "the request is recorded";
        EXPECT_EQ(Device::ScreenHeight(), 1280);
    }
    Device::SetFullScreen(false);
    Device::SetResolution(640, 960, false);
}

}  // namespace
