#include "Assets/Scripts/LanguageMar.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Assets/Scripts/GameComponents.h"
#include "platform/device/Device.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using Table = std::map<std::string, std::string, std::less<>>;

/// A scene over a resources folder of the test's own: a text table (LanguageMar with the
/// `language` setting) and a label localised by key, both from templates written here.
class LanguageMarTest : public ::testing::Test {
protected:
    LanguageMarTest() { RegisterGameComponents(registry); }
    ~LanguageMarTest() override { Device::OverrideLanguage(std::nullopt); }

    /// Makes the table as the start-up scene would, with the device speaking `device`.
    const LanguageMar& MakeTable(SystemLanguage device, const char* setting = "English") {
        Device::OverrideLanguage(device);
        // Templates are read once a scene: one file a setting.
        const std::string name = std::string("Texts") + setting;
        dir.Write(name + ".json", R"({"name": "Texts", "components": [)"
                                  R"({"type": "LanguageMar", "language": ")" +
                                      std::string(setting) + R"("}]})");
        GameObject* made = scene.Instantiate(name);
        EXPECT_NE(made, nullptr) << log.Text(Log::Level::Error);
        return *made->GetComponent<LanguageMar>();
    }
    /// A label with its own text and a key; its text once it has started.
    std::string Label(const std::string& key) {
        dir.Write("Label" + key + ".json", R"({"name": "Label", "components": [)"
                                           R"({"type": "Text", "Text": "own text"},)"
                                           R"({"type": "LoadWord", "keyWord": ")" +
                                               key + R"("}]})");
        GameObject* label = scene.Instantiate("Label" + key);
        loop.RunSteps(1);
        return label ? label->GetComponent<Text>()->GetText() : "?";
    }

    TempDir dir;
    LogCapture log;
    ComponentRegistry registry;
    Scene scene{registry, SceneSettings{.resourcesDir = dir.Path().string()}};
    GameLoop loop{scene};
};

// Where a line cannot be an entry (no colon, only blanks, a repeated key) it is reported with its
// number and skipped, and the lines after it still load.
TEST_F(LanguageMarTest, LinesBecomeEntriesAndABadLineCostsOnlyItself) {
    struct Case {
        const char* name;
        std::string text;
        Table entries;
        const char* reported;  // a piece of the one warning, or none
    };
    const Case cases[] = {
        {"EmptyLineBetween", "A:one\n\nB:two\n", {{"A", "one"}, {"B", "two"}}, nullptr},
        {"ThirdPartDropped", "A:x:y", {{"A", "x"}}, nullptr},
        {"KeyKeepsItsBlanks", " A :one", {{" A ", "one"}}, nullptr},
        {"CrLf", "A:one\r\n\r\nB:two\r\n", {{"A", "one\r"}, {"B", "two\r"}}, "line 2"},
        {"NoColon", "A:one\nno colon here\nB:two", {{"A", "one"}, {"B", "two"}},
         "line 2 is not a key and a text ('no colon here')"},
        {"Blanks", "A:one\n   \nB:two", {{"A", "one"}, {"B", "two"}}, "line 2"},
        {"RepeatedKey", "A:one\nA:again\nB:two", {{"A", "one"}, {"B", "two"}},
         "line 2 repeats the key 'A' ('A:again')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("English.txt", c.text);
        LogCapture lines;
        const LanguageMar& table = MakeTable(SystemLanguage::English);
        EXPECT_EQ(table.dict, c.entries);
        const std::string warnings = lines.Text(Log::Level::Warning);
        if (c.reported) {
            EXPECT_NE(warnings.find(std::string("English ") + c.reported), std::string::npos)
                << warnings;
        } else {
            EXPECT_EQ(warnings, "");
        }
        // One information line an entry.
        size_t entries = 0;
        for (const auto& line : lines.Lines()) entries += line.text.starts_with("Key:");
        EXPECT_EQ(entries, c.entries.size());
    }
}

TEST_F(LanguageMarTest, TheDeviceLanguageChoosesTheTableOrTheSettingDoes) {
    for (const char* name : {"Chinese", "ChineseTraditional", "Japanese", "English"})
        dir.Write(std::string(name) + ".txt", std::string("Name:") + name + "\n");
    const struct {
        SystemLanguage device;
        const char* loaded;
    } cases[] = {{SystemLanguage::Chinese, "Chinese"},
                 {SystemLanguage::ChineseTraditional, "ChineseTraditional"},
                 {SystemLanguage::ChineseSimplified, "Japanese"},
                 {SystemLanguage::English, "Japanese"},
                 {SystemLanguage::Unknown, "Japanese"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loaded);
        EXPECT_EQ(MakeTable(c.device, "Japanese").GetTest("Name"), c.loaded);
    }
}

TEST_F(LanguageMarTest, LabelsTakeTheirTextOrKeepTheirOwn) {
    dir.Write("English.txt", "Two:first|second\n");
    MakeTable(SystemLanguage::English);
    EXPECT_EQ(Label("Two"), "first\nsecond");
    LogCapture lines;
    EXPECT_EQ(Label("Absent"), "own text");
    EXPECT_NE(lines.Text(Log::Level::Error).find("'Absent'"), std::string::npos);

    // No resource for the language: a warning, an empty table, and labels keep their text.
    LogCapture missing;
    const LanguageMar& empty = MakeTable(SystemLanguage::English, "French");
    EXPECT_TRUE(empty.dict.empty());
    EXPECT_NE(missing.Text(Log::Level::Warning).find("没有此语言的预编译"), std::string::npos);
    EXPECT_EQ(Label("Two"), "own text");
}

}  // namespace
