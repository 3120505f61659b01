#include <gtest/gtest.h>

#include <string>

#include "platform/app/Platform.h"
#include "platform/audio/Audio.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameLoop.h"
#include "platform/scene/Scene.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

/// A short WAV file: 16-bit mono silence of `samples` samples at 8 kHz.
std::string Wav(uint32_t samples) {
    auto u32 = [](uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const uint32_t data = samples * 2;
    return "RIFF" + u32(36 + data) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) +
           u32(16000) + u16(2) + u16(16) + "data" + u32(data) + std::string(data, '\0');
}

class AudioTest : public ::testing::Test {
protected:
    AudioTest() {
        dir.Write("Audio/d9.wav", Wav(8000));
        dir.Write("Speaker.json", R"({"name": "Speaker", "components": [
            {"type": "AudioSource", "Clip": "Audio/d9", "Volume": 0.3, "Loop": true,
             "RolloffMode": "Linear"}]})");
    }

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
    EXPECT_EQ(source.Clip, AudioClip::Load(dir.Path().string(), "Audio/d9"));
    EXPECT_EQ(source.RolloffMode, AudioSource::Rolloff::Linear);
    source.Play();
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

TEST_F(AudioTest, AMissingClipIsATemplateError) {
    dir.Write("Mute.json", R"({"name": "Mute", "components": [
        {"type": "AudioSource", "Clip": "Audio/none"}]})");
    EXPECT_EQ(scene.Instantiate("Mute"), nullptr);
    EXPECT_NE(log.Text(Log::Level::Error).find("no sound 'Audio/none'"), std::string::npos)
        << log.Text(Log::Level::Error);
}

}  // namespace
