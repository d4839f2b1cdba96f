// How the shipped scene answers a player, measured rather than judged: the camera's quick move between
// stations, a rail that follows the finger, a wash ring large enough to read across the room, a refused
// purchase that answers the moment the press starts (its price shakes red, "Not enough gold", the gold
// counter shakes, a sound and a pulse), a purchase whose price flies off as
// "−price", and the short synthesized sounds behind them.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/audio_mgr.h"
#include "content/build_util.h"
#include "content/lock_feel.h"
#include "content/port_feel.h"
#include "content/sounds.h"
#include "content/wash_feel.h"
#include "content/washer_colors.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/world.h"
#include "play/basket_item.h"
#include "play/play_state.h"
#include "state/game_data_manager.h"
#include "stations/dishwasher_item.h"
#include "stations/sterilizer_item.h"
#include "support/game_harness.h"
#include "support/shipped_scene_fixture.h"
#include "tables/tableware_data.h"
#include "tables/tableware_item.h"
#include "ui/main_window.h"
#include "ui/window_manager.h"

namespace {

using engine::GameObject;

// Each test boots the shipped scene on a set of saved preferences, plays it through Driver(), and
// compares what the world, the camera, the haptics and the sound history show with a baseline read
// before the gesture. The helpers depend on a booted game, so Boot or BootWith comes first. A test
// that boots more than once calls Shutdown in between, and chooses through m_dataDir whether the
// next boot starts on its own store or on the one already written.
class SceneFeelTest : public testing_support::ShippedSceneFixture {
protected:
    // Past the tutorial, at a level where every station is open.
    void BootWith(std::vector<Pref> prefs) {
        // The list is taken by value, so these additions stay out of the caller's vector. A test
        // that needs a level other than 6 calls Boot and Settle itself instead of coming through
        // here.
        prefs.push_back({"GuideFinishBool", "string", "True"});
        prefs.push_back({"GameLevel", "int", "6"});
        Boot(prefs);
        Settle();
    }
    // EXPECT_NE records a failure but does not stop the test, so a null pointer still reaches the
    // caller. Where a missing object is the expected answer, the tests call World().FindByPath
    // directly, because this helper would count it as a failure.
    GameObject* Find(const std::string& path) {
        GameObject* object = World().FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        return object;
    }
    // The caller notes the size of the history before a gesture and passes it here. With 7 entries
    // noted and 9 now present, the result is the names of entries 7 and 8; with nothing added it
    // is empty. The mark holds only while the history grows at its end.
    std::vector<std::string> SoundsSince(size_t from) {
        std::vector<std::string> out;
        const auto& history = Engine().Audio().History();
        for (size_t i = from; i < history.size(); ++i)
            out.push_back(history[i].clip);
        return out;
    }
    static bool Contains(const std::vector<std::string>& list, const std::string& item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    }
    // Screen pixels across a ring object (its quad is one unit wide before its scale), as the camera shows
    // it.
    static float ScreenDiameter(GameObject& ring) {
        // Both ends of the quad's horizontal middle line go through the object's full transform
        // and then the camera, so parent scales and perspective count in the result. The length is
        // taken in x and y only, leaving out the depth that WorldToScreenPoint returns in z.
        const engine::Camera* camera = engine::Camera::Main();
        const engine::Transform* t = ring.GetTransform();
        const glm::vec3 a = camera->WorldToScreenPoint(t->TransformPoint(glm::vec3(-0.5f, 0.0f, 0.0f)));
        const glm::vec3 b = camera->WorldToScreenPoint(t->TransformPoint(glm::vec3(0.5f, 0.0f, 0.0f)));
        return glm::length(glm::vec2(b - a));
    }

    const std::string kWasher1 = "WashArea/Washers/Washer1";
    const std::string kWasher2 = "WashArea/Washers/Washer2";  // locked, ten gold, its price shown
};

TEST_F(SceneFeelTest, TheCameraMovesBetweenStationsInUnderEightTenthsOfASecond) {
    BootWith({{"NulockCabinetBool", "string", "True"}});
    // The order matters: each key asks for a different station from the key before it. A key for
    // the station already in view would give no move to time, and elapsed would stay at zero,
    // under the lower bound.
    for (const char* key : {"2", "3", "1"}) {
        SCOPED_TRACE(std::string("key ") + key);
        ASSERT_TRUE(Driver().Key(key));
        float elapsed = 0.0f;
        // The limit of three seconds keeps a blend that does not end from hanging the test; the
        // check after the loop then reports it. Time is counted in frames of a sixtieth, so the
        // accepted range of 0.45 to 0.8 seconds is about 27 to 48 frames.
        while (Engine().Cameras().IsBlending() && elapsed < 3.0f) {
            Driver().Frames(1);
            elapsed += 1.0f / 60.0f;
        }
        EXPECT_FALSE(Engine().Cameras().IsBlending());
        EXPECT_GE(elapsed, 0.45f) << "long enough to see where the view went";
        EXPECT_LE(elapsed, 0.8f);
    }
}

TEST_F(SceneFeelTest, ARailFollowsTheFingerBothWays) {
    std::vector<Pref> prefs = {{"BasketNum", "int", "5"}};
    // Adds the keys 3_AppearBool, 4_AppearBool and 5_AppearBool, to go with the basket count of
    // five.
    for (int row = 3; row <= 5; ++row)
        prefs.push_back({std::to_string(row) + "_AppearBool", "string", "True"});
    BootWith(prefs);
    // The path is kept rather than the object because the driver aims by path. at(1) takes the
    // second basket, and throws if the boot gave fewer than two.
    const std::string basket = testing_support::ThePlay().WashBasket().at(1)->GetGameObject()->Path();
    glm::vec2 board, before, after;
    ASSERT_TRUE(Driver().ScreenPointOf("WashRail/Board", board)) << Driver().LastError();
    // The rail rests at its right end: a finger going left uncovers the baskets further right, and one
    // going back right brings them back.
    struct Step {
        float dx;
        const char* what;
    };
    for (const Step& step : {Step{-300.0f, "left"}, Step{300.0f, "right"}}) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(Driver().ScreenPointOf(basket, before));
        ASSERT_TRUE(Driver().DownAt(board));
        // The drag goes in six moves, each measured from the starting point so that rounding does
        // not add up: for the left step the offsets are -50, -100 and so on to -300 pixels.
        for (int i = 1; i <= 6; ++i)
            ASSERT_TRUE(Driver().MoveAt(board + glm::vec2(step.dx * i / 6.0f, 0.0f)));
        // The basket is measured while the finger is still down, so nothing the rail does after
        // the release enters the distance.
        ASSERT_TRUE(Driver().ScreenPointOf(basket, after));
        ASSERT_TRUE(Driver().Up());
        const float moved = after.x - before.x;
        // The product is positive only when basket and finger went the same way, whichever way
        // that was. The next check allows a quarter of the drag either side: for -300 the basket
        // must have moved between -375 and -225 pixels.
        EXPECT_GT(moved * step.dx, 0.0f) << "the basket moved " << moved << " px";
        EXPECT_NEAR(moved, step.dx, std::abs(step.dx) * 0.25f) << "it keeps under the finger";
    }
}

TEST_F(SceneFeelTest, APressSquashesWhatIsPressedAndLetsItComeBackExactly) {
    BootWith({});
    const std::string basket = testing_support::ThePlay().WashBasket().at(0)->GetGameObject()->Path();
    // The basket first: a tap on the washer sends it in.
    for (const std::string& path : {basket, kWasher2, kWasher1}) {
        SCOPED_TRACE(path);
        engine::Transform* t = Find(path)->GetTransform();
        // Read before the press, since the ratios below and the final comparison are both taken
        // against it. An object whose resting scale is not 1 is therefore judged by the same
        // limits.
        const glm::vec3 rest = t->LocalScale();
        const size_t sounds = Engine().Audio().History().size();
        ASSERT_TRUE(Driver().Down(path)) << Driver().LastError();
        float least = 1.0f, most = 1.0f;
        // Twelve frames, a fifth of a second, are watched with the finger still down, so both the
        // squash and the overshoot have to happen without waiting for the release. The smallest
        // and largest ratios are kept because neither extreme falls on a known frame.
        for (int i = 0; i < 12; ++i) {
            Driver().Frames(1);
            least = std::min(least, t->LocalScale().x / rest.x);
            most = std::max(most, t->LocalScale().x / rest.x);
        }
        ASSERT_TRUE(Driver().Up());
        EXPECT_LT(least, 0.95f) << "it squashes";
        EXPECT_GT(most, 1.0f) << "and bounces back past its size";
        EXPECT_TRUE(Contains(SoundsSince(sounds), "Tap"));
        Run(0.3f);
        // The comparison is exact on purpose. A scale that came back only nearly right would let
        // the object drift a little with every press.
        EXPECT_EQ(t->LocalScale(), rest);
    }
}

TEST_F(SceneFeelTest, ARunningWashShowsALargeRingAndATurningDrum) {
    BootWith({});
    GameObject* ring = Find(kWasher1 + "/useBar");
    GameObject* drum = Find(kWasher1 + "/Door/Drum");
    ASSERT_TRUE(ring && drum);
    EXPECT_FALSE(ring->ActiveInHierarchy()) << "no ring on an idle washer";
    ASSERT_TRUE(Driver().Tap(kWasher1)) << Driver().LastError();
    // The wash is given time to get under way before the ring and the drum are looked at; straight
    // after the tap the load may still be on its way in.
    Run(2.5f);
    ASSERT_TRUE(ring->ActiveInHierarchy());
    ASSERT_TRUE(drum->ActiveInHierarchy());
    // A fifth of the screen's width: about a hundred pixels in the 540-wide window.
    EXPECT_GT(ScreenDiameter(*ring), 0.18f * 1080.0f);
    // The rotation is sampled twice, a fifth of a second apart, because a drum that is visible but
    // standing still would pass the checks above.
    const glm::quat turned = Find(kWasher1 + "/Door/Drum/Swirl")->GetTransform()->LocalRotation();
    Run(0.2f);
    EXPECT_NE(Find(kWasher1 + "/Door/Drum/Swirl")->GetTransform()->LocalRotation(), turned);
}

TEST_F(SceneFeelTest, AFinishedWashHopsOnceAndShowsATickUntilTheLoadIsTakenOut) {
    BootWith({});
    // The badge is found while it is still hidden, so a lookup by path reaches inactive objects
    // too. The same pointer then serves for the whole test.
    GameObject* badge = Find(kWasher1 + "/DoneBadge");
    GameObject* body = Find(kWasher1 + "/Body");
    ASSERT_TRUE(badge && body);
    EXPECT_FALSE(badge->ActiveInHierarchy());
    ASSERT_TRUE(Driver().Tap(kWasher1)) << Driver().LastError();
    auto* washer = Find(kWasher1)->GetComponent<DishwasherItem>();
    // Stepping one frame at a time stops on the first frame where the wash is done, so the hop is
    // watched from its beginning. The limit is 1800 frames, or 30 seconds, and the assertion after
    // the loop fails if the wash has not ended by then.
    for (int frame = 0; frame < 60 * 30 && !washer->m_AfterUse; ++frame)
        Driver().Frames(1);
    ASSERT_TRUE(washer->m_AfterUse);
    EXPECT_TRUE(badge->ActiveInHierarchy()) << "a tick over the clean load";
    // The body rests at scale 1, so the measure starts there and has to rise by more than three
    // hundredths within the half second that follows. By the end of those 30 frames the scale must
    // be exactly 1 again.
    float tallest = 1.0f;
    for (int frame = 0; frame < 30; ++frame) {
        Driver().Frames(1);
        tallest = std::max(tallest, body->GetTransform()->LocalScale().y);
    }
    EXPECT_GT(tallest, 1.03f) << "the machine hops";
    EXPECT_EQ(body->GetTransform()->LocalScale(), glm::vec3(1.0f)) << "once, and stands still again";
    ASSERT_TRUE(Driver().Tap(kWasher1)) << Driver().LastError();
    EXPECT_FALSE(badge->ActiveInHierarchy()) << "taken out, the tick goes";
}

TEST_F(SceneFeelTest, APressWithTooLittleGoldIsRefusedOutLoudTheMomentItStarts) {
    struct Case {
        bool sound, vibration;
    };
    // The second case turns both settings off and expects the same sights without the sound. No
    // pulse is expected in either case, so the first one shows that the refusal itself gives none,
    // even with vibration switched on.
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(std::string("sound ") + (c.sound ? "on" : "off"));
        // Set before the boot, so that each case has a store of its own and the second does not
        // inherit what the first saved.
        m_dataDir = m_dir.Path() / (c.sound ? "with_sound" : "silent");
        BootWith({{"GoldNum", "int", "5"},
                  {"SoundBool", "string", c.sound ? "True" : "False"},
                  {"VibrationBool", "string", c.vibration ? "True" : "False"}});
        GameObject* price = Find(kWasher2 + "/m_GoldTxt");
        ASSERT_TRUE(price && price->ActiveInHierarchy());
        auto* label = price->GetComponent<engine::TextLabel>();
        // Position, colour, sound count and pulse count are all read before the press. Position
        // and colour are compared exactly at the end, so the shake and the flash must restore them
        // and not merely come close.
        const glm::vec3 home = price->GetTransform()->LocalPosition();
        const glm::vec4 colour = label->color;
        const size_t sounds = Engine().Audio().History().size();
        const int pulses = Engine().GetHaptics().PulseCount();

        auto* lock = Find(kWasher2)->GetComponent<content::LockFeel>();
        auto* gold = WindowManager::Instance().FindWindow<MainWindow>("MainWindow")->m_GoldTxt.Get();
        const glm::vec3 goldHome = gold->GetTransform()->LocalPosition();
        ASSERT_TRUE(Driver().Down(kWasher2)) << Driver().LastError();
        Run(0.05f);
        // All of it while the finger is still down, and the press itself has not started.
        EXPECT_EQ(Contains(SoundsSince(sounds), "Refusal"), c.sound);
        // The game's pulses belong to what succeeds; a refusal is heard and seen, never felt.
        EXPECT_EQ(Engine().GetHaptics().PulseCount() - pulses, 0);
        // A white or grey label has equal red and green and fails this. Red has to lead by more
        // than half of the full range.
        EXPECT_GT(label->color.r, label->color.g + 0.5f) << "the price flashes red";
        ASSERT_NE(lock->Notice(), nullptr);
        EXPECT_EQ(lock->Notice()->Find("Text")->GetComponent<engine::TextLabel>()->text, "Not enough gold");
        // Near the price, and on the screen.
        const engine::Camera* camera = engine::Camera::Main();
        const glm::vec3 words = camera->WorldToScreenPoint(lock->Notice()->GetTransform()->Position());
        const glm::vec3 priceAt = camera->WorldToScreenPoint(price->GetTransform()->Position());
        // The limit is a tenth of the screen's height, 234 pixels, measured between the origins of
        // the two objects. The next check likewise tests the origin of the notice, not the edges
        // of its text.
        EXPECT_LT(glm::length(glm::vec2(words - priceAt)), 0.1f * 2340.0f);
        EXPECT_TRUE(words.x > 0.0f && words.x < 1080.0f && words.y > 0.0f && words.y < 2340.0f);
        EXPECT_NE(gold->GetTransform()->LocalPosition(), goldHome) << "the gold counter shakes";
        // The hold that buys has not begun yet, so the refusal seen so far comes from the touch
        // alone.
        EXPECT_FALSE(Find(kWasher2)->GetComponent<DishwasherItem>()->isLongPress);
        float furthest = 0.0f;
        // A shake passes through its home position, so a single sample could read zero. The
        // largest distance over twelve frames does not depend on where in the swing a frame falls.
        for (int i = 0; i < 12; ++i) {
            Driver().Frames(1);
            furthest = std::max(furthest, glm::length(price->GetTransform()->LocalPosition() - home));
        }
        EXPECT_GT(furthest, 0.03f) << "the price shakes";
        ASSERT_TRUE(Driver().Up());
        const std::vector<std::string> heard = SoundsSince(sounds);
        // Counted rather than looked up: a second refusal on the release would make this 2, which
        // Contains would not notice.
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "Refusal"), c.sound ? 1 : 0)
            << "the release says nothing more";
        // The notice has already stood for about a quarter of a second, from the first short run
        // and the twelve frames, so running its full time from here goes past its end.
        Run(content::LockFeel::kNoticeSeconds);
        EXPECT_EQ(lock->Notice(), nullptr) << "the words go away by themselves";
        EXPECT_EQ(price->GetTransform()->LocalPosition(), home);
        EXPECT_EQ(label->color, colour);
        EXPECT_TRUE(Find(kWasher2)->GetComponent<DishwasherItem>()->m_Islock);
        Shutdown();
    }
}

// A basket's crate and the washers that take its load wear one colour; a washer that refuses a load says
// which kind the load needs, and the words go by themselves.
TEST_F(SceneFeelTest, AWasherOfTheWrongKindSaysWhichKindTheLoadNeeds) {
    struct Case {
        const char* what;
        int dirtyID;
        int washer;         // 1 ordinary, 3 purple
        const char* words;  // empty: accepted
    };
    // Each washer meets a load it must turn away, and the purple one also meets a load it must
    // take, so a washer that refused everything would fail the last case.
    const Case cases[] = {
        {"purple load, ordinary washer", 103, 1, "Needs a purple washer"},
        {"grey load, purple washer", 110, 3, "Needs a grey washer"},
        {"purple load, purple washer", 103, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The distance of c from the start of the array is the index of the case, giving
        // directories 0, 1 and 2. This works only because c is a reference into the array; a copy
        // would have an unrelated address.
        m_dataDir = m_dir.Path() / std::to_string(&c - cases);
        BootWith({{"WasherNum", "int", "3"},
                  {"702_unlockBool", "string", "True"},
                  {"703_unlockBool", "string", "True"}});
        BasketItem* basket = testing_support::ThePlay().m_WashSelectBasket();
        ASSERT_NE(basket, nullptr);
        const TablewareItem* kind = TablewareData::Instance().GetItem(c.dirtyID);
        // Puts the kind under test into the selected basket, so the case does not depend on what
        // the boot dealt. The short run after it lets the crate take its colour before the
        // material is read.
        basket->InitItem(kind, nullptr);
        Run(0.05f);
        EXPECT_EQ(content::build::FirstMaterial(basket->GetGameObject()->Find("body"))->GetColor("_Color"),
                  content::WasherAccent(kind->WashColor()))
            << "the crate wears its washer's colour";
        const std::string washer = "WashArea/Washers/Washer" + std::to_string(c.washer);
        const size_t sounds = Engine().Audio().History().size();
        ASSERT_TRUE(Driver().Tap(washer)) << Driver().LastError();
        GameObject* notice = World().FindByPath(washer + "/WrongWasher/Text");
        if (std::string(c.words).empty()) {
            EXPECT_TRUE(Find(washer)->GetComponent<DishwasherItem>()->m_OnUse);
            EXPECT_EQ(notice, nullptr);
        } else {
            EXPECT_FALSE(Find(washer)->GetComponent<DishwasherItem>()->m_OnUse);
            ASSERT_NE(notice, nullptr);
            EXPECT_EQ(notice->GetComponent<engine::TextLabel>()->text, c.words);
            EXPECT_TRUE(Contains(SoundsSince(sounds), "Refusal"));
            Run(content::WashFeel::kWrongWasherSeconds + 0.1f);
            EXPECT_EQ(World().FindByPath(washer + "/WrongWasher"), nullptr);
        }
        Shutdown();
    }
}

TEST_F(SceneFeelTest, ABreakdownSoundsItsAlarmAndARepairWithoutTheGoldIsRefused) {
    // Boot is called directly because BootWith would add level 6 to the list, while this test
    // plays at level 4 and with no gold for the repair.
    Boot({{"GuideFinishBool", "string", "True"}, {"GameLevel", "int", "4"}, {"GoldNum", "int", "0"}});
    Settle();
    const size_t sounds = Engine().Audio().History().size();
    Run(121.0f);  // from level 4 a washer breaks down after two minutes
    GameObject* sign = Find(kWasher1 + "/BrokenEffect");
    ASSERT_TRUE(sign && sign->ActiveInHierarchy());
    EXPECT_TRUE(Contains(SoundsSince(sounds), "Alarm"));
    // The sign does not stand still.
    const glm::vec3 scale = sign->GetTransform()->LocalScale();
    Run(0.3f);
    EXPECT_NE(sign->GetTransform()->LocalScale(), scale);

    // The first breakdown of the game explains itself, once.
    GameObject* tip = World().FindByPath(kWasher1 + "/" + content::WashFeel::kTipKey + "/Text");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->GetComponent<engine::TextLabel>()->text, content::WashFeel::kTipText);
    EXPECT_TRUE(GameDataManager::GetBool(content::WashFeel::kTipKey, false)) << "kept in the store";

    const size_t before = Engine().Audio().History().size();
    const int pulses = Engine().GetHaptics().PulseCount();
    ASSERT_TRUE(Driver().Tap(kWasher1)) << Driver().LastError();
    EXPECT_TRUE(Contains(SoundsSince(before), "Refusal"));
    EXPECT_EQ(Engine().GetHaptics().PulseCount() - pulses, 1);
    EXPECT_TRUE(sign->ActiveInHierarchy()) << "nothing was repaired";
    Run(0.5f);
    EXPECT_EQ(World().FindByPath(kWasher1 + "/" + content::WashFeel::kTipKey), nullptr)
        << "a press dismisses it";

    // The next game on this store breaks down again without a word.
    Shutdown();
    // The data directory is unchanged, so this boot reads the store the first game wrote. The
    // finished tutorial and the flag of the tip come from there, which is why only the level is
    // given again.
    Boot({{"GameLevel", "int", "4"}});
    Settle();
    Run(121.0f);
    ASSERT_TRUE(Find(kWasher1 + "/BrokenEffect")->ActiveInHierarchy());
    EXPECT_EQ(World().FindByPath(kWasher1 + "/" + content::WashFeel::kTipKey), nullptr);
}

TEST_F(SceneFeelTest, AFinishedPieceShowsATickAndAFlashSquareToTheCamera) {
    BootWith({});
    // A washed load has to be sent on before the view changes, or the port tapped below would have
    // no piece to work on.
    WashIntoDisinfection();
    ASSERT_TRUE(Driver().Key("2"));
    Settle();
    const std::string port = "DisinStation/DisinMachine/Machine1/Port1";
    GameObject* badge = Find(port + "/DoneBadge");
    ASSERT_NE(badge, nullptr);
    ASSERT_TRUE(Driver().Tap(port)) << Driver().LastError();
    auto* item = Find(port)->GetComponent<SterilizerItem>();
    ASSERT_TRUE(item->m_OnUse);
    EXPECT_FALSE(badge->ActiveInHierarchy()) << "not while it disinfects";
    for (int frame = 0; frame < 60 * 30 && !item->m_AfterUse; ++frame)
        Driver().Frames(1);
    ASSERT_TRUE(item->m_AfterUse);
    Driver().Frames(2);
    EXPECT_TRUE(badge->ActiveInHierarchy()) << "done: a tick";
    GameObject* flash = item->dishItem->Find("FlashEffect");
    ASSERT_TRUE(flash && flash->ActiveInHierarchy());
    // Seen face-on, not edge-on as a thin line.
    const glm::vec3 toward = engine::Camera::Main()->GetTransform()->Forward();
    // For unit vectors this product is the cosine of the angle between them, so 0.99 allows about
    // eight degrees. A flash seen edge-on would give 0, and one turned the opposite way -1.
    EXPECT_GT(glm::dot(flash->GetTransform()->Forward(), toward), 0.99f);
    ASSERT_TRUE(Driver().Tap(port)) << Driver().LastError();
    Driver().Frames(1);
    EXPECT_FALSE(badge->ActiveInHierarchy()) << "collected, the tick goes";
}

// With a second room to go to, the room in view says which it is.
TEST_F(SceneFeelTest, EachRoomOfTheDisinfectionAreaSaysWhichItIs) {
    BootWith({{"UnlockDisin2Bool", "string", "True"}, {"614_unlockBool", "string", "True"}});
    ASSERT_TRUE(Driver().Key("2"));
    Settle();
    // A sign that is missing or inactive counts as out of view. The test on z is needed because a
    // point behind the camera can still project to x and y inside the screen.
    auto inView = [&](const std::string& path) {
        GameObject* sign = World().FindByPath(path);
        if (!sign || !sign->ActiveInHierarchy()) return false;
        const glm::vec3 p = engine::Camera::Main()->WorldToScreenPoint(sign->GetTransform()->Position());
        return p.x > 0.0f && p.x < 1080.0f && p.y > 0.0f && p.y < 2340.0f && p.z > 0.0f;
    };
    const std::string room1 = "DisinStation/DisinMachine/RoomSign1/Name",
                      room2 = "DisinStation/DisinMachine/RoomSign2/Name";
    EXPECT_TRUE(inView(room1));
    EXPECT_FALSE(inView(room2));
    EXPECT_EQ(Find(room1)->GetComponent<engine::TextLabel>()->text, "Room 1");
    ASSERT_TRUE(Driver().Tap("DisinStation/rightBtn")) << Driver().LastError();
    Run(1.0f);
    EXPECT_FALSE(inView(room1));
    EXPECT_TRUE(inView(room2));
    EXPECT_EQ(Find(room2)->GetComponent<engine::TextLabel>()->text, "Room 2");
}

TEST_F(SceneFeelTest, ABrokenPortTurnsItsRingRedAndShakesItsCountdown) {
    // Past level 3 a port is armed every twenty seconds and breaks half-way through its next piece.
    Boot({{"GuideFinishBool", "string", "True"}, {"GameLevel", "int", "4"}});
    Settle();
    WashIntoDisinfection();
    ASSERT_TRUE(Driver().Key("2"));
    Settle();
    const std::string machine = "DisinStation/DisinMachine/Machine1/";
    // Runs only the time still lacking to 21 seconds on the world's clock: at 15 seconds it runs 6
    // more, and at 25 the maximum turns -4 into 0.
    Run(std::max(0.0f, 21.0f - static_cast<float>(World().Time().time)));  // a port is armed by now
    const size_t sounds = Engine().Audio().History().size();
    SterilizerItem* broken = nullptr;
    // Which port breaks, and when, is not fixed, so pieces are fed by sliding across all four
    // ports and every port is polled after each frame. Both loops stop at the first breakdown;
    // without one, the search gives up after twelve rounds of 180 frames, about 36 seconds of
    // waiting.
    for (int round = 0; round < 12 && !broken; ++round) {
        ASSERT_TRUE(
            Driver().Slide({machine + "Port1", machine + "Port2", machine + "Port3", machine + "Port4"}))
            << Driver().LastError();
        for (int frame = 0; frame < 180 && !broken; ++frame) {
            Driver().Frames(1);
            for (int p = 1; p <= 4; ++p) {
                auto* port = Find(machine + "Port" + std::to_string(p))->GetComponent<SterilizerItem>();
                if (port->BrokenObj->ActiveInHierarchy()) broken = port;
            }
        }
    }
    ASSERT_NE(broken, nullptr) << "a port broke down";
    Driver().Frames(2);
    EXPECT_TRUE(Contains(SoundsSince(sounds), "Alarm"));
    GameObject* tip = broken->GetGameObject()->Find(std::string(content::PortFeel::kTipKey) + "/Text");
    ASSERT_NE(tip, nullptr) << "the first breakdown explains itself";
    EXPECT_EQ(tip->GetComponent<engine::TextLabel>()->text, content::PortFeel::kTipText);
    const glm::vec3 at = engine::Camera::Main()->WorldToScreenPoint(tip->GetTransform()->Position());
    EXPECT_TRUE(at.x > 0.0f && at.x < 1080.0f && at.y > 0.0f && at.y < 2340.0f) << "on the screen";
    EXPECT_TRUE(GameDataManager::GetBool(content::PortFeel::kTipKey, false));
    const glm::vec4 ring =
        content::build::FirstMaterial(broken->GetGameObject()->Find("Ring"))->GetColor("_Color");
    EXPECT_GT(ring.r, 0.8f);
    EXPECT_LT(ring.g, 0.4f) << "red, not the green of a finished port";
    const auto* countdown = broken->BrokenObj->Find("Countdown")->GetComponent<engine::TextLabel>();
    EXPECT_GE(countdown->size, 0.8f) << "a countdown read from across the room";
    // The spread between the furthest left and furthest right positions is used, so the test needs
    // no resting position for a sign that is already shaking when it is found.
    std::vector<float> xs;
    for (int frame = 0; frame < 12; ++frame) {
        Driver().Frames(1);
        xs.push_back(broken->BrokenObj->GetTransform()->LocalPosition().x);
    }
    EXPECT_GT(*std::max_element(xs.begin(), xs.end()) - *std::min_element(xs.begin(), xs.end()), 0.02f)
        << "the warning shakes";
}

TEST_F(SceneFeelTest, APurchaseSendsItsPriceFlyingAndDropsTheLockRing) {
    BootWith({{"GoldNum", "int", "500"}});
    const size_t sounds = Engine().Audio().History().size();
    // The gold is well above the price of ten, so the hold runs through to a purchase. The burst
    // lives only for kBurstSeconds, so it has to be looked up straight after the hold.
    ASSERT_TRUE(Driver().Hold(kWasher2, 2.1f)) << Driver().LastError();
    EXPECT_FALSE(Find(kWasher2)->GetComponent<DishwasherItem>()->m_Islock);
    GameObject* burst = World().FindByPath(kWasher2 + "/PurchaseBurst/Price");
    ASSERT_NE(burst, nullptr) << "the price flies off";
    // The minus sign is written as its three UTF-8 bytes. The literal is split because a hex
    // escape takes in every hex digit that follows, so joined to the next part the last escape
    // would read as \x9210 and not as the byte 92.
    EXPECT_EQ(burst->GetComponent<engine::TextLabel>()->text,
              "\xE2\x88\x92"
              "10");
    EXPECT_TRUE(Contains(SoundsSince(sounds), "Purchase"));
    Run(content::LockFeel::kBurstSeconds + 0.1f);
    EXPECT_EQ(World().FindByPath(kWasher2 + "/PurchaseBurst"), nullptr) << "and is gone";
    EXPECT_FALSE(Find(kWasher2 + "/lockBar")->ActiveInHierarchy()) << "no empty lock track in the drum";
}

TEST(FeedbackSounds, EachIsShortAudibleAndNamedForItsCue) {
    const auto clips = content::MakeFeedbackClips();
    for (AudioMgr::SoundIndex index : AudioMgr::kAllSounds) {
        // DisinFinish is left out, so this test asks nothing of a clip by that name.
        if (index == AudioMgr::SoundIndex::DisinFinish) continue;
        const std::string name = AudioMgr::SoundName(index);
        SCOPED_TRACE(name);
        auto it = std::find_if(clips.begin(), clips.end(), [&](const auto& c) { return c->name == name; });
        // An assertion and not an expectation, because the iterator is dereferenced next and the
        // end of the list has no clip behind it.
        ASSERT_NE(it, clips.end());
        const engine::AudioClip& clip = **it;
        EXPECT_GT(clip.Length(), 0.03f);
        EXPECT_LT(clip.Length(), 1.0f) << "a cue, not a tune";
        float peak = 0.0f;
        for (float s : clip.samples)
            peak = std::max(peak, std::abs(s));
        // The peak is taken over absolute values, so a wave that swings mostly below zero counts
        // as well. Above 0.1 the cue can be heard; above 1 it would pass full scale and be cut
        // off.
        EXPECT_GT(peak, 0.1f);
        EXPECT_LE(peak, 1.0f);
        // It ends in silence: no click when the source is removed.
        EXPECT_LT(std::abs(clip.samples.back()), 0.01f);
    }
}

}  // namespace
