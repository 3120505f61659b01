/*
 * Checks how asset paths written in a JSON template become sprite, sound and font pointers in a
 * component's fields. The fixture registers a component with such fields and writes small pictures
 * and a sound to a temporary directory, and each test feeds field text to Load, which wraps it in
 * a new template and instantiates it. Good paths are followed to the loaded assets, while missing,
 * mistyped or damaged ones must make the whole template fail, with a logged message and no object
 * left in the scene.
 */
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
#include "support/Pictures.h"
#include "support/TempDir.h"
#include "support/Wav.h"

namespace {

// Twice as wide as high, so a test that swaps width and height fails.
constexpr char kSquare[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="2"><rect width="4" height="2" fill="#FF0000"/></svg>)";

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
    // Registration and files come before any Load. The template looks the component up by its
    // registered name, and the paths in fields leave out the extension that the files carry.
    AssetFieldTest() {
        registry.Register<Faces>("Faces")
            .Field("Roll_Tx", &Faces::Roll_Tx)
            .Field("Frame", &Faces::Frame)
            .Field("Click", &Faces::Click)
            .Field("Title", &Faces::Title);
        for (const char* name : {"Pics/a", "Pics/b"})
            dir.Write(std::string(name) + ".svg", kSquare);
        dir.Write("Sounds/click.wav", Wav(800));
    }
    /// Each call writes a new file: the scene reads a template file once.
    GameObject* Load(const std::string& fields) {
        // Appended, not "T" + ...: GCC 12 warns wrongly (-Wrestrict) about the latter.
        std::string name = "T";
        name += std::to_string(++m_files);
        // The text is spliced in after the "type" entry, so it must be one or more complete "key":
        // value pairs without a trailing comma. A load that fails returns null, which the error
        // tests rely on.
        dir.Write(name + ".json",
                  R"({"name": "T", "components": [{"type": "Faces", )" + fields + "}]}");
        return scene.Instantiate(name);
    }

    ComponentRegistry registry;
    TempDir dir;
    LogCapture log;
    // Declared after registry and dir because its initialiser uses both. Members are destroyed in
    // reverse order, so the scene goes before the registry and the directory.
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
    // The first and third entries name the same path and must give the same pointer, not two equal
    // pictures.
    EXPECT_EQ(f.Roll_Tx[0], f.Roll_Tx[2]);
    EXPECT_NE(f.Roll_Tx[0], f.Roll_Tx[1]);
    EXPECT_EQ(f.Roll_Tx[0]->Width(), 4);
    // Loading by hand through the same scene returns the very sprite the field holds, so templates
    // and code share one set of loaded assets.
    EXPECT_EQ(f.Roll_Tx[1], Sprite::Load(scene, "Pics/b"));
    EXPECT_EQ(f.Frame, nullptr);
    EXPECT_EQ(f.Click, AudioClip::Load(scene, "Sounds/click"));
}

// A picture is checked when it loads and decoded only when its pixels or its size are first
// asked for; one that does not decode after all is told of then, with its file.
TEST_F(AssetFieldTest, APictureIsDecodedWhenFirstAskedFor) {
    struct Case {
        const char* what;
        const char* svg;
        float width, height;
        bool fault;
    };
    // The second picture passes the check at load, so Load returns a sprite without an error. Only
    // the later decode fails, and the sprite then reports a size of 1 by 1.
    const Case cases[] = {
        {"a whole square", kSquare, 4, 2, false},
        {"a picture too big to rasterise", kUndrawableSvg, 1, 1, true},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = "Lazy/" + std::to_string(++made);
        dir.Write(path + ".svg", c.svg);
        // Opened before the load, so the empty text expected below covers the load itself.
        LogCapture caught;
        const Sprite* sprite = Sprite::Load(scene, path);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(caught.Text(Log::Level::Error), "");
        // This is the first question about the size, so it triggers the decode and, in the faulty
        // case, the error that is looked for further down.
        EXPECT_EQ(sprite->Width(), c.width);
        EXPECT_EQ(sprite->Height(), c.height);
        EXPECT_EQ(sprite->Pixels().Width(), static_cast<int>(c.width));
        const std::string errors = caught.Text(Log::Level::Error);
        // Compares "message found" with c.fault, so the good picture must stay silent just as the
        // bad one must be reported.
        EXPECT_EQ(errors.find(dir.File(path + ".svg") + ": cannot read the picture") !=
                      std::string::npos,
                  c.fault)
            << errors;
        // Decoded once: asking again tells nothing more.
        sprite->Pixels();
        EXPECT_EQ(caught.Text(Log::Level::Error), errors);
    }
}

TEST_F(AssetFieldTest, AMissingAssetIsATemplateError) {
    struct Case {
        const char* fields;
        const char* message;
    } cases[] = {
        {R"("Roll_Tx": ["Pics/a", "Pics/z"])", "cannot load the picture 'Pics/z'"},
        {R"("Click": "Sounds/none")", "cannot load the sound 'Sounds/none'"},
        {R"("Title": "Fonts/none")", "cannot load the font 'Fonts/none'"},
        {R"("Frame": 3)", "expected a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        EXPECT_EQ(Load(c.fields), nullptr);
        // The fixture's log keeps growing over the loop. Each case therefore expects a text that
        // no earlier case has produced, or an old message could satisfy it.
        EXPECT_NE(log.Text(Log::Level::Error).find(c.message), std::string::npos)
            << log.Text(Log::Level::Error);
    }
    // A failed template must not leave a half-built object behind, and four failures in a row
    // still add up to none.
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

// Overwrites the two-byte channel count of a WAV header, low byte first as the format stores it.
// The bytes are taken by value, so the caller's copy stays as it was; passing 0 gives a header
// that claims no channels.
std::string WithChannels(std::string wav, char channels) {
    wav[kWavChannelsAt] = channels;
    wav[kWavChannelsAt + 1] = 0;
    return wav;
}

TEST_F(AssetFieldTest, ABrokenAssetIsLoggedWithItsPathAndIsATemplateError) {
    const std::string square = kSquare;
    // Each row pairs the bytes of one file with the field that loads it. Cutting 8 characters off
    // the square drops its closing "/></svg>", which leaves the rect element open; other rows hold
    // valid data of a kind that the extension does not promise.
    const struct {
        const char* what;
        const char* file;
        std::string bytes;
        const char* fields;
    } cases[] = {
        {"truncated SVG", "Pics/cut.svg", square.substr(0, square.size() - 8),
         R"("Frame": "Pics/cut")"},
        {"SVG that is a picture of another kind (PBM text)", "Pics/pbm.svg", "P1\n1 1\n1\n",
         R"("Frame": "Pics/pbm")"},
        {"PNG that is text (SVG markup)", "Pics/markup.png", square,
         R"("Roll_Tx": ["Pics/markup"])"},
        {"WAV with a damaged header (no channels)", "Sounds/mono.wav", WithChannels(Wav(800), 0),
         R"("Click": "Sounds/mono")"},
        {"WAV cut short of the data its header gives", "Sounds/cut.wav", Wav(800).substr(0, 100),
         R"("Click": "Sounds/cut")"},
        {"WAV that is text", "Sounds/words.wav", "just some words\n", R"("Click": "Sounds/words")"},
        {"OGG that is a WAV", "Sounds/riff.ogg", Wav(800), R"("Click": "Sounds/riff")"},
        {"font that is text", "Fonts/words.ttf", "just some words\n", R"("Title": "Fonts/words")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write(c.file, c.bytes);
        LogCapture caught;
        EXPECT_EQ(Load(c.fields), nullptr);
        EXPECT_EQ(scene.ObjectCount(), 0u);
        const std::string errors = caught.Text(Log::Level::Error);
        // The message must give the full path of the file on disk, not just the shorter path
        // written in the template.
        EXPECT_NE(errors.find(dir.File(c.file) + ": "), std::string::npos) << errors;
        EXPECT_NE(errors.find("cannot load the"), std::string::npos) << errors;
    }
}

}  // namespace
