#include <gtest/gtest.h>

#include "platform/core/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "support/TempDir.h"

namespace {

TEST(ResourcesTest, TextResourcesAreReadByNameAsTheyAre) {
    TempDir dir;
    const std::string text = "Title:光彩掉落\r\nPlay:開始|遊戲\n\n";
    dir.Write("ChineseTraditional.txt", text);
    ComponentRegistry registry;
    Scene scene(registry, SceneSettings{.resourcesDir = dir.Path().string()});
    EXPECT_EQ(Resources::LoadText(scene, "ChineseTraditional"), text);
    EXPECT_EQ(Resources::LoadText(scene, "English"), std::nullopt);
}

}  // namespace
