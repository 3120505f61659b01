#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"

struct Mix_Chunk;
class ComponentRegistry;
class Scene;

/// The sound output. Without an audio device (servers, CI) everything here is silent, never an
/// error: clips still load by path and sources still play, to nobody.
namespace Audio {

/// Opens the device. With no sound device or sound server found (and no SDL_AUDIODRIVER chosen),
/// it opens SDL's dummy driver instead; false when the device fails to open. Either fallback
/// logs one warning line.
bool Open();
void Close();
bool IsOpen();
/// The global pause: pauses every sound now playing and every one started while it lasts.
void SetPaused(bool paused);
bool Paused();

}  // namespace Audio

/// A sound from a WAV or OGG file under the resources folder.
class AudioClip {
public:
    /// The clip at a resource path such as "Quorvale/Audio/d9" (".wav" or ".ogg" added), loaded
    /// once for the process; null, with an error naming the file logged, when there is no such
    /// file or its header is not that of a WAV or OGG file as its extension says (the samples
    /// themselves decode once a device is open).
    static AudioClip* Load(const std::string& resourcesDir, std::string_view path);
    /// The same, under the scene's resources folder.
    static AudioClip* Load(const Scene& scene, std::string_view path);

    explicit AudioClip(std::string file) : m_file(std::move(file)) {}
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    const std::string& File() const { return m_file; }
    /// The decoded samples; null while no device is open.
    Mix_Chunk* Chunk();
    /// Frees the samples (the device is closing); they are decoded again when next needed.
    void Release();

private:
    std::string m_file;
    Mix_Chunk* m_chunk = nullptr;
    bool m_failed = false;
};

/// Plays clips on its object. The game is flat, so distance roll-off is accepted and has no
/// effect: every source is heard at its volume.
class AudioSource : public Component {
public:
    enum class Rolloff { Logarithmic, Linear };

    AudioClip* Clip = nullptr;
    /// 0 to 1.
    float Volume = 1;
    bool Loop = false;
    bool PlayOnAwake = false;
    Rolloff RolloffMode = Rolloff::Logarithmic;

    void Start() override;
    void OnDestroy() override;

    /// Starts the clip from its beginning, cutting off what this source was playing.
    void Play();
    void Stop();
    bool IsPlaying() const;

    static void Register(ComponentRegistry& registry);

private:
    int m_channel = -1;
};

template <>
struct EnumNames<AudioSource::Rolloff> {
    static constexpr std::pair<AudioSource::Rolloff, std::string_view> kNames[] = {
        {AudioSource::Rolloff::Logarithmic, "Logarithmic"},
        {AudioSource::Rolloff::Linear, "Linear"},
    };
};
