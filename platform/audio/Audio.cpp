#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/scene/AssetCodecs.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"

namespace {

constexpr int kChannels = 32;

bool g_open = false;
bool g_paused = false;
// Which source last started each channel, so that a source stops only its own sound.
std::vector<const AudioSource*> g_owners(kChannels, nullptr);

std::map<std::string, std::unique_ptr<AudioClip>>& Clips() {
    static std::map<std::string, std::unique_ptr<AudioClip>> clips;
    return clips;
}

/// Whether anything can play sound: an ALSA playback device (/dev/snd/pcmC0D0p and the like) or
/// the socket of a PulseAudio or PipeWire server. A few file checks, where SDL would load and
/// try each sound library in turn.
bool SoundOutputPresent() {
    namespace fs = std::filesystem;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/dev/snd", error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("pcmC") && name.ends_with('p')) return true;
    }
    if (std::getenv("PULSE_SERVER") || std::getenv("PIPEWIRE_REMOTE")) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    return fs::exists(fs::path(runtime) / "pulse" / "native", error) ||
           fs::exists(fs::path(runtime) / "pipewire-0", error);
}

/// Why the sound file is not what its extension says, or "" when it is. Clips decode only once
/// a device is open, so without this a broken file would go unnoticed on a silent machine. A
/// WAV goes through SDL's own reader, the one SDL_mixer decodes it with, told to refuse a data
/// chunk shorter than its header claims. An OGG must begin with the first page of a stream; what
/// lies beyond is the decoder's to judge when the clip first plays.
std::string SoundFault(const std::string& file, std::string_view extension) {
    if (extension == ".wav") {
        SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
        SDL_AudioSpec format;
        Uint8* samples = nullptr;
        Uint32 length = 0;
        if (!SDL_LoadWAV(file.c_str(), &format, &samples, &length)) return SDL_GetError();
        SDL_FreeWAV(samples);
        return "";
    }
    // Capture pattern "OggS", stream structure version 0, the flag of a stream's first page.
    const std::optional<std::string> bytes = Resources::ReadFile(file);
    if (!bytes) return std::strerror(errno);
    const bool first = bytes->size() >= 27 && bytes->starts_with(std::string_view("OggS\0", 5)) &&
                       ((*bytes)[5] & 0x02) != 0;
    return first ? "" : "it is not an Ogg stream";
}

}  // namespace

namespace Audio {

bool Open() {
    if (g_open) return true;
    // Without a device or a sound server SDL's probing finds nothing, and ALSA prints a screenful
    // of errors on the way. The dummy driver takes the same sounds and plays them to no one.
    if (!SDL_GetHint(SDL_HINT_AUDIODRIVER) && !SoundOutputPresent()) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        Log::Warning("No sound device: running silent.");
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("No sound device (") + SDL_GetError() + "): running silent.");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    g_open = true;
    return true;
}

void Close() {
    if (!g_open) return;
    Mix_HaltChannel(-1);
    // Chunks belong to the device's format: free them with it.
    for (auto& [file, clip] : Clips()) clip->Release();
    std::fill(g_owners.begin(), g_owners.end(), nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

bool IsOpen() {
    return g_open;
}

void SetPaused(bool paused) {
    g_paused = paused;
    if (!g_open) return;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

bool Paused() {
    return g_paused;
}

}  // namespace Audio

AudioClip* AudioClip::Load(const std::string& resourcesDir, std::string_view path) {
    for (const char* extension : {".wav", ".ogg"}) {
        const std::string file = resourcesDir + "/" + std::string(path) + extension;
        if (auto it = Clips().find(file); it != Clips().end()) return it->second.get();
        if (!std::filesystem::exists(file)) continue;
        if (const std::string fault = SoundFault(file, extension); !fault.empty()) {
            Log::Error(file + ": cannot read the sound: " + fault);
            return nullptr;
        }
        return Clips().emplace(file, std::make_unique<AudioClip>(file)).first->second.get();
    }
    Log::Error(resourcesDir + "/" + std::string(path) + ": no such sound (.wav or .ogg)");
    return nullptr;
}

AudioClip* AudioClip::Load(const Scene& scene, std::string_view path) {
    return Load(scene.Settings().resourcesDir, path);
}

AudioClip::~AudioClip() {
    Release();
}

Mix_Chunk* AudioClip::Chunk() {
    if (m_chunk || m_failed || !g_open) return m_chunk;
    m_chunk = Mix_LoadWAV(m_file.c_str());
    if (!m_chunk) {
        m_failed = true;
        Log::Error(m_file + ": cannot decode the sound: " + Mix_GetError());
    }
    return m_chunk;
}

void AudioClip::Release() {
    if (m_chunk) Mix_FreeChunk(m_chunk);
    m_chunk = nullptr;
    m_failed = false;
}

void AudioSource::Start() {
    if (PlayOnAwake) Play();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::Play() {
    Stop();
    Mix_Chunk* chunk = Clip ? Clip->Chunk() : nullptr;
    if (!chunk) return;
    m_channel = Mix_PlayChannel(-1, chunk, Loop ? -1 : 0);
    if (m_channel < 0 || m_channel >= kChannels) {
        m_channel = -1;
        return;
    }
    g_owners[m_channel] = this;
    Mix_Volume(m_channel,
               static_cast<int>(std::lround(std::clamp(Volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    if (g_paused) Mix_Pause(m_channel);
}

void AudioSource::Stop() {
    if (IsPlaying()) Mix_HaltChannel(m_channel);
    if (m_channel >= 0 && g_owners[m_channel] == this) g_owners[m_channel] = nullptr;
    m_channel = -1;
}

bool AudioSource::IsPlaying() const {
    return g_open && m_channel >= 0 && g_owners[m_channel] == this && Mix_Playing(m_channel);
}

void AudioSource::Register(ComponentRegistry& registry) {
    registry.Register<AudioSource>("AudioSource")
        .Field("Clip", &AudioSource::Clip)
        .Field("Volume", &AudioSource::Volume)
        .Field("Loop", &AudioSource::Loop)
        .Field("PlayOnAwake", &AudioSource::PlayOnAwake)
        .Field("RolloffMode", &AudioSource::RolloffMode)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

void FieldCodec<AudioClip*>::Read(const FieldReader& r, AudioClip*& out) {
    ReadAssetField(r, out, "sound");
}
