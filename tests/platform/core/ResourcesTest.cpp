/*
 * Checks that text resources load by name, without their extension, and come back byte for byte,
 * or as nothing plus a logged error that names the file.
 */
#include <gtest/gtest.h>

#include "platform/core/Resources.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    TempDir dir;
};

TEST_F(ResourcesTest, TextResourcesAreReadByNameAsTheyAre) {
    // Mixed line endings, non-ASCII characters and a blank last line would each reveal a loader
    // that tidies the text.
    const std::string text = "Title:光彩掉落\r\nPlay:開始|遊戲\n\n";
    dir.Write("ChineseTraditional.txt", text);
    LogCapture log;
    EXPECT_EQ(Resources::LoadText(dir.Path().string(), "ChineseTraditional"), text);
    EXPECT_TRUE(log.Lines().empty()) << log.Text(Log::Level::Error);
}

TEST_F(ResourcesTest, ATextThatIsMissingOrNotUtf8IsLoggedWithItsPath) {
    const struct {
        const char* name;
        const char* bytes;  // null: no file
    } cases[] = {
        {"English", nullptr},
        {"Japanese", "\xFF\xFE\x4B\x30\x6A\x30"},  // UTF-16 with its byte-order mark
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string(c.name) + ".txt";
        // A missing file and an undecodable one must end in the same result and message; FF never
        // occurs in UTF-8.
        if (c.bytes) dir.Write(file, c.bytes);
        LogCapture log;
        EXPECT_EQ(Resources::LoadText(dir.Path().string(), c.name), std::nullopt);
        EXPECT_NE(log.Text(Log::Level::Error).find(dir.File(file) + ": cannot read the text"),
                  std::string::npos)
            << log.Text(Log::Level::Error);
    }
}

}  // namespace
