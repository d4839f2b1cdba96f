// Implements: one OpenAL source fed a queue of float buffers mixed by the engine, topped up once a frame.
// Leaves out: capture, several channels (the game is mono), device changes (Web Audio follows the system's).
#include "platform/web/web_audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "platform/audio.h"

namespace engine::web {

namespace {
constexpr ALenum kMonoFloat32 = 0x10010;  // AL_EXT_float32: the mix goes out as it is made
}

WebAudio::~WebAudio() {
    if (m_source) {
        alSourceStop(m_source);
        alDeleteSources(1, &m_source);
        alDeleteBuffers(kBuffers, m_buffers.data());
    }
    alcMakeContextCurrent(nullptr);
    if (m_context) alcDestroyContext(static_cast<ALCcontext*>(m_context));
    if (m_device) alcCloseDevice(static_cast<ALCdevice*>(m_device));
}

bool WebAudio::Open(std::string& error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "no Web Audio in this browser";
        return false;
    }
    m_device = device;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        error = "Web Audio would not start";
        return false;
    }
    m_context = context;
    if (!alIsExtensionPresent("AL_EXT_float32")) {
        error = "this OpenAL cannot play float samples";
        return false;
    }
    alGenSources(1, &m_source);
    alGenBuffers(kBuffers, m_buffers.data());
    m_free.assign(m_buffers.begin(), m_buffers.end());
    return alGetError() == AL_NO_ERROR;
}

void WebAudio::Pump(AudioService& audio, float aheadSeconds) {
    if (!m_source) return;
    ALint processed = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint done = 0;
        alSourceUnqueueBuffers(m_source, 1, &done);
        m_free.push_back(done);
    }
    ALint queued = 0;
    alGetSourcei(m_source, AL_BUFFERS_QUEUED, &queued);
    // Each buffer holds an equal share of the time ahead; top the queue up to it.
    const int perBuffer = std::max(1, static_cast<int>(aheadSeconds * kSampleRate) / (kBuffers / 2));
    while (queued < kBuffers / 2 && !m_free.empty()) {
        m_mix.resize(static_cast<size_t>(perBuffer));
        audio.Mix(m_mix.data(), perBuffer, kSampleRate);
        const ALuint buffer = m_free.back();
        m_free.pop_back();
        alBufferData(buffer, kMonoFloat32, m_mix.data(), perBuffer * static_cast<ALsizei>(sizeof(float)),
                     kSampleRate);
        alSourceQueueBuffers(m_source, 1, &buffer);
        ++queued;
    }
    ALint state = 0;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(m_source);  // a queue that ran dry stops the source
}

}  // namespace engine::web
