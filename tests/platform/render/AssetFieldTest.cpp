#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Font.h"
#include "platform/scene/AssetCodecs.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

/// Holds asset fields the way a reel cell and a controller do.
class Faces : public Component {
public:
    std::vector<Sprite*> Roll_Tx;
    Sprite* Frame = nullptr;
    AudioClip* Click = nullptr;
    Font* Title = nullptr;
};

class AssetFieldTest : public ::testing::Test {
protected:
    AssetFieldTest() {
        registry.Register<Faces>("Faces")
            .Field("Roll_Tx", &Faces::Roll_Tx)
            .Field("Frame", &Faces::Frame)
            .Field("Click", &Faces::Click)
            .Field("Title", &Faces::Title);
        for (const char* name : {"Pics/a", "Pics/b"})
            dir.Write(
                std::string(name) + ".svg",
                R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="2"><rect width="4" height="2" fill="#FF0000"/></svg>)");
        dir.Write("Sounds/click.wav", "RIFF");
    }
    /// Each call writes a new file: the scene reads a template file once.
    GameObject* Load(const std::string& fields) {
        // Appended, not "T" + ...: GCC 12 warns wrongly (-Wrestrict) about the latter.
        std::string name = "T";
        name += std::to_string(++m_files);
        dir.Write(name + ".json",
                  R"({"name": "T", "components": [{"type": "Faces", )" + fields + "}]}");
        return scene.Instantiate(name);
    }

    ComponentRegistry registry;
    TempDir dir;
    LogCapture log;
    Scene scene{registry, SceneSettings{.resourcesDir = dir.Path().string()}};

private:
    int m_files = 0;
};

TEST_F(AssetFieldTest, PathsLoadOnceAndNullMeansNone) {
    GameObject* made = Load(
        R"("Roll_Tx": ["Pics/a", "Pics/b", "Pics/a"], "Frame": null, "Click": "Sounds/click")");
    ASSERT_NE(made, nullptr) << log.Text(Log::Level::Error);
    const Faces& f = *made->GetComponent<Faces>();
    ASSERT_EQ(f.Roll_Tx.size(), 3u);
    EXPECT_EQ(f.Roll_Tx[0], f.Roll_Tx[2]);
    EXPECT_NE(f.Roll_Tx[0], f.Roll_Tx[1]);
    EXPECT_EQ(f.Roll_Tx[0]->Width(), 4);
    EXPECT_EQ(f.Roll_Tx[1], Sprite::Load(scene, "Pics/b"));
    EXPECT_EQ(f.Frame, nullptr);
    EXPECT_EQ(f.Click, AudioClip::Load(scene, "Sounds/click"));
}

TEST_F(AssetFieldTest, AMissingAssetIsATemplateError) {
    struct Case {
        const char* fields;
        const char* message;
    } cases[] = {
        {R"("Roll_Tx": ["Pics/a", "Pics/z"])", "no picture 'Pics/z'"},
        {R"("Click": "Sounds/none")", "no sound 'Sounds/none'"},
        {R"("Title": "Fonts/none")", "no font 'Fonts/none'"},
        {R"("Frame": 3)", "expected a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        EXPECT_EQ(Load(c.fields), nullptr);
        EXPECT_NE(log.Text(Log::Level::Error).find(c.message), std::string::npos)
            << log.Text(Log::Level::Error);
    }
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

}  // namespace
