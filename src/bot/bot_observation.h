#pragma once
// What the play bot sees: the automation dump read into plain records. Only what a player could tell from
// the screen is used to decide (the colours of baskets and washers stand for their WashType and Type, the
// price labels for their prices); the rest feeds the report.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace scullery::bot {

enum class View { None = 0, Wash = 1, Disin = 2, Cabinet = 3 };

struct Basket {
    std::string path;
    int dirtyId = 0;
    int basketNum = 0;  // the basket row of a rail slot that can be bought; 0 for the others
    std::string kind;   // the drawer kind of the load: disc, square, bowl, ...
    int washType = 1;
    int disinType = 1;
    int count = 0;
    bool gold = false;
    bool locked = false;
    int price = 0;
    bool selected = false;
};

struct Washer {
    std::string path;
    int id = 0;
    int type = 1;
    bool active = false;
    bool locked = false;
    int price = 0;
    bool priceShown = false;
    std::string state;  // idle | loading | washing | done | broken
    bool pendingBreakdown = false;
    int repairPrice = 0;
    int load = 0;  // DirtyID of the load inside, 0 for none
};

struct Machine {
    std::string path;
    std::string lockPath;
    int id = 0;
    bool locked = false;
    int price = 0;
    bool priceShown = false;
};

struct Port {
    std::string path;
    int line = 0;
    int index = 0;
    bool locked = false;
    std::string state;  // free | disinfecting | broken | done
    int dirtyId = 0;
    bool armed = false;
    std::vector<int> group;  // the line indices of a multi-port piece; empty for one port
};

struct Drawer {
    std::string path;
    int id = 0;
    std::string kind;
    bool locked = false;
    int price = 0;
    bool priceShown = false;
    int filled = 0;
    int slots = 0;
    bool sellButton = false;
    std::vector<std::string> slotPaths;
    std::vector<bool> slotOpen;
    std::string sellPath;
};

struct Button {
    bool shown = false;
    std::string path;
};

struct Guide {
    int id = 0;
    bool shown = false;
    std::string text;
    std::string fingerState;
    std::string target;
};

struct Observation {
    double time = 0.0;
    bool inPlay = false;  // the play scene is up
    int level = 1;
    int levelRows = 0;  // levels of the level table: the last level is the last row
    int gold = 0;
    float progress = 0.0f;  // experience towards the next level
    bool cabinetUnlocked = false;
    bool guideFinished = false;
    bool cabinetGuideFinished = false;
    View view = View::None;
    std::vector<Basket> wash, disin, cabinet;
    std::string washSelected, disinSelected, cabinetSelected;
    std::map<std::string, std::string> boards;  // rail ("wash", "disin", "cabinet") -> board path
    std::vector<Washer> washers;
    std::vector<Machine> machines;
    std::vector<Port> ports;
    float areaX = 0.0f;  // 0: the first half of the disinfection area in view, -10: the second
    Button rightArrow, leftArrow;
    std::vector<Drawer> drawers;
    std::string openDrawer;
    std::map<std::string, Button> mainButtons;  // by field name: m_WashBtn, m_DisinRightBtn, ...
    bool awardOpen = false;
    std::string awardClose;
    bool settingsOpen = false;
    std::string settingsClose;
    Guide guide;
    std::vector<bool> redDots;
};

Observation ReadObservation(const nlohmann::ordered_json& dump);

// Whether a washer of colour `washerType` takes a load that needs `washType` (1 fits every washer).
inline bool Fits(int washType, int washerType) {
    return washType == 1 || washType == washerType;
}

// Which half of the disinfection area shows a machine: machines 0-3 stand in the first, 4-7 in the second.
inline int HalfOfMachine(int machineIndex) {
    return machineIndex < 4 ? 0 : 1;
}
inline int HalfOfLine(int line) {
    return line <= 2 ? 0 : 1;
}

}  // namespace scullery::bot
