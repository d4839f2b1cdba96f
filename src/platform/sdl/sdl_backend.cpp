// Implements: the SDL2 window (resizable, portrait by default) with an OpenGL 3.3 core context through
// libepoxy, which also works under SDL's offscreen driver (EGL, no display) and Xvfb; input (the left mouse
// button is the finger, touches are touches, positions in drawable pixels from the bottom-left); window
// events (minimised or focus lost: Pause, restored or focus back: Resume, close: Quit, resize by the player
// or through Resize(): Resize); the frame time; drawing (the engine's draw list, through GlRenderer), only
// for frames whose picture changed (engine::RedrawCheck), with the frames in between spent waiting for input
// until the next frame is due, and at most one frame in flight (each swap waits for the one before);
// screenshots (the last frame drawn again and read back) and the drawing alone again for benchmarks
// (DrawAgain); the sound device, opened after the first frame so that start-up does not wait for it. Leaves
// out: text input, game controllers, several windows, display hot-plug.
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <future>
#include <thread>

#include "platform/audio.h"
#include "platform/cores.h"
#include "platform/draw_list.h"
#include "platform/draw_list_builder.h"
#include "platform/engine.h"
#include "platform/gl/gl_renderer.h"
#include "platform/gl/png_writer.h"
#include "platform/gl/shader_cache_note.h"
#include "platform/log.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_compiler_warm_up.h"
#include "platform/sdl/sdl_parallel_prewarm.h"

namespace engine::sdl {

namespace {

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

class SdlBackend final : public Backend {
public:
    SdlBackend(const SdlBackendOptions& options, SDL_Window* window, SDL_GLContext context,
               std::unique_ptr<SdlCompilerWarmUp> warmUp)
        : m_options(options), m_window(window), m_context(context), m_warmUp(std::move(warmUp)) {
        RefreshSize();
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        m_inputless = driver == "offscreen" || driver == "dummy";
        m_renderer = std::make_unique<gl::GlRenderer>();
        m_last = std::chrono::steady_clock::now();
    }

    ~SdlBackend() override {
        // The sound device's thread takes longest to stop: it winds down while the window is torn down.
        std::thread silencing;
        if (m_audio) silencing = std::thread([audio = m_audio.get()] { audio->CloseDevice(); });
        TakeContextBack();
        ForgetFrameInFlight();
        m_warmUp.reset();
        NoteWhenHelpersAreDone();
        m_helpers.reset();
        m_renderer.reset();  // its GL objects go while the context is still current
        SDL_GL_DeleteContext(m_context);
        m_window.reset();
        if (silencing.joinable()) silencing.join();
        m_audio.reset();
        SDL_Quit();
    }

    float BeginFrame(std::vector<InputEvent>& events) override {
        // While the helper still compiles, the first frame's steps run beside it (they need neither the
        // context nor the window); its events wait for the next frame, as the window has only just opened.
        SDL_Event e;
        while (!m_prewarm.joinable() && SDL_PollEvent(&e))
            Translate(e, events);
        TakeInjected(events);
        const auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - m_last).count();
        m_last = now;
        if (m_frames == 0) dt = 1.0f / 60.0f;
        if (m_options.fixedFrameTime > 0.0f) dt = m_options.fixedFrameTime;
        return dt;
    }

    void Render(Engine& engine) override {
        if (m_audio)
            m_audio->Pump(engine.Audio());
        else if (m_frames >= 1 && m_options.audio && !m_audioTried)
            OpenAudio();
        if (m_pictureLost) engine.Redraw().Invalidate();
        m_pictureLost = false;
        m_drawn = engine.Redraw().TakeRedraw(engine);
        if (!m_drawn) {
            TakeContextBack();
            return;
        }
        // The draw list needs no context: on the first frame its text is laid out and its glyphs are
        // rasterised while the helper still compiles.
        m_drawLists.Build(engine, m_drawable, m_drawList);
        TakeContextBack();
        m_renderer->Render(m_drawList);
        if (m_renderer->ReportErrors()) m_renderFailed = true;
    }

    void PresentSplash() override {
        TakeContextBack();
        glViewport(0, 0, m_drawable.x, m_drawable.y);
        glClearColor(0.55f, 0.76f, 0.93f, 1.0f);  // the sky blue of the wash area's walls
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(m_window.get());
        glFinish();
        LendContextForPrewarm();
    }

    void EndFrame() override {
        TakeContextBack();
        ++m_frames;
        m_warmUp.reset();  // long done: it only had the start of the first frame's compile to beat
        NoteWhenHelpersAreDone();
        if (!m_drawn) {
            // Nothing to show: on the wall clock the logic still steps once a frame period, so timers fire
            // on time, but the wait in between ends at once when input arrives. On a given frame time there
            // is nothing to wait for.
            if (m_options.fixedFrameTime > 0.0f) return;
            const auto period =
                std::chrono::duration<double>(1.0 / (m_options.maxFps > 0 ? m_options.maxFps : 60));
            const auto left = period - (std::chrono::steady_clock::now() - m_last);
            if (left <= period.zero()) return;
            // A driver without input has nothing to wait for, and SDL would poll it every millisecond.
            if (m_inputless)
                std::this_thread::sleep_for(left);
            else
                SDL_WaitEventTimeout(
                    nullptr, static_cast<int>(std::chrono::duration<double, std::milli>(left).count()));
            return;
        }
        m_drawn = false;
        WaitForFrameInFlight();
        SDL_GL_SwapWindow(m_window.get());
        // The first frame is waited for, so that "first presented frame" means what it says.
        if (m_frames == 1)
            glFinish();
        else
            m_inFlight = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        if (m_options.maxFps > 0) {
            const auto budget = std::chrono::duration<double>(1.0 / m_options.maxFps);
            const auto spent = std::chrono::steady_clock::now() - m_last;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }

    void WaitUntilPresented() override {
        TakeContextBack();
        glFinish();
        ForgetFrameInFlight();
    }

    // The last frame drawn again into the back buffer and read from there (the window shows the previous
    // swap, and the next frame draws over this one): the same picture unless the end of that frame changed
    // the scene (a scene switch).
    std::string Screenshot(const std::filesystem::path& file) override {
        Engine* engine = Engine::TryGet();
        if (!engine || !DrawScene(*engine))
            return "cannot write " + file.string() + ": no frame has been drawn yet";
        std::vector<uint8_t> rgba;
        m_renderer->ReadBackBuffer(rgba, m_drawable);
        return gl::WritePng(file, rgba.data(), m_drawable.x, m_drawable.y);
    }

    // glFinish, not a swap: a benchmark wants the drawing's own time, and the window keeps its picture.
    bool DrawAgain(Engine& engine) override {
        if (!DrawScene(engine)) return false;
        glFinish();
        return true;
    }

    bool HasWindow() const override { return true; }
    glm::ivec2 ScreenSize() const override { return m_drawable; }
    // The window's size-changed event reports the result, as for a resize by the player.
    void Resize(glm::ivec2 size) override {
        const glm::vec2 pointsPerPixel = glm::vec2(m_windowSize) / glm::vec2(m_drawable);
        const glm::ivec2 points =
            glm::max(glm::ivec2(glm::round(glm::vec2(size) * pointsPerPixel)), glm::ivec2(1));
        SDL_SetWindowSize(m_window.get(), points.x, points.y);
    }

private:
    // The draw list built from the scene as it is and drawn into the back buffer; false before any frame.
    bool DrawScene(Engine& engine) {
        TakeContextBack();
        if (m_frames == 0) return false;
        m_drawLists.Build(engine, m_drawable, m_drawList);
        m_renderer->Render(m_drawList);
        if (m_renderer->ReportErrors()) m_renderFailed = true;
        return true;
    }

    // While the game builds its content (no drawing, no events), a helper thread holds the context and has
    // the driver compile what the first frame draws with: the first frame then finds it ready, which is
    // most of what it would wait for. Every method that uses the context or the window takes it back first.
    // On the software renderer, on a shader cache that does not hold the programs yet, helpers on contexts
    // of their own compile pieces at the same time, and this context takes each from the cache once done
    // (see SdlParallelPrewarm); once they have all been compiled, a note says so (see ShaderCacheNote).
    void LendContextForPrewarm() {
        const auto text = [](GLenum name) {
            const auto* value = reinterpret_cast<const char*>(glGetString(name));
            return std::string(value ? value : "");
        };
        const std::string renderer = text(GL_RENDERER);
        const std::string key =
            gl::ShaderCacheKey(renderer, text(GL_VERSION), gl::GlRenderer::ProgramsDigest());
        const bool compiledBefore = gl::ProgramsCached(m_note, key);
        const int helpers = compiledBefore ? 0 : ParallelPrewarmHelpers(renderer.c_str(), UsableCores());
        if (helpers > 0) m_renderer->SeeThroughApart();
        if (SDL_GL_MakeCurrent(m_window.get(), nullptr) != 0) return;
        std::promise<SdlParallelPrewarm*> started;
        m_prewarm = std::thread([this, future = started.get_future()]() mutable {
            const bool current = SDL_GL_MakeCurrent(m_window.get(), m_context) == 0;
            SdlParallelPrewarm* crew = future.get();
            if (current && crew) {
                while (const gl::PrewarmParts parts = crew->Next(gl::kFirstFrameParts))
                    m_renderer->Prewarm(m_drawable, parts);
            } else if (current) {
                m_renderer->Prewarm(m_drawable, gl::kFirstFrameParts);
            }
            if (crew) crew->StartLater();  // even without the context, or the helpers would wait for good
            if (current) SDL_GL_MakeCurrent(m_window.get(), nullptr);
        });
        if (helpers > 0) {
            m_helpers = std::make_unique<SdlParallelPrewarm>(helpers, gl::kAllPrewarmParts,
                                                             gl::kAllPrewarmParts & ~gl::kFirstFrameParts);
            m_noteKey = key;
        }
        started.set_value(m_helpers.get());
    }
    // Once the helpers have compiled every piece, the driver's cache holds them all.
    void NoteWhenHelpersAreDone() {
        if (!m_helpers || !m_helpers->Done()) return;
        m_helpers.reset();
        if (!m_renderFailed) m_note.Remember(m_noteKey);
    }
    // At most one frame in flight: the software renderer queues whatever it is given, and a run that draws
    // faster than it rasterises (no pacing, a given frame time) would pile up whole frames of commands and
    // their buffers (gigabytes on two cores). Waiting for the previous swap before the next one keeps the
    // game one frame ahead of the picture, which costs a paced window nothing.
    void WaitForFrameInFlight() {
        if (!m_inFlight) return;
        // The first wait flushes; a wait that times out is waited again, as the frame will end.
        GLbitfield flags = GL_SYNC_FLUSH_COMMANDS_BIT;
        while (glClientWaitSync(m_inFlight, flags, 100'000'000) == GL_TIMEOUT_EXPIRED)
            flags = 0;
        ForgetFrameInFlight();
    }
    void ForgetFrameInFlight() {
        if (m_inFlight) glDeleteSync(m_inFlight);
        m_inFlight = nullptr;
    }
    void TakeContextBack() {
        if (!m_prewarm.joinable()) return;
        m_prewarm.join();
        if (SDL_GL_MakeCurrent(m_window.get(), m_context) != 0)
            log::Error(std::string("the OpenGL context cannot be made current again: ") + SDL_GetError());
    }

    void OpenAudio() {
        m_audioTried = true;
        auto audio = std::make_unique<SdlAudio>();
        std::string error;
        if (!audio->Open(error)) {
            log::Info(error + " (sound is silent)");
            return;
        }
        m_audio = std::move(audio);
    }

    void RefreshSize() {
        int w = 0, h = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(m_window.get(), &w, &h);
        SDL_GL_GetDrawableSize(m_window.get(), &pw, &ph);
        m_windowSize = glm::ivec2(std::max(w, 1), std::max(h, 1));
        m_drawable = glm::ivec2(std::max(pw, 1), std::max(ph, 1));
    }

    // Window points (origin top-left) to drawable pixels (origin bottom-left).
    glm::vec2 ToScreen(float x, float y) const {
        const glm::vec2 scale = glm::vec2(m_drawable) / glm::vec2(m_windowSize);
        return {x * scale.x, static_cast<float>(m_drawable.y) - y * scale.y};
    }

    void SetPaused(bool paused, std::vector<InputEvent>& events) {
        if (paused == m_paused) return;
        m_paused = paused;
        InputEvent ev;
        ev.type = paused ? InputEvent::Type::Pause : InputEvent::Type::Resume;
        events.push_back(ev);
    }

    void Translate(const SDL_Event& e, std::vector<InputEvent>& events) {
        using T = InputEvent::Type;
        InputEvent ev;
        switch (e.type) {
            case SDL_QUIT:
                ev.type = T::Quit;
                events.push_back(ev);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_HIDDEN:
                        SetPaused(true, events);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_SHOWN:
                        SetPaused(false, events);
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        ev.type = T::Quit;
                        events.push_back(ev);
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        m_pictureLost = true;  // the window system may have dropped what it showed
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        const glm::ivec2 before = m_drawable;
                        m_pictureLost = true;
                        RefreshSize();
                        if (m_drawable != before) {
                            ev.type = T::Resize;
                            ev.size = m_drawable;
                            events.push_back(ev);
                        }
                        break;
                    }
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                ev.type = e.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp;
                ev.position = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                events.push_back(ev);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                ev.type = T::PointerMove;
                ev.position = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                events.push_back(ev);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                ev.type = e.type == SDL_FINGERDOWN ? T::TouchDown
                          : e.type == SDL_FINGERUP ? T::TouchUp
                                                   : T::TouchMove;
                ev.fingerId = static_cast<int>(e.tfinger.fingerId);
                // Touch coordinates are fractions of the window, from the top-left.
                ev.position = glm::vec2(e.tfinger.x * static_cast<float>(m_drawable.x),
                                        (1.0f - e.tfinger.y) * static_cast<float>(m_drawable.y));
                events.push_back(ev);
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                ev.type = T::KeyDown;
                ev.key = SDL_GetKeyName(e.key.keysym.sym);
                events.push_back(ev);
                break;
            default:
                break;
        }
    }

    SdlBackendOptions m_options;
    std::unique_ptr<SDL_Window, WindowDeleter> m_window;
    SDL_GLContext m_context;
    std::unique_ptr<gl::GlRenderer> m_renderer;
    DrawListBuilder m_drawLists;
    DrawList m_drawList;  // reused: a steady frame refills it without allocating
    std::unique_ptr<SdlAudio> m_audio;
    bool m_audioTried = false;
    glm::ivec2 m_windowSize{1}, m_drawable{1};
    std::chrono::steady_clock::time_point m_last;
    uint64_t m_frames = 0;
    std::thread m_prewarm;
    GLsync m_inFlight = nullptr;  // the fence after the last swap, until the frame after it is swapped
    std::unique_ptr<SdlCompilerWarmUp> m_warmUp;
    std::unique_ptr<SdlParallelPrewarm> m_helpers;  // owned here, as their windows are; kept until they stop
    gl::ShaderCacheNote m_note{gl::ShaderCacheNote::DefaultFile()};
    std::string m_noteKey;        // what the note learns once the helpers are done
    bool m_renderFailed = false;  // a program did not build: the cache cannot hold it
    bool m_inputless = false;     // the video driver has no display and no input (offscreen)
    bool m_drawn = false;         // this frame was drawn into the back buffer
    bool m_pictureLost = false;   // draw the next frame whatever it holds
    bool m_paused = false;
};

}  // namespace

std::unique_ptr<Backend> CreateSdlBackend(const SdlBackendOptions& options, std::string& error) {
    // Touches stay touches and the mouse stays the mouse: no synthesised copies of either.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL cannot start its video: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_Window* window = SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, std::max(options.width, 1),
        std::max(options.height, 1), SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = std::string("no window: ") + SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    auto warmUp = std::make_unique<SdlCompilerWarmUp>();
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        warmUp.reset();
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    if (epoxy_gl_version() < 33) {
        error = "OpenGL " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10) + " is too old: 3.3 is needed";
        warmUp.reset();
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    return std::make_unique<SdlBackend>(options, window, context, std::move(warmUp));
}

}  // namespace engine::sdl
