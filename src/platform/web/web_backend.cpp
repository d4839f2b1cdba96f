// Implements: a WebGL 2 context on the page's canvas, drawn by the same GlRenderer as the desktop window
// from the engine's draw list; the canvas's drawing buffer kept at the CSS size times the device pixel
// ratio, followed every frame (resizes, rotation, zoom); touch (every finger, the first is the player's
// finger), the mouse's left button and keys, positions in drawing-buffer pixels from the bottom-left; the
// safe area from the page's env(safe-area-inset-*); a hidden page pauses (the game saves) and a shown one
// resumes; pagehide saves as quitting does; haptic pulses through navigator.vibrate where the browser has
// it; sound through OpenAL on Web Audio, opened at the player's first touch, click or key; Resize() sets the
// canvas's CSS size; screenshots (the last frame drawn again and read back); frames drawn only when the
// picture changed (engine::RedrawCheck: an undrawn canvas keeps showing its last frame); a lost WebGL
// context (the page keeps it restorable) holds the game, and its restore rebuilds the renderer from what
// the engine holds; a phone held sideways (the page shows its turn screen) holds the game too; a
// cancelled touch releases nowhere. Leaves out: text input, gamepads, pointer lock, several canvases.
#include "platform/web/web_backend.h"

#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/audio.h"
#include "platform/draw_list.h"
#include "platform/draw_list_builder.h"
#include "platform/engine.h"
#include "platform/gl/gl_renderer.h"
#include "platform/gl/png_writer.h"
#include "platform/log.h"
#include "platform/web/web_audio.h"
#include "platform/world.h"

extern "C" {
void scullery_web_safe_insets(float* out);
void scullery_web_vibrate();
void scullery_web_watch_page(void* backend);
void scullery_web_persist(int closing);
void scullery_web_frame_drawn(int frame, int painted);
int scullery_web_held();
int scullery_web_draw_every_frame();
}

namespace engine::web {

namespace {

// How often the safe area is read again without a resize: a phone's browser bars come and go.
constexpr uint64_t kSafeAreaEveryFrames = 30;

// A release no object is under: where a cancelled touch ends, so that it neither taps nor finishes a press
// (the engine knows releases only; the system took the finger for a gesture of its own).
constexpr float kNowhere = -1.0e6f;

// Drawing-buffer pixels per CSS pixel at most. A phone at three device pixels per CSS pixel would draw
// 1170x2532 (on a software renderer, 23 frames a second); at two its lines and text stay sharp to the
// eye, and the compositor scales the rest of the way. page.js sizes the canvas so too.
constexpr double kMaxDrawingRatio = 2.0;
// A device too slow for that steps down while the picture keeps changing, one step at a time and never
// back up in a run (a ratio that went back up would only be too slow again), to no less than this: text
// drawn at fewer pixels than one and a half per CSS pixel looks blurred on a phone.
constexpr double kMinAdaptedRatio = 1.5;
constexpr double kRatioStep = 0.25;
// Slow: the painted frames of a run of this many, each drawn right after the one before, came more
// than this far apart on average (under 45 a second). The first seconds, which build the scene, do not
// count.
constexpr int kPaceWindow = 60;
constexpr double kSlowFrameMs = 22.0;
constexpr double kPaceAfterMs = 5000.0;

// Why the game is paused: each reason holds it until it goes.
enum PauseReason : unsigned { kPageHidden = 1u, kHeld = 2u };

class WebBackend final : public Backend {
public:
    WebBackend(const WebBackendOptions& options, EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context)
        : m_options(options), m_context(context) {
        RefreshSize();
        MakeRenderer();
        m_drawEveryFrame = scullery_web_draw_every_frame() != 0;
        m_last = emscripten_get_now();
        const char* canvas = m_options.canvas.c_str();
        emscripten_set_touchstart_callback(canvas, this, true, &WebBackend::OnTouch);
        emscripten_set_touchmove_callback(canvas, this, true, &WebBackend::OnTouch);
        emscripten_set_touchend_callback(canvas, this, true, &WebBackend::OnTouch);
        emscripten_set_touchcancel_callback(canvas, this, true, &WebBackend::OnTouch);
        emscripten_set_mousedown_callback(canvas, this, true, &WebBackend::OnMouse);
        // Moves and releases are followed outside the canvas too, as a held mouse button is. The canvas fills
        // the page from its top-left, so the document's coordinates are the canvas's.
        emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, &WebBackend::OnMouse);
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, &WebBackend::OnMouse);
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebBackend::OnKey);
        emscripten_set_visibilitychange_callback(this, true, &WebBackend::OnVisibility);
        scullery_web_watch_page(this);
    }

    ~WebBackend() override {
        const char* canvas = m_options.canvas.c_str();
        emscripten_set_touchstart_callback(canvas, nullptr, true, nullptr);
        emscripten_set_touchmove_callback(canvas, nullptr, true, nullptr);
        emscripten_set_touchend_callback(canvas, nullptr, true, nullptr);
        emscripten_set_touchcancel_callback(canvas, nullptr, true, nullptr);
        emscripten_set_mousedown_callback(canvas, nullptr, true, nullptr);
        emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, true, nullptr);
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, true, nullptr);
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
        emscripten_set_visibilitychange_callback(nullptr, true, nullptr);
        m_audio.reset();
        m_renderer.reset();  // its GL objects go while the context is still current
        emscripten_webgl_destroy_context(m_context);
    }

    float BeginFrame(std::vector<InputEvent>& events) override {
        if (RefreshSize()) {
            InputEvent ev;
            ev.type = InputEvent::Type::Resize;
            ev.size = m_drawable;
            m_events.push_back(ev);
            m_pictureLost = true;
        }
        if (m_drawEveryFrame) m_pictureLost = true;
        if (m_frames % kSafeAreaEveryFrames == 0 || m_safeAreaStale) RefreshSafeArea();
        FollowContext();
        const bool held = m_renderer == nullptr || scullery_web_held() != 0;
        if (held != m_held) Hold(held);
        if (m_held) {
            // Nothing the player does reaches a game they cannot see; only the screen's size and the
            // releases of what was held when the hold began go through.
            for (const InputEvent& ev : m_events)
                if (ev.type == InputEvent::Type::Resize) events.push_back(ev);
            events.insert(events.end(), m_letGo.begin(), m_letGo.end());
            m_letGo.clear();
        } else {
            events.insert(events.end(), m_events.begin(), m_events.end());
        }
        m_events.clear();
        TakeInjected(events);
        const double now = emscripten_get_now();
        float dt = static_cast<float>((now - m_last) / 1000.0);
        m_last = now;
        if (m_frames == 0) dt = 1.0f / 60.0f;
        // A held game stands still: a wash does not finish behind the turn screen.
        return m_held ? 0.0f : dt;
    }

    void Render(Engine& engine) override {
        m_painted = false;
        // A frame whose picture did not change is not drawn: the canvas keeps showing the last one.
        if (m_renderer && !m_held && !emscripten_is_webgl_context_lost(m_context)) {
            if (m_pictureLost) engine.Redraw().Invalidate();
            m_pictureLost = false;
            if (engine.Redraw().TakeRedraw(engine)) {
                // Every program's first "did it link?" is a round trip to the browser's GPU process, and one
                // asked in the middle of a frame waits until every draw before it has been carried out (with
                // SwiftShader, tens of milliseconds each): the prewarm asks them all while nothing else
                // waits.
                if (m_prewarm) m_renderer->Prewarm(m_drawable);
                m_prewarm = false;
                m_drawLists.Build(engine, m_drawable, m_drawList);
                m_renderer->Render(m_drawList);
                m_painted = true;
                m_renderer->ReportErrors();
            }
        }
        // Pulses of one frame are felt as one.
        const int pulses = engine.GetHaptics().PulseCount();
        if (pulses > m_pulsesFelt) scullery_web_vibrate();
        m_pulsesFelt = pulses;
        if (m_audio) m_audio->Pump(engine.Audio());
    }

    void PresentSplash() override {
        // The page's own background is the wash area's sky blue already; the canvas matches it at once.
        glViewport(0, 0, m_drawable.x, m_drawable.y);
        glClearColor(0.55f, 0.76f, 0.93f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    void EndFrame() override {
        // The browser shows the drawing buffer once the program gives control back (AwaitNextFrame).
        scullery_web_frame_drawn(static_cast<int>(std::min<uint64_t>(m_frames, 1000000)), m_painted ? 1 : 0);
        FollowPace();
        ++m_frames;
    }

    std::string Screenshot(const std::filesystem::path& file) override {
        Engine* engine = Engine::TryGet();
        if (!engine || m_frames == 0)
            return "cannot write " + file.string() + ": no frame has been drawn yet";
        if (!m_renderer || emscripten_is_webgl_context_lost(m_context))
            return "cannot write " + file.string() + ": the page's WebGL context is lost";
        m_drawLists.Build(*engine, m_drawable, m_drawList);
        m_renderer->Render(m_drawList);
        m_renderer->ReportErrors();
        std::vector<uint8_t> rgba;
        m_renderer->ReadBackBuffer(rgba, m_drawable);
        return gl::WritePng(file, rgba.data(), m_drawable.x, m_drawable.y);
    }

    bool HasWindow() const override { return true; }
    glm::ivec2 ScreenSize() const override { return m_drawable; }
    // The canvas is given that many pixels' worth of CSS size; the next frame's size check reports it.
    void Resize(glm::ivec2 size) override {
        const double ratio = DrawingRatio();
        emscripten_set_element_css_size(m_options.canvas.c_str(), std::max(size.x, 1) / ratio,
                                        std::max(size.y, 1) / ratio);
    }

    // The page was hidden for good (closed, reloaded, navigated away) or put in the back-forward cache.
    void PageHidden(bool persisted) {
        Engine* engine = Engine::TryGet();
        if (!engine) return;
        if (persisted)
            Pause(*engine, kPageHidden, true);
        else
            engine->Quit();  // the quit callbacks save what the player owns
        PersistStorage(true);
    }
    void PageShown() {
        if (Engine* engine = Engine::TryGet()) Pause(*engine, kPageHidden, false);
    }

private:
    // The renderer holds every GPU object (programs, buffers, textures, glyph atlases), each made from what
    // the engine holds: a new one after a lost context draws the same picture.
    void MakeRenderer() {
        m_renderer = std::make_unique<gl::GlRenderer>();
        // The browser compiles them in its GPU process while the game builds its scene, but only once the
        // commands reach that process: without the flush they wait in the page's command buffer until the
        // first draw asks whether they linked, and the whole compile lands on the first frame.
        m_renderer->StartPrograms();
        glFlush();
        m_prewarm = true;
        m_pictureLost = true;
    }

    // The page keeps a lost context restorable (it prevents the event's default); its objects are gone
    // with it. The old renderer goes while the context is lost, when its deletes are no-ops, rather than
    // after the restore, when they would name objects of the old context.
    void FollowContext() {
        const bool lost = emscripten_is_webgl_context_lost(m_context);
        if (lost && m_renderer) {
            log::Info("The page's WebGL context is lost: the game waits for it to come back");
            m_renderer.reset();
        } else if (!lost && !m_renderer) {
            emscripten_webgl_make_context_current(m_context);
            MakeRenderer();
            log::Info("The page's WebGL context is back: the picture is drawn again");
        }
    }

    // Held (no picture, or a phone turned sideways): the game pauses, and whatever a finger or the mouse
    // holds lets go where nothing is, so a touch begun before neither taps nor presses after.
    void Hold(bool held) {
        m_held = held;
        if (held) {
            for (int finger : m_fingers)
                m_letGo.push_back(Release(InputEvent::Type::TouchUp, finger));
            if (m_mouseDown) m_letGo.push_back(Release(InputEvent::Type::PointerUp, 0));
            m_fingers.clear();
            m_mouseDown = false;
        }
        m_pictureLost = true;
        if (Engine* engine = Engine::TryGet()) Pause(*engine, kHeld, held);
    }

    static InputEvent Release(InputEvent::Type type, int finger) {
        InputEvent ev;
        ev.type = type;
        ev.fingerId = finger;
        ev.position = glm::vec2(kNowhere);
        return ev;
    }

    // A hidden page gets no animation frames, so the pause cannot wait for the next frame: the game is
    // told at once, and saves, while the browser still runs the page.
    void Pause(Engine& engine, unsigned reason, bool on) {
        const unsigned reasons = on ? m_pauseReasons | reason : m_pauseReasons & ~reason;
        const bool paused = reasons != 0;
        m_pauseReasons = reasons;
        if (paused == m_paused || engine.QuitRequested()) return;
        m_paused = paused;
        engine.GetWorld().SendApplicationPause(paused);
        if (paused) PersistStorage(true);
    }

    // Browsers let a page's sound start only in answer to the player (a touch, a click, a key): the
    // device is opened inside the first such event, and starts at once.
    void OpenAudioOnFirstGesture() {
        if (m_audioTried || !m_options.audio) return;
        m_audioTried = true;
        auto audio = std::make_unique<WebAudio>();
        std::string error;
        if (!audio->Open(error)) {
            log::Info(error + " (sound is silent)");
            return;
        }
        m_audio = std::move(audio);
    }

    double DrawingRatio() const {
        const double device = emscripten_get_device_pixel_ratio();
        return std::min(device, std::max(m_ratioCap, std::min(device, kMinAdaptedRatio)));
    }

    // Follows how fast painted frames come while they come one after the other (see kPaceWindow).
    void FollowPace() {
        const double now = emscripten_get_now();
        const bool run = m_painted && m_paintedBefore;
        m_paintedBefore = m_painted;
        if (!m_painted) {
            m_paceFrames = 0;
            m_paceMs = 0.0;
        } else if (run && now - m_firstPaintAt > kPaceAfterMs) {
            m_paceMs += now - m_lastPaintAt;
            if (++m_paceFrames == kPaceWindow) {
                const double average = m_paceMs / kPaceWindow;
                m_paceFrames = 0;
                m_paceMs = 0.0;
                if (average > kSlowFrameMs && DrawingRatio() > kMinAdaptedRatio) {
                    m_ratioCap = DrawingRatio() - kRatioStep;
                    log::Info("Frames come every " + std::to_string(static_cast<int>(average)) +
                              " ms: the picture is drawn at " + std::to_string(m_ratioCap).substr(0, 4) +
                              " pixels per CSS pixel");
                }
            }
        }
        if (m_painted) {
            if (m_firstPaintAt == 0.0) m_firstPaintAt = now;
            m_lastPaintAt = now;
        }
    }

    // True when the drawing buffer changed size.
    bool RefreshSize() {
        double cssWidth = 0, cssHeight = 0;
        emscripten_get_element_css_size(m_options.canvas.c_str(), &cssWidth, &cssHeight);
        const double ratio = DrawingRatio();
        m_cssSize = glm::dvec2(std::max(cssWidth, 1.0), std::max(cssHeight, 1.0));
        const glm::ivec2 drawable(std::max(1, static_cast<int>(std::lround(m_cssSize.x * ratio))),
                                  std::max(1, static_cast<int>(std::lround(m_cssSize.y * ratio))));
        if (drawable == m_drawable) return false;
        m_drawable = drawable;
        // Setting a canvas's size, even to the one it has, drops and reallocates its drawing buffer; the page
        // has sized it already at the first frame.
        glm::ivec2 canvasSize(0);
        emscripten_get_canvas_element_size(m_options.canvas.c_str(), &canvasSize.x, &canvasSize.y);
        if (canvasSize != drawable)
            emscripten_set_canvas_element_size(m_options.canvas.c_str(), drawable.x, drawable.y);
        m_safeAreaStale = true;
        return true;
    }

    void RefreshSafeArea() {
        m_safeAreaStale = false;
        Engine* engine = Engine::TryGet();
        if (!engine) {
            m_safeAreaStale = true;
            return;
        }
        float insets[4] = {0, 0, 0, 0};  // top, right, bottom, left in CSS pixels
        scullery_web_safe_insets(insets);
        const glm::vec2 scale = glm::vec2(m_drawable) / glm::vec2(m_cssSize);
        SafeArea area;
        area.x = insets[3] * scale.x;
        area.y = insets[2] * scale.y;
        area.width = std::max(0.0f, static_cast<float>(m_drawable.x) - (insets[1] + insets[3]) * scale.x);
        area.height = std::max(0.0f, static_cast<float>(m_drawable.y) - (insets[0] + insets[2]) * scale.y);
        engine->GetInput().SetSafeArea(area);
    }

    // CSS pixels from the canvas's top-left to drawing-buffer pixels from its bottom-left.
    glm::vec2 ToScreen(double x, double y) const {
        const glm::dvec2 scale = glm::dvec2(m_drawable) / m_cssSize;
        return {static_cast<float>(x * scale.x), static_cast<float>(m_drawable.y - y * scale.y)};
    }

    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
        auto* backend = static_cast<WebBackend*>(self);
        using T = InputEvent::Type;
        const T kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? T::TouchDown
                       : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? T::TouchMove
                                                            : T::TouchUp;  // ended or cancelled
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) backend->OpenAudioOnFirstGesture();
        if (backend->m_held) return EM_TRUE;  // a finger put down on the turn screen touches no game
        std::vector<int>& fingers = backend->m_fingers;
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (!t.isChanged) continue;
            const int finger = static_cast<int>(t.identifier);
            const auto down = std::find(fingers.begin(), fingers.end(), finger);
            if (kind == T::TouchDown && down == fingers.end()) fingers.push_back(finger);
            // A finger let go by a hold has nothing left to move or release.
            if (kind != T::TouchDown && down == fingers.end()) continue;
            if (kind == T::TouchUp) fingers.erase(down);
            if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
                backend->m_events.push_back(Release(T::TouchUp, finger));
                continue;
            }
            InputEvent ev;
            ev.type = kind;
            ev.fingerId = finger;
            ev.position = backend->ToScreen(static_cast<double>(t.targetX), static_cast<double>(t.targetY));
            backend->m_events.push_back(ev);
        }
        return EM_TRUE;  // no scrolling, no zoom, no mouse events made up from the touch
    }

    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
        auto* backend = static_cast<WebBackend*>(self);
        using T = InputEvent::Type;
        InputEvent ev;
        if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
            ev.type = T::PointerMove;
        } else {
            if (e->button != 0) return EM_FALSE;
            if (backend->m_held && type == EMSCRIPTEN_EVENT_MOUSEDOWN) return EM_FALSE;
            if (type == EMSCRIPTEN_EVENT_MOUSEUP && !backend->m_mouseDown) return EM_FALSE;
            ev.type = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? T::PointerDown : T::PointerUp;
            backend->m_mouseDown = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
            if (backend->m_mouseDown) backend->OpenAudioOnFirstGesture();
        }
        ev.position = backend->ToScreen(static_cast<double>(e->targetX), static_cast<double>(e->targetY));
        backend->m_events.push_back(ev);
        return type == EMSCRIPTEN_EVENT_MOUSEMOVE ? EM_FALSE : EM_TRUE;
    }

    static EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void* self) {
        if (e->repeat) return EM_FALSE;
        static_cast<WebBackend*>(self)->OpenAudioOnFirstGesture();
        std::string key = e->key;
        // The names the desktop gives: single characters in upper case ("A", "1"), the rest as named.
        if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 'a' + 'A');
        InputEvent ev;
        ev.type = InputEvent::Type::KeyDown;
        ev.key = key;
        static_cast<WebBackend*>(self)->m_events.push_back(ev);
        return EM_FALSE;  // the browser's own keys keep working
    }

    static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
        if (Engine* engine = Engine::TryGet())
            static_cast<WebBackend*>(self)->Pause(*engine, kPageHidden, e->hidden != 0);
        return EM_FALSE;
    }

    WebBackendOptions m_options;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE m_context;
    std::unique_ptr<gl::GlRenderer> m_renderer;
    DrawListBuilder m_drawLists;
    DrawList m_drawList;  // reused: a steady frame refills it without allocating
    std::unique_ptr<WebAudio> m_audio;
    bool m_audioTried = false;
    std::vector<InputEvent> m_events;  // from the page's event handlers, delivered with the next frame
    glm::dvec2 m_cssSize{1.0};
    glm::ivec2 m_drawable{0};
    bool m_safeAreaStale = true;
    bool m_mouseDown = false;
    std::vector<int> m_fingers;       // touching the canvas, as the page last reported
    std::vector<InputEvent> m_letGo;  // releases of what was held when a hold began
    bool m_paused = false;
    unsigned m_pauseReasons = 0;
    bool m_held = false;
    bool m_prewarm = true;      // the renderer is new: its programs are asked for before its first draw
    bool m_pictureLost = true;  // the next frame is drawn whatever changed (a new size or renderer)
    bool m_painted = false;     // this frame drew a picture
    bool m_drawEveryFrame = false;
    double m_ratioCap = kMaxDrawingRatio;  // lowered on a device too slow for it (FollowPace)
    bool m_paintedBefore = false;          // the frame before this one drew a picture
    int m_paceFrames = 0;
    double m_paceMs = 0.0;
    double m_firstPaintAt = 0.0;
    double m_lastPaintAt = 0.0;  // the page's ?draw-every-frame: a frame's cost, for benchmarks
    int m_pulsesFelt = 0;
    double m_last = 0;
    uint64_t m_frames = 0;
};

}  // namespace

std::unique_ptr<Backend> CreateWebBackend(const WebBackendOptions& options, std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    // The renderer draws with WebGL 2's own features; turning every extension on costs a round trip to the
    // GPU process for each, on the way to the first frame.
    attributes.enableExtensionsByDefault = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(options.canvas.c_str(), &attributes);
    if (context <= 0) {
        error = "this browser gives the page no WebGL 2";
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    return std::make_unique<WebBackend>(options, context);
}

void PersistStorage(bool closing) {
    scullery_web_persist(closing ? 1 : 0);
}

}  // namespace engine::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void scullery_web_page_hidden(void* backend, int persisted) {
    static_cast<engine::web::WebBackend*>(backend)->PageHidden(persisted != 0);
}

EMSCRIPTEN_KEEPALIVE void scullery_web_page_shown(void* backend) {
    static_cast<engine::web::WebBackend*>(backend)->PageShown();
}

}  // extern "C"
