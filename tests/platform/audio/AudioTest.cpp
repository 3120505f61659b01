/*
 * Checks sound sources and clips through a real scene, with and without an open audio device. The
 * fixture writes a sound and a template naming it into a temporary folder, which the scene uses as
 * its resources. Tests instantiate templates from there, then watch the source, the global Audio
 * state and the error log. The device is shared by the whole process, so the test that starts the
 * platform also stops it; the first test asserts that none is open.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/app/Platform.h"
#include "platform/app/PlatformComponents.h"
#include "platform/audio/Audio.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameLoop.h"
#include "platform/scene/Scene.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/Wav.h"

namespace {

class AudioTest : public ::testing::Test {
protected:
    // The scene member already exists when these files are written. That works because a template
    // is read when it is instantiated, so tests may add more of them later.
    AudioTest() {
        RegisterPlatformComponents(registry);
        dir.Write("Audio/d9.wav", Wav(8000));
        dir.Write("Speaker.json", R"({"name": "Speaker", "components": [
            {"type": "AudioSource", "Clip": "Audio/d9", "Volume": 0.3, "Loop": true,
             "RolloffMode": "Linear"}]})");
    }

    // Order matters: the scene's initialiser uses the registry and the folder's path, so both are
    // declared before it.
    ComponentRegistry registry;
    TempDir dir;
    LogCapture log;
    Scene scene{registry, SceneSettings{.resourcesDir = dir.Path().string()}};
};

TEST_F(AudioTest, WithoutADeviceSourcesPlayInSilence) {
    ASSERT_FALSE(Audio::IsOpen());
    GameObject* speaker = scene.Instantiate("Speaker");
    ASSERT_NE(speaker, nullptr) << log.Text(Log::Level::Error);
    AudioSource& source = *speaker->GetComponent<AudioSource>();
    // Loading the clip again by the same name must give the very clip the template's field
    // received.
    EXPECT_EQ(source.Clip, AudioClip::Load(dir.Path().string(), "Audio/d9"));
    EXPECT_EQ(source.RolloffMode, AudioSource::Rolloff::Linear);
    source.Play();
    // Without a device Play() is accepted but nothing counts as playing, and none of these calls
    // may log an error.
    EXPECT_FALSE(source.IsPlaying());
    source.Stop();
    Audio::SetPaused(true);
    EXPECT_TRUE(Audio::Paused());
    Audio::SetPaused(false);
    EXPECT_TRUE(log.Text(Log::Level::Error).empty()) << log.Text(Log::Level::Error);
}

TEST_F(AudioTest, OnTheDummyDeviceSourcesPlayStopAndPause) {
    Platform::Start(/*headless=*/true);
    ASSERT_TRUE(Audio::IsOpen());
    {
        GameObject* speaker = scene.Instantiate("Speaker");
        ASSERT_NE(speaker, nullptr) << log.Text(Log::Level::Error);
        AudioSource& source = *speaker->GetComponent<AudioSource>();
        source.Play();
        EXPECT_TRUE(source.IsPlaying());
        // Another source taking a channel never makes this one think it stopped, nor stops it.
        AudioSource& other = scene.CreateObject("Other").AddComponent<AudioSource>();
        other.Clip = source.Clip;
        other.Play();
        other.Stop();
        EXPECT_TRUE(source.IsPlaying());
        // Pausing is global and does not end a sound: a paused source still counts as playing,
        // even one started during the pause.
        Audio::SetPaused(true);
        source.Play();  // starts paused
        EXPECT_TRUE(source.IsPlaying());
        Audio::SetPaused(false);
        source.Stop();
        EXPECT_FALSE(source.IsPlaying());
        source.Play();
        scene.Destroy(*speaker);
        GameLoop(scene).RunSteps(1);  // a destroyed source stops its sound
    }
    Platform::Stop();
    EXPECT_FALSE(Audio::IsOpen());
}

// The length is passed explicitly because the bytes contain zeros; a plain C string would end
// after the first four.
TEST_F(AudioTest, AnOggClipLoadsByItsPathWithoutADevice) {
    // The first page of a Vorbis stream, as libvorbis writes it: the identification header.
    const std::string firstPage(
        "\x4F\x67\x67\x53\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00"
        "\x00\x00\xE5\x92\x87\x6F\x01\x1E\x01\x76\x6F\x72\x62\x69\x73\x00\x00\x00\x00\x01"
        "\x40\x1F\x00\x00\x00\x00\x00\x00\xA0\x41\x00\x00\x00\x00\x00\x00\x99\x01",
        58);
    dir.Write("Audio/tune.ogg", firstPage);
    const AudioClip* clip = AudioClip::Load(dir.Path().string(), "Audio/tune");
    ASSERT_NE(clip, nullptr) << log.Text(Log::Level::Error);
    EXPECT_EQ(clip->File(), dir.File("Audio/tune.ogg"));
}

TEST_F(AudioTest, AMissingClipIsATemplateError) {
    dir.Write("Mute.json", R"({"name": "Mute", "components": [
        {"type": "AudioSource", "Clip": "Audio/none"}]})");
    // One component that cannot be set up fails the whole template: no object comes back.
    EXPECT_EQ(scene.Instantiate("Mute"), nullptr);
    EXPECT_NE(log.Text(Log::Level::Error).find("cannot load the sound 'Audio/none'"),
              std::string::npos)
        << log.Text(Log::Level::Error);
}

}  // namespace
