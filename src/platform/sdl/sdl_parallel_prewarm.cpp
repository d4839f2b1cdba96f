#include "platform/sdl/sdl_parallel_prewarm.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace engine::sdl {

SdlParallelPrewarm::SdlParallelPrewarm(int helpers, PrewarmParts parts) {
    std::vector<std::vector<PrewarmPart>> shares(static_cast<size_t>(std::max(helpers, 0)));
    size_t next = 0;
    for (int i = 0; i < static_cast<int>(PrewarmPart::Count) && !shares.empty(); ++i) {
        const auto part = static_cast<PrewarmPart>(i);
        if (!(parts & PrewarmBit(part))) continue;
        shares[next].push_back(part);
        next = (next + 1) % shares.size();
    }
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    for (const std::vector<PrewarmPart>& share : shares) {
        if (share.empty()) continue;
        // Windows belong to this thread; the contexts are made on the helpers', beside the rest.
        SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) break;
        {
            std::lock_guard lock(m_mutex);  // earlier helpers may be done already
            for (const PrewarmPart part : share)
                m_pending |= PrewarmBit(part);
        }
        Helper& h = m_helpers.emplace_back();
        h.window = window;
        h.thread = std::thread([this, window, share] {
            SDL_GLContext context = SDL_GL_CreateContext(window);
            if (context) {
                GlRenderer renderer;
                for (const PrewarmPart part : share) {
                    renderer.Prewarm(glm::ivec2(1), PrewarmBit(part));
                    Finished(PrewarmBit(part));
                }
            }
            SDL_GL_MakeCurrent(window, nullptr);
            if (context) SDL_GL_DeleteContext(context);
            for (const PrewarmPart part : share)
                Finished(PrewarmBit(part));
        });
    }
}

SdlParallelPrewarm::~SdlParallelPrewarm() {
    for (Helper& h : m_helpers) {
        h.thread.join();
        SDL_DestroyWindow(h.window);
    }
}

void SdlParallelPrewarm::Finished(PrewarmParts parts) {
    {
        std::lock_guard lock(m_mutex);
        parts &= m_pending;
        m_pending &= ~parts;
        m_finished |= parts;
    }
    m_changed.notify_one();
}

PrewarmParts SdlParallelPrewarm::WaitForFinished() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_finished != 0 || m_pending == 0; });
    return std::exchange(m_finished, 0);
}

int ParallelPrewarmHelpers(const char* renderer, unsigned cores) {
    if (!renderer || !std::strstr(renderer, "llvmpipe")) return 0;
    return std::clamp(static_cast<int>(cores) - 1, 0, static_cast<int>(PrewarmPart::Count) - 1);
}

}  // namespace engine::sdl
