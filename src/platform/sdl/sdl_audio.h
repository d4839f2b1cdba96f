#pragma once
// The sound device. The main thread mixes ahead into SDL's queue once a frame, so the device thread
// never reaches into the engine: the engine may be torn down before the backend without a race.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class AudioService;
}

namespace engine::sdl {

class SdlAudio {
public:
    SdlAudio() = default;
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the device: SDL_AUDIODRIVER if set; else a real device only where one can exist (a sound
    // server socket or /dev/snd), otherwise SDL's dummy driver at once instead of probing. False: silence.
    bool Open(std::string& error);
    // Stops the device and waits for its thread (a few buffers' time): silence from then on. It touches no
    // state of SDL's but the device's, so another thread may do it while the window is torn down.
    void CloseDevice();
    bool IsOpen() const { return m_device != 0; }
    const std::string& DriverName() const { return m_driver; }
    int SampleRate() const { return m_sampleRate; }

    // Keeps about `aheadSeconds` of mixed sound queued (main thread, once a frame).
    void Pump(AudioService& audio, float aheadSeconds = 0.08f);

private:
    uint32_t m_device = 0;
    int m_sampleRate = 44100;
    std::string m_driver;
    bool m_subsystem = false;
    std::vector<float> m_buffer;
};

}  // namespace engine::sdl
