#pragma once
// Whether a frame needs drawing. A window that redraws an unchanged scene 60 times a second keeps a core
// busy in a software renderer for nothing, so the frame loop asks this check in step 7 and draws only when
// the answer is yes. It compares a digest of everything the renderer reads with the digest of the last
// frame drawn: the main camera's view and the screen size; every renderer inside the view, with its world
// pose, fields and materials, in hierarchy order (the drawing order of equals); every interface item the UI
// system lists, with its corners and its graphic's fields. A change outside the view (a decoration bobbing
// in another station) draws nothing.
//
// A frame is drawn at once when it had input (other than a move of the mouse with its button up: what a
// move changes shows in the digest), when nothing has been drawn yet or the backend lost its picture
// (Invalidate: a resize, an exposed window), when a particle lives, when the glyph atlas ran out of room
// (the glyphs left out show once a drawn frame has made room), or when the digest changed. One
// exception keeps an unattended window quiet: the poses of decorations (what endless tween loops and
// looping animator states move, with everything under them) go into a digest of their own, and when they
// alone changed, with nothing else under way (no input for kLivelySeconds, no tween or animator state that
// comes to an end, no camera blend), the frame is drawn at most kDecorationFps times a second.
//
// Game time is not part of it: the logic keeps stepping while nothing is drawn, and the first frame whose
// step changes something is drawn.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/draw_kind.h"
#include "platform/frustum.h"
#include "platform/input.h"

namespace engine {

class Component;
class Engine;
class GameObject;
class RedrawHasher;

class RedrawCheck {
public:
    static constexpr double kLivelySeconds = 5.0;
    static constexpr double kDecorationFps = 2.0;

    // Called by the engine with each frame's events, before the frame's steps.
    void NoteInput(const std::vector<InputEvent>& events, const Input& input);
    // True when this frame must be drawn (see the note at the top); a true answer counts this frame as
    // drawn, so the caller draws it. Call it once a frame, where the renderer would draw (step 7).
    bool TakeRedraw(Engine& engine);
    // The next TakeRedraw says yes whatever the scene holds.
    void Invalidate() { m_valid = false; }

private:
    struct Digests {
        uint64_t scene = 0;
        uint64_t decorations = 0;
    };
    // The digests of what the renderer reads; false when something on screen moves by itself.
    bool Digest(Engine& engine, Digests& out);
    void AddObject(const GameObject& object, bool decorated, RedrawHasher& scene, RedrawHasher& decorations);
    bool IsDecoration(const GameObject* object) const;          // it or a parent is one
    inline bool InDecorations(const GameObject* object) const;  // it is one
    bool Lively(Engine& engine, double now) const;

    bool m_valid = false;  // m_drawn holds the digests of the picture on screen
    bool m_input = false;
    Digests m_drawn;
    double m_drawnAt = 0.0;                        // game time of the last frame drawn
    double m_inputAt = -1.0e9;                     // game time of the last input
    Frustum m_frustum;                             // of this frame's main camera
    std::vector<const GameObject*> m_decorations;  // sorted; this frame's
    // One bit per hash of each decoration's address: most objects are none, and a clear bit says so
    // without a search of the list.
    std::array<uint64_t, 64> m_decorationBits{};
    DrawKinds m_kinds;
};

}  // namespace engine
