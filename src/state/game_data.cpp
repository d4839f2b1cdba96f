/*
 * Reads and writes the player's values by key through GameDataManager, with each getter naming the
 * default that holds until a value is stored. The setters store what they are given without a
 * range check; gold is bounded only in AddGold and SpendGold, which both go through SetGoldNum so
 * that its listeners are told. MalfunctionSpend and GetWashersPos store nothing and work out their
 * result from the current level and washer count on each call.
 */
#include "state/game_data.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "state/game_data_events.h"
#include "state/game_data_manager.h"
#include "state/station_layout.h"

// The key text is the only link to a value stored in an earlier run: change it in the getter and
// setter and existing players fall back to the default. For bools the manager appends "Bool", so
// this one is stored as "FirstGameBool".
bool GameData::IsFirstGame() {
    return GameDataManager::GetBool("FirstGame", true);
}
void GameData::SetIsFirstGame(bool value) {
    GameDataManager::SetBool("FirstGame", value);
}
int GameData::WashNum() {
    return GameDataManager::GetInt("WashNum", 0);
}
void GameData::SetWashNum(int value) {
    GameDataManager::SetInt("WashNum", value);
}
int GameData::DisinNum() {
    return GameDataManager::GetInt("DisinNum", 0);
}
void GameData::SetDisinNum(int value) {
    GameDataManager::SetInt("DisinNum", value);
}
// Starts at 1 rather than 0, unlike the counters above, and MalfunctionSpend relies on the level
// for its price.
int GameData::GameLevel() {
    return GameDataManager::GetInt("GameLevel", 1);
}
void GameData::SetGameLevel(int value) {
    GameDataManager::SetInt("GameLevel", value);
}
int GameData::PlayCount() {
    return GameDataManager::GetInt("PlayCount", 1);
}
void GameData::SetPlayCount(int value) {
    GameDataManager::SetInt("PlayCount", value);
}
float GameData::LevelProgress() {
    return GameDataManager::GetFloat("LevelProgress", 0.0f);
}
void GameData::SetLevelProgress(float value) {
    GameDataManager::SetFloat("LevelProgress", value);
}
int GameData::GoldNum() {
    return GameDataManager::GetInt("GoldNum", 0);
}
void GameData::SetGoldNum(int value) {
    GameDataManager::SetInt("GoldNum", value);
    // Announced after the store has the value, so a listener that calls GoldNum sees the same
    // amount. It fires on each call, even if the amount is unchanged.
    GameDataEvents::Instance().GoldChanged.Invoke(value);
}
namespace {

// The balance after a change, kept within what the store's 32-bit integer holds and never negative.
int ClampedGold(int64_t gold) {
    // The clamp is done in 64 bits and the cast comes after it, so the cast can no longer lose
    // anything.
    return static_cast<int>(std::clamp<int64_t>(gold, 0, std::numeric_limits<int>::max()));
}

}  // namespace

// Widened before adding, because the sum may not fit an int: 2147483000 + 1000 is 2147484000,
// which is stored as 2147483647. A negative amount lowers the balance, down to 0 at most.
void GameData::AddGold(int amount) {
    SetGoldNum(ClampedGold(static_cast<int64_t>(GoldNum()) + amount));
}
// With 150 gold and a price of 200 the result is -50, stored as 0. The caller is not told of the
// shortfall, so one that must refuse a purchase has to compare GoldNum with the price first.
void GameData::SpendGold(int price) {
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
    return GameDataManager::GetFloat("Volume", 1.0f);
}
void GameData::SetVolume(float value) {
    GameDataManager::SetFloat("Volume", value);
}
// The default comes from the header's constant, as it does for WasherNum and BasketNum, so a new
// game's starting values are changed there and not here.
int GameData::UnlockStage() {
    return GameDataManager::GetInt("UnlockStage", StartUnlockStage);
}
void GameData::SetUnlockStage(int value) {
    GameDataManager::SetInt("UnlockStage", value);
}
int GameData::WasherNum() {
    return GameDataManager::GetInt("WasherNum", StartWasherNum);
}
void GameData::SetWasherNum(int value) {
    GameDataManager::SetInt("WasherNum", value);
}
int GameData::BasketNum() {
    return GameDataManager::GetInt("BasketNum", StartBasketNum);
}
void GameData::SetBasketNum(int value) {
    GameDataManager::SetInt("BasketNum", value);
}
// Kept under its own key, apart from BasketNum, and with a different default; setting one leaves
// the other as it is.
int GameData::UnlockBasketNum() {
    return GameDataManager::GetInt("UnlockBasketNum", 1);
}
void GameData::SetUnlockBasketNum(int value) {
    GameDataManager::SetInt("UnlockBasketNum", value);
}
int GameData::UnlockWasherNum() {
    return GameDataManager::GetInt("UnlockWasherNum", 1);
}
void GameData::SetUnlockWasherNum(int value) {
    GameDataManager::SetInt("UnlockWasherNum", value);
}
int GameData::UnlockPupWasherNum() {
    return GameDataManager::GetInt("UnlockPupWasherNum", 0);
}
void GameData::SetUnlockPupWasherNum(int value) {
    GameDataManager::SetInt("UnlockPupWasherNum", value);
}
int GameData::UnlockGrayWasherNum() {
    return GameDataManager::GetInt("UnlockGrayWasherNum", 0);
}
void GameData::SetUnlockGrayWasherNum(int value) {
    GameDataManager::SetInt("UnlockGrayWasherNum", value);
}
// The misspelled key must stay as it is in both functions, or stored values would no longer be
// found. IsUnlockCabinet below is a separate flag with its own key, and neither setter touches the
// other.
bool GameData::UnlockCabinet() {
    return GameDataManager::GetBool("NulockCabinet", false);
}
void GameData::SetUnlockCabinet(bool value) {
    GameDataManager::SetBool("NulockCabinet", value);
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
    return GameDataManager::GetInt("CabintSellNum", 0);
}
void GameData::SetCabintSellNum(int value) {
    GameDataManager::SetInt("CabintSellNum", value);
}
// The raw text as stored. cabinet_waiting::Parse and Format define its layout, so the list is
// better changed through that namespace than by building the string by hand.
std::string GameData::CabinetWaiting() {
    return GameDataManager::GetString("CabinetWaiting");
}
void GameData::SetCabinetWaiting(const std::string& value) {
    GameDataManager::SetString("CabinetWaiting", value);
}

// Rises by 200 a level: level 4, the value of MalfunctionLv, gives 4 * 200 - 400 = 400, and level
// 5 gives 600. The formula is 0 at level 2 and negative at level 1, so it is a price only above
// level 2.
int GameData::MalfunctionSpend() {
    return GameLevel() * 200 - 400;
}

// Scale comes first in the pair and position second; both have the same type, so the compiler does
// not catch a swap. The pose follows the stored WasherNum, so it has to be fetched again after
// that changes.
std::pair<glm::vec3, glm::vec3> GameData::GetWashersPos() {
    const station_layout::RowPose pose = station_layout::WasherRowPose(WasherNum());
    return {pose.scale, pose.position};
}
