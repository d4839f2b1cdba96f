// Implements: opening an SDL audio device (honouring SDL_AUDIODRIVER, falling back to the dummy driver where
// no sound device can exist), and mixing the engine's voices into its queue from the main thread.
// Leaves out: capture, device hot-plug (a lost device just goes silent), several channels (the game is mono).
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "platform/audio.h"

namespace engine::sdl {

namespace {

// Probing ALSA and PulseAudio where neither exists costs a tenth of a second at start-up: look first.
bool SoundDeviceMayExist() {
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd", ec)) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        const std::filesystem::path dir(runtime);
        for (const char* socket : {"pulse/native", "pipewire-0"})
            if (std::filesystem::exists(dir / socket, ec)) return true;
    }
    return std::getenv("PULSE_SERVER") != nullptr;
}

}  // namespace

SdlAudio::~SdlAudio() {
    CloseDevice();
    if (m_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::CloseDevice() {
    if (m_device) SDL_CloseAudioDevice(m_device);
    m_device = 0;
}

bool SdlAudio::Open(std::string& error) {
    if (m_device) return true;
    const char* requested = std::getenv("SDL_AUDIODRIVER");
    const char* video = std::getenv("SDL_VIDEODRIVER");
    const bool offscreen = video && (std::string(video) == "offscreen" || std::string(video) == "dummy");
    if (!requested && (offscreen || !SoundDeviceMayExist())) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound: ") + SDL_GetError();
        return false;
    }
    m_subsystem = true;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    // SDL's device thread, when closed, plays out the buffer it holds and waits two more buffers' time: at
    // 1024 samples that was 54 ms of every exit. The main thread keeps 80 ms queued ahead anyway.
    want.samples = 256;
    want.callback = nullptr;  // queued from the main thread
    SDL_AudioSpec have{};
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!m_device) {
        error = std::string("no sound device: ") + SDL_GetError();
        return false;
    }
    m_sampleRate = have.freq;
    m_driver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void SdlAudio::Pump(AudioService& audio, float aheadSeconds) {
    if (!m_device) return;
    const auto wanted = static_cast<uint32_t>(aheadSeconds * m_sampleRate) * sizeof(float);
    const uint32_t queued = SDL_GetQueuedAudioSize(m_device);
    if (queued >= wanted) return;
    const auto frames = static_cast<int>((wanted - queued) / sizeof(float));
    m_buffer.resize(static_cast<size_t>(frames));
    audio.Mix(m_buffer.data(), frames, m_sampleRate);
    SDL_QueueAudio(m_device, m_buffer.data(), static_cast<uint32_t>(frames * sizeof(float)));
}

}  // namespace engine::sdl
