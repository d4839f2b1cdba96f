// Animation states: clips on the object and its children, forwards, backwards, from a normalised time.
#include "platform/animation.h"

#include <gtest/gtest.h>
#include <glm/gtc/epsilon.hpp>

#include "platform/engine.h"
#include "platform/world.h"
#include "support/engine_fixture.h"

using engine::AnimationClip;
using engine::Animator;
using engine::GameObject;
using engine::TrackProperty;

namespace {

// A drawer that slides out 1 unit along z over 1 s; its handle light fades in; its lid shows at the end.
std::shared_ptr<AnimationClip> DrawerOpen(const std::string& drawer) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = drawer;
    clip->length = 1.0f;
    // A track holds a child path relative to the animator's object, a property, a material
    // property name where one is needed, and keys of a time in seconds with four numbers. A
    // position uses the first three numbers, a material float only the first.
    clip->tracks.push_back(
        {drawer, TrackProperty::LocalPosition, "", {{0, {0, 0, 0, 0}}, {1, {0, 0, 1, 0}}}});
    clip->tracks.push_back(
        {drawer, TrackProperty::MaterialFloat, "_Glow", {{0, {0, 0, 0, 0}}, {1, {1, 0, 0, 0}}}});
    // The lid sits below the drawer, so its path extends the drawer's. Flags step instead of
    // blending: the lid stays off until the key at 0.9 s.
    clip->tracks.push_back(
        {drawer + "/Lid", TrackProperty::Active, "", {{0, {0, 0, 0, 0}}, {0.9f, {1, 0, 0, 0}}}});
    return clip;
}

// Builds a cabinet whose child names match the paths in the clip's tracks. The animator sits on
// the root, so those paths are resolved from there.
class Animation : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        cabinet = World().CreateObject("Cabinet");
        drawer = cabinet->AddChild("Drawer1");
        lid = drawer->AddChild("Lid");
        // Starts off, so an active lid later on is the clip's doing.
        lid->SetActive(false);
        animator = cabinet->AddComponent<Animator>();
        animator->AddState("Drawer1", DrawerOpen("Drawer1"));
        // Tells the animator which material an object's float tracks write to; here only the
        // drawer has one. The lambda captures the fixture, so it must not be called after the
        // fixture is gone.
        animator->SetMaterialResolver([this](GameObject& go) { return &go == drawer ? &material : nullptr; });
    }
    float Z() const { return drawer->GetTransform()->LocalPosition().z; }

    GameObject* cabinet = nullptr;
    GameObject* drawer = nullptr;
    GameObject* lid = nullptr;
    Animator* animator = nullptr;
    engine::Material material;
};

}  // namespace

TEST_F(Animation, PlaysForwardsAndClampsAtTheEnd) {
    animator->Play("Drawer1");
    EXPECT_EQ(animator->CurrentState(), "Drawer1");
    // Frames last 1/60 s, so 30 of them are half of the 1 s clip, and position, time and glow all
    // stand at 0.5.
    Frames(30);
    EXPECT_NEAR(Z(), 0.5f, 1e-3f);
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-3f);
    EXPECT_NEAR(material.GetFloat("_Glow"), 0.5f, 1e-3f);
    EXPECT_FALSE(lid->ActiveSelf());
    Frames(30);
    EXPECT_FLOAT_EQ(Z(), 1.0f);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.0f);
    EXPECT_TRUE(lid->ActiveSelf()) << "a flag holds from its key on";
    EXPECT_FALSE(animator->IsPlaying());
    // A finished state leaves the properties alone.
    drawer->GetTransform()->SetLocalPosition({0, 0, 7});
    Frames(5);
    EXPECT_FLOAT_EQ(Z(), 7.0f);
}

TEST_F(Animation, NegativeSpeedFromTheEndPlaysBackwards) {
    animator->Play("Drawer1");
    // Plays to the end first, so the lid is on and the reversed run has something to undo.
    Frames(60);
    animator->SetSpeed(-1.0f);
    // The last argument is the normalised start, here the end of the clip. At speed -1, 15 frames
    // take off 15 / 60 = 0.25 and leave 0.75, which is before the lid's 0.9 key, so the lid goes
    // off again.
    animator->Play("Drawer1", 0, 1.0f);
    Frames(15);
    EXPECT_NEAR(Z(), 0.75f, 1e-3f);
    EXPECT_NEAR(animator->NormalizedTime(), 0.75f, 1e-3f);
    EXPECT_FALSE(lid->ActiveSelf());
    Frames(45);
    // 15 + 45 = 60 frames cover the whole second, and time stops at 0.
    EXPECT_FLOAT_EQ(Z(), 0.0f);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
    EXPECT_FLOAT_EQ(material.GetFloat("_Glow"), 0.0f);

    // Twice the speed, from a normalised start.
    animator->SetSpeed(2.0f);
    animator->Play("Drawer1", 0, 0.25f);
    Frames(15);
    // 0.25 + 2 * 15 / 60 = 0.75.
    EXPECT_NEAR(Z(), 0.75f, 1e-3f);
}

TEST_F(Animation, ALoopingStateWrapsAndStatesSwitch) {
    auto spin = std::make_shared<AnimationClip>();
    spin->length = 0.5f;
    spin->loop = true;
    // An empty path means the animator's own object.
    spin->tracks.push_back(
        {"", TrackProperty::LocalRotation, "", {{0, {0, 0, 0, 0}}, {0.5f, {0, 180, 0, 0}}}});
    spin->tracks.push_back({"", TrackProperty::LocalScale, "", {{0, {1, 1, 1, 0}}, {0.5f, {2, 2, 2, 0}}}});
    animator->AddState("Spin", spin);
    animator->Play("Spin");
    Frames(40);  // 2/3 s: a third of the way into the second loop
    // A loop's normalised time keeps counting past 1: 40 / 60 s over a 0.5 s clip is 4/3. The
    // tracks use only the fraction, so the scale is 1 + 1/3.
    EXPECT_NEAR(animator->NormalizedTime(), 40.0f / 30.0f, 1e-3f);
    EXPECT_NEAR(cabinet->GetTransform()->LocalScale().x, 1.0f + 10.0f / 30.0f, 1e-3f);
    EXPECT_TRUE(animator->IsPlaying());

    animator->Play("Drawer1", 0, 0.5f);
    Frames(1);
    EXPECT_NEAR(Z(), 0.5f + 1.0f / 60.0f, 1e-3f);
    // Ten more frames of Spin would move its phase by a third of a loop, so an unchanged scale
    // shows it has stopped writing.
    const glm::vec3 scale = cabinet->GetTransform()->LocalScale();
    Frames(10);
    EXPECT_EQ(cabinet->GetTransform()->LocalScale(), scale) << "the old state no longer writes";
}

TEST_F(Animation, UnknownStatesAndMissingChildrenAreLoggedAndSkipped) {
    animator->Play("Nope");
    EXPECT_TRUE(Engine().LogLines().ContainsError("Nope"));
    EXPECT_TRUE(animator->CurrentState().empty());

    auto clip = std::make_shared<AnimationClip>();
    // Only the second track has a target. The missing one is already logged when Play returns, and
    // it must not keep the drawer from getting its scale.
    clip->tracks.push_back({"Missing/Child", TrackProperty::LocalScale, "", {{0, {3, 3, 3, 0}}}});
    clip->tracks.push_back({"Drawer1", TrackProperty::LocalScale, "", {{0, {3, 3, 3, 0}}}});
    animator->AddState("Partial", clip);
    animator->Play("Partial");
    EXPECT_TRUE(Engine().LogLines().ContainsError("Missing/Child"));
    Frames(1);
    EXPECT_FLOAT_EQ(drawer->GetTransform()->LocalScale().x, 3.0f);
}

TEST_F(Animation, CopiesPlayTheirOwnChildrenAndInactiveAnimatorsWait) {
    // The template itself never enters the world. Each copy's animator has to find its own
    // Drawer1; writing to the template's or the other copy's would fail the checks on z.
    auto tmpl = GameObject::Make("Cabinet");
    tmpl->AddChild("Drawer1")->AddChild("Lid");
    tmpl->AddComponent<Animator>()->AddState("Drawer1", DrawerOpen("Drawer1"));
    GameObject* a = World().Instantiate(*tmpl);
    GameObject* b = World().Instantiate(*tmpl);
    a->GetComponent<Animator>()->Play("Drawer1");
    b->GetComponent<Animator>()->Play("Drawer1");
    // b was told to play but gains no time while inactive. Once active it needs its own 30 frames
    // to reach 0.5, instead of jumping ahead to where a is.
    b->SetActive(false);
    Frames(30);
    EXPECT_NEAR(a->Find("Drawer1")->GetTransform()->LocalPosition().z, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(b->Find("Drawer1")->GetTransform()->LocalPosition().z, 0.0f);
    b->SetActive(true);
    Frames(30);
    EXPECT_NEAR(b->Find("Drawer1")->GetTransform()->LocalPosition().z, 0.5f, 1e-3f);
}
