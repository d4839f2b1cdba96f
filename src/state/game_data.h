#pragma once
// The player's persistent values, read from and written to the preference store on every access (nothing
// is cached), and the game's fixed constants.
#include <string>
#include <utility>

#include <glm/vec3.hpp>

class GameData {
public:
    // ---- persistent values (key, default)
    static bool IsFirstGame();  // "FirstGame" (bool), true: no wash started yet
    static void SetIsFirstGame(bool value);
    static int WashNum();  // "WashNum", 0
    static void SetWashNum(int value);
    static int DisinNum();  // "DisinNum", 0
    static void SetDisinNum(int value);
    static int GameLevel();  // "GameLevel", 1
    static void SetGameLevel(int value);
    static int PlayCount();  // "PlayCount", 1
    static void SetPlayCount(int value);
    static float LevelProgress();  // "LevelProgress", 0
    static void SetLevelProgress(float value);
    static int GoldNum();  // "GoldNum", 0
    // Also announces the new amount (GameDataEvents::GoldChanged), which the main window shows.
    static void SetGoldNum(int value);
    // GoldNum += amount, stopping at the most the store holds (INT32_MAX): earnings never wrap around.
    static void AddGold(int amount);
    // GoldNum -= price, never below zero (a price the balance no longer covers takes what there is).
    static void SpendGold(int price);
    static bool Sound();  // "Sound" (bool), true
    static void SetSound(bool value);
    static bool Vibration();  // "Vibration" (bool), true
    static void SetVibration(bool value);
    static float Volume();  // "Volume", 1
    static void SetVolume(float value);
    static int UnlockStage();  // "UnlockStage", 501: the probability row in force
    static void SetUnlockStage(int value);
    static int WasherNum();  // "WasherNum", 2
    static void SetWasherNum(int value);
    static int BasketNum();  // "BasketNum", 2
    static void SetBasketNum(int value);
    static int UnlockBasketNum();  // "UnlockBasketNum", 1
    static void SetUnlockBasketNum(int value);
    static int UnlockWasherNum();  // "UnlockWasherNum", 1
    static void SetUnlockWasherNum(int value);
    static int UnlockPupWasherNum();  // "UnlockPupWasherNum", 0
    static void SetUnlockPupWasherNum(int value);
    static int UnlockGrayWasherNum();  // "UnlockGrayWasherNum", 0
    static void SetUnlockGrayWasherNum(int value);
    static bool UnlockCabinet();  // "NulockCabinet" (bool; the key is spelled so), false
    // Setting it true also announces it (GameDataEvents::CabinetOpened), which the cabinet acts on.
    static void SetUnlockCabinet(bool value);
    static int GuideId();  // "GuideID", 0
    static void SetGuideId(int value);
    static bool UnlockDisin2();  // "UnlockDisin2" (bool), false
    static void SetUnlockDisin2(bool value);
    static bool GuideFinish();  // "GuideFinish" (bool), false
    static void SetGuideFinish(bool value);
    static bool IsUnlockCabinet();  // "IsUnlockCabinet" (bool), false
    static void SetIsUnlockCabinet(bool value);
    static bool CabinetGuideFinish();  // "CabinetGuideFinish" (bool), false
    static void SetCabinetGuideFinish(bool value);
    static int CabintSellNum();  // "CabintSellNum", 0
    static void SetCabintSellNum(int value);
    // "CabinetWaiting" (string), "": pieces the full cabinet rail could not take yet (cabinet_waiting.h)
    static std::string CabinetWaiting();
    static void SetCabinetWaiting(const std::string& value);

    // Repair price of a broken dishwasher: GameLevel * 200 - 400 (used from level 4 on).
    static int MalfunctionSpend();
    // (scale, position) of the dishwasher row's node for the current WasherNum (station_layout).
    static std::pair<glm::vec3, glm::vec3> GetWashersPos();

    // ---- constants
    static constexpr float BasketSpace = 1.25f;  // between neighbouring baskets on a rail
    static constexpr int MalfunctionLv = 4;      // dishwashers break down from this level
    static constexpr float MalfunctionTime = 120.0f;
    static constexpr int AccidentLv = 3;  // sterilizers break down from this level
    static constexpr float AccidentTime = 20.0f;
    static constexpr int BrokenTime = 10;  // seconds a broken sterilizer counts down
    static constexpr int Experience = 1;   // experience per award
    // What a new game starts with: the defaults of WasherNum, BasketNum and UnlockStage.
    static constexpr int StartWasherNum = 2;
    static constexpr int StartBasketNum = 2;
    static constexpr int StartUnlockStage = 501;
};
