/*
 * Boots the game into its play scene for the tests and turns seconds of play into whole frames.
 */
#include "play/play_fixture.h"

#include "platform/world.h"

namespace play_test {

void PlayFixture::BootPlay(const std::vector<Pref>& prefs, uint64_t seed) {
    Boot(prefs, seed);
    ASSERT_EQ(World().ActiveSceneName(), "GameStart");
    ASSERT_NE(GameManager::Instance(), nullptr);
}

void PlayFixture::Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.51 s is 30.6 frames and runs 31.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    Driver().Frames(frames);
}

}  // namespace play_test
