#pragma once
// Messages to windows; their parameters are a list of loosely typed values read by position.
enum class UIMsgID {
    None = 0,
    InitGame = 1,
    LevelUp = 2,
    UpdateGold = 3,
    UnlockCabinet = 4,
    GoldEffect = 5,
    UpdateAward = 6,
    ShowCabintBtn = 7,
    CabinetSell = 8,
    ShootText = 9,
    InsufficientFund = 10,
    ShowGuid = 11,
    DisinRedDot = 12,
};
