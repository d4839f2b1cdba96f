/*
 * Builds animations as keyframe tracks in memory and returns them as shared pointers to const
 * clips, so holders can share a clip but not alter it through them. A track pairs a path with one
 * property, and an empty path means the animated object itself. Keys hold absolute local values,
 * so the poses here must agree with how the scene places its objects.
 */
#include "content/clips.h"

namespace content::clips {

namespace {

using engine::AnimationClip;
using engine::AnimationTrack;
using engine::Keyframe;
using engine::TrackProperty;
using glm::vec4;

AnimationTrack Track(std::string path, TrackProperty property, std::initializer_list<Keyframe> keys) {
    AnimationTrack t;
    t.path = std::move(path);
    t.property = property;
    t.keys = keys;
    return t;
}

vec4 V(glm::vec3 v) {
    return vec4(v, 0.0f);
}

}  // namespace

// The door overshoots by 5% and settles back: with an openAngle of 90 it reaches 94.5 at 0.7 s and
// 90 at 1 s.
ClipPtr DoorOpen(float openAngle) {
    auto c = std::make_shared<AnimationClip>();
    c->name = "DoorOpen";
    c->length = 1.0f;
    c->tracks.push_back(Track(
        "Door", TrackProperty::LocalRotation,
        {{0.0f, vec4(0.0f)}, {0.7f, vec4(openAngle * 1.05f, 0, 0, 0)}, {1.0f, vec4(openAngle, 0, 0, 0)}}));
    return c;
}

// Needs the same angle as DoorOpen, or the door jumps when the clip starts. It is shut at 1 s and
// stays so for the last 0.2 s.
ClipPtr DoorClose(float openAngle) {
    auto c = std::make_shared<AnimationClip>();
    c->name = "DoorClose";
    c->length = 1.2f;
    c->tracks.push_back(Track("Door", TrackProperty::LocalRotation,
                              {{0.0f, vec4(openAngle, 0, 0, 0)}, {1.0f, vec4(0.0f)}, {1.2f, vec4(0.0f)}}));
    return c;
}

ClipPtr WasherError() {
    auto c = std::make_shared<AnimationClip>();
    c->name = "WasherError";
    c->length = 0.6f;
    // The shake runs about the local origin and ends there, so the body must rest at zero under
    // its parent.
    c->tracks.push_back(Track("Body", TrackProperty::LocalPosition,
                              {{0.0f, vec4(0.0f)},
                               {0.1f, vec4(0.06f, 0, 0, 0)},
                               {0.2f, vec4(-0.06f, 0, 0, 0)},
                               {0.3f, vec4(0.05f, 0, 0, 0)},
                               {0.4f, vec4(-0.04f, 0, 0, 0)},
                               {0.5f, vec4(0.0f)}}));
    // The light sits on the body, so it shakes with it.
    c->tracks.push_back(Track("Body/ErrorLight", TrackProperty::Active,
                              {{0.0f, vec4(1.0f)}, {0.58f, vec4(1.0f)}, {0.6f, vec4(0.0f)}}));
    return c;
}

ClipPtr WrenchSwing() {
    auto c = std::make_shared<AnimationClip>();
    c->name = "WrenchSwing";
    c->length = 1.2f;
    c->tracks.push_back(Track("Wrench", TrackProperty::LocalRotation,
                              {{0.0f, vec4(0, 0, 30, 0)},
                               {0.3f, vec4(0, 0, -40, 0)},
                               {0.6f, vec4(0, 0, 30, 0)},
                               {0.9f, vec4(0, 0, -40, 0)},
                               {1.2f, vec4(0, 0, 0, 0)}}));
    // Switches off only on the clip's last key; if the swing gets longer, these keys must move
    // with it.
    c->tracks.push_back(
        Track("", TrackProperty::Active, {{0.0f, vec4(1.0f)}, {1.19f, vec4(1.0f)}, {1.2f, vec4(0.0f)}}));
    return c;
}

ClipPtr CabinetDoorsOpen() {
    auto c = std::make_shared<AnimationClip>();
    c->name = "CabinetDoorsOpen";
    c->length = 1.2f;
    c->tracks.push_back(
        Track("DoorL", TrackProperty::LocalRotation, {{0.0f, vec4(0.0f)}, {1.2f, vec4(0, 110.0f, 0, 0)}}));
    c->tracks.push_back(
        Track("DoorR", TrackProperty::LocalRotation, {{0.0f, vec4(0.0f)}, {1.2f, vec4(0, -110.0f, 0, 0)}}));
    return c;
}

ClipPtr DrawerOpen(const std::string& path, glm::vec3 closedPos, glm::vec3 openPos, float openTilt,
                   const std::vector<std::string>& shownWhileOut) {
    auto c = std::make_shared<AnimationClip>();
    c->name = path;
    c->length = 0.5f;
    constexpr float kOut = 0.2f;  // the drawer has left the cabinet
    // The drawer first moves along z alone: with openPos.z at -2 it passes z -1.4 at 0.2 s. The
    // sideways shift and the tilt wait for that moment, so it doesn't turn inside the cabinet.
    const glm::vec3 out(closedPos.x, closedPos.y, openPos.z + 0.6f);
    c->tracks.push_back(Track(path, TrackProperty::LocalPosition,
                              {{0.0f, V(closedPos)}, {kOut, V(out)}, {0.5f, V(openPos)}}));
    c->tracks.push_back(Track(path, TrackProperty::LocalRotation,
                              {{0.0f, vec4(0.0f)}, {kOut, vec4(0.0f)}, {0.5f, vec4(openTilt, 0, 0, 0)}}));
    // Played backwards to close, the same keys put these away again once the drawer is back in.
    for (const std::string& shown : shownWhileOut)
        c->tracks.push_back(Track(shown, TrackProperty::Active, {{0.0f, vec4(0.0f)}, {kOut, vec4(1.0f)}}));
    return c;
}

ClipPtr Attention(glm::vec3 scale) {
    auto c = std::make_shared<AnimationClip>();
    c->name = "Attention";
    c->length = 1.0f;
    c->loop = true;
    // The scale passed in must be the object's resting scale: 0.8 swells to 0.92 and returns.
    // Equal first and last keys keep the loop from jumping.
    c->tracks.push_back(
        Track("", TrackProperty::LocalScale, {{0.0f, V(scale)}, {0.5f, V(scale * 1.15f)}, {1.0f, V(scale)}}));
    return c;
}

}  // namespace content::clips
