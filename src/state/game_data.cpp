/*
 * Turns the player's saved values into typed getters and setters, with each pair bound to one key
 * of the preference store. A setter hands its value to GameDataManager as given, while most
 * numeric getters pass what they read through StoredRanges with a lowest and a highest value, so
 * limits apply on reading and not on writing. Gold and the cabinet flag also raise an event once
 * the value has been stored. The last two methods derive their results from those getters: a
 * repair price from the level, and the row's pose from the number of washers.
 */
#include "state/game_data.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "state/game_data_events.h"
#include "state/game_data_manager.h"
#include "state/station_layout.h"
#include "state/stored_ranges.h"

namespace {

StoredRanges& Ranges() {
    return StoredRanges::Instance();
}

// A counter the game raises by one: from lo up to where raising it still fits an int.
int Count(std::string_view key, int fallback, int lo) {
    return Ranges().Int(key, GameDataManager::GetInt(key, fallback), lo, StoredRanges::kMostCount);
}

// A number of dishwashers: no more than the scene has.
int Washers(std::string_view key, int fallback, int lo) {
    return Ranges().Int(key, GameDataManager::GetInt(key, fallback), lo, station_layout::kDishwashers);
}

// The balance after a change, kept within what the store's 32-bit integer holds and never negative.
int ClampedGold(int64_t gold) {
    return static_cast<int>(std::clamp<int64_t>(gold, 0, std::numeric_limits<int>::max()));
}

}  // namespace

bool GameData::IsFirstGame() {
    // The default covers a missing entry only. Text that is neither true nor false reads false, so
    // a damaged entry counts as a game already begun; Sound and Vibration, which also default to
    // true, behave the same way.
    return GameDataManager::GetBool("FirstGame", true);
}
void GameData::SetIsFirstGame(bool value) {
    GameDataManager::SetBool("FirstGame", value);
}
int GameData::WashNum() {
    return Count("WashNum", 0, 0);
}
void GameData::SetWashNum(int value) {
    GameDataManager::SetInt("WashNum", value);
}
int GameData::DisinNum() {
    return Count("DisinNum", 0, 0);
}
void GameData::SetDisinNum(int value) {
    GameDataManager::SetInt("DisinNum", value);
}
int GameData::GameLevel() {
    // The upper limit is asked for on each read because it follows the level table and is not a
    // constant here.
    return Ranges().Int("GameLevel", GameDataManager::GetInt("GameLevel", 1), 1, Ranges().MostLevel());
}
void GameData::SetGameLevel(int value) {
    GameDataManager::SetInt("GameLevel", value);
}
int GameData::PlayCount() {
    return Count("PlayCount", 1, 1);
}
void GameData::SetPlayCount(int value) {
    GameDataManager::SetInt("PlayCount", value);
}
float GameData::LevelProgress() {
    return Ranges().Float("LevelProgress", GameDataManager::GetFloat("LevelProgress", 0.0f), 0.0f,
                          std::numeric_limits<float>::max(), 0.0f);
}
void GameData::SetLevelProgress(float value) {
    GameDataManager::SetFloat("LevelProgress", value);
}
int GameData::GoldNum() {
    // Unlike the counters read through Count, gold may reach the largest int: AddGold widens
    // before it adds, so no headroom for a raise has to be kept.
    return Ranges().Int("GoldNum", GameDataManager::GetInt("GoldNum", 0), 0, std::numeric_limits<int>::max());
}
void GameData::SetGoldNum(int value) {
    GameDataManager::SetInt("GoldNum", value);
    // Raised after the store call, so a listener that reads GoldNum again finds the new amount. It
    // is raised even when the amount has not changed.
    GameDataEvents::Instance().GoldChanged.Invoke(value);
}
void GameData::AddGold(int amount) {
    // The balance is widened before the addition, because an int sum could overflow before the
    // clamp saw it. For example, 2147483600 + 100 gives 2147483700 in 64 bits and is stored as
    // 2147483647. Going through SetGoldNum also announces the change.
    SetGoldNum(ClampedGold(static_cast<int64_t>(GoldNum()) + amount));
}
void GameData::SpendGold(int price) {
    // A balance of 50 and a price of 80 give -30, which is stored as 0. There is no refusal and no
    // return value, so a caller that must not sell on credit has to compare GoldNum with the price
    // first.
    SetGoldNum(ClampedGold(static_cast<int64_t>(GoldNum()) - price));
}
bool GameData::Sound() {
    return GameDataManager::GetBool("Sound", true);
}
void GameData::SetSound(bool value) {
    GameDataManager::SetBool("Sound", value);
}
bool GameData::Vibration() {
    return GameDataManager::GetBool("Vibration", true);
}
void GameData::SetVibration(bool value) {
    GameDataManager::SetBool("Vibration", value);
}
float GameData::Volume() {
    return Ranges().Float("Volume", GameDataManager::GetFloat("Volume", 1.0f), 0.0f, 1.0f, 1.0f);
}
void GameData::SetVolume(float value) {
    GameDataManager::SetFloat("Volume", value);
}
int GameData::UnlockStage() {
    // Returned as stored, with no range applied; GuideId does the same.
    return GameDataManager::GetInt("UnlockStage", StartUnlockStage);
}
void GameData::SetUnlockStage(int value) {
    GameDataManager::SetInt("UnlockStage", value);
}
int GameData::WasherNum() {
    // The starting number is both the default and the lowest value, so the range passed here is 2
    // to 9.
    return Ranges().Int("WasherNum", GameDataManager::GetInt("WasherNum", StartWasherNum), StartWasherNum,
                        station_layout::kDishwashers);
}
void GameData::SetWasherNum(int value) {
    GameDataManager::SetInt("WasherNum", value);
}
int GameData::BasketNum() {
    // The lower limit must not exceed the upper one. If the most baskets allowed were 1, the
    // starting number 2 would be above it, so std::min brings the lower limit down to 1 as well.
    const int most = Ranges().MostBaskets();
    return Ranges().Int("BasketNum", GameDataManager::GetInt("BasketNum", StartBasketNum),
                        std::min(StartBasketNum, most), most);
}
void GameData::SetBasketNum(int value) {
    GameDataManager::SetInt("BasketNum", value);
}
int GameData::UnlockBasketNum() {
    return Ranges().Int("UnlockBasketNum", GameDataManager::GetInt("UnlockBasketNum", 1), 1,
                        Ranges().MostBaskets());
}
void GameData::SetUnlockBasketNum(int value) {
    GameDataManager::SetInt("UnlockBasketNum", value);
}
int GameData::UnlockWasherNum() {
    // At least one washer counts as unlocked here, while the Pup and Gray counts below start from
    // 0.
    return Washers("UnlockWasherNum", 1, 1);
}
void GameData::SetUnlockWasherNum(int value) {
    GameDataManager::SetInt("UnlockWasherNum", value);
}
int GameData::UnlockPupWasherNum() {
    return Washers("UnlockPupWasherNum", 0, 0);
}
void GameData::SetUnlockPupWasherNum(int value) {
    GameDataManager::SetInt("UnlockPupWasherNum", value);
}
int GameData::UnlockGrayWasherNum() {
    return Washers("UnlockGrayWasherNum", 0, 0);
}
void GameData::SetUnlockGrayWasherNum(int value) {
    GameDataManager::SetInt("UnlockGrayWasherNum", value);
}
bool GameData::UnlockCabinet() {
    // Getter and setter must use the same key spelling. Changing it would leave values already
    // saved under the old key unread, and the cabinet would read as locked.
    return GameDataManager::GetBool("NulockCabinet", false);
}
void GameData::SetUnlockCabinet(bool value) {
    GameDataManager::SetBool("NulockCabinet", value);
    // Storing false is silent. Storing true raises the event on each call, including when the flag
    // was true already, so listeners must cope with a repeat.
    if (value) GameDataEvents::Instance().CabinetOpened.Invoke();
}
int GameData::GuideId() {
    return GameDataManager::GetInt("GuideID", 0);
}
void GameData::SetGuideId(int value) {
    GameDataManager::SetInt("GuideID", value);
}
bool GameData::UnlockDisin2() {
    return GameDataManager::GetBool("UnlockDisin2", false);
}
void GameData::SetUnlockDisin2(bool value) {
    GameDataManager::SetBool("UnlockDisin2", value);
}
bool GameData::GuideFinish() {
    return GameDataManager::GetBool("GuideFinish", false);
}
void GameData::SetGuideFinish(bool value) {
    GameDataManager::SetBool("GuideFinish", value);
}
bool GameData::IsUnlockCabinet() {
    // A separate entry from the one behind UnlockCabinet: setting either flag leaves the other as
    // it was, and this one raises no event.
    return GameDataManager::GetBool("IsUnlockCabinet", false);
}
void GameData::SetIsUnlockCabinet(bool value) {
    GameDataManager::SetBool("IsUnlockCabinet", value);
}
bool GameData::CabinetGuideFinish() {
    return GameDataManager::GetBool("CabinetGuideFinish", false);
}
void GameData::SetCabinetGuideFinish(bool value) {
    GameDataManager::SetBool("CabinetGuideFinish", value);
}
int GameData::CabintSellNum() {
    return Count("CabintSellNum", 0, 0);
}
void GameData::SetCabintSellNum(int value) {
    GameDataManager::SetInt("CabintSellNum", value);
}
std::string GameData::CabinetWaiting() {
    return GameDataManager::GetString("CabinetWaiting");
}
void GameData::SetCabinetWaiting(const std::string& value) {
    GameDataManager::SetString("CabinetWaiting", value);
}

int GameData::MalfunctionSpend() {
    // GameLevel is read into the level table's range; the wide product keeps a table of any length exact.
    const int64_t price = static_cast<int64_t>(GameLevel()) * 200 - 400;
    // Level 4 costs 4 * 200 - 400 = 400. Level 2 gives 0 and level 1 gives -200, and the clamp
    // lets that negative number through because it limits the result to what an int holds, not to
    // zero.
    return static_cast<int>(
        std::clamp<int64_t>(price, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::pair<glm::vec3, glm::vec3> GameData::GetWashersPos() {
    // The count comes from WasherNum, so it has already been through its range. With 2 washers the
    // result is scale 1.9 and position (0.3, 1.5, 6.0); a count without a case of its own, such as
    // 3, takes the default pose. The scale comes first in the pair.
    const station_layout::RowPose pose = station_layout::WasherRowPose(WasherNum());
    return {pose.scale, pose.position};
}
