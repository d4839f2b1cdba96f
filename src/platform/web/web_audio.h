#pragma once
// The page's sound: the engine's mix streamed through OpenAL, which Emscripten plays on Web Audio. Browsers
// keep a page's audio suspended unless it starts in answer to the player, so the backend opens it inside
// the first touch, click or key (Emscripten's OpenAL also resumes a suspended one at such an event).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class AudioService;
}

namespace engine::web {

class WebAudio {
public:
    WebAudio() = default;
    ~WebAudio();
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    bool Open(std::string& error);  // false: the page stays silent
    // Keeps about `aheadSeconds` of mixed sound queued (once a frame).
    void Pump(AudioService& audio, float aheadSeconds = 0.1f);

private:
    static constexpr int kSampleRate = 44100;
    static constexpr int kBuffers = 8;
    void* m_device = nullptr;
    void* m_context = nullptr;
    unsigned m_source = 0;
    std::array<unsigned, kBuffers> m_buffers{};
    std::vector<unsigned> m_free;  // buffers not queued on the source
    std::vector<float> m_mix;
};

}  // namespace engine::web
