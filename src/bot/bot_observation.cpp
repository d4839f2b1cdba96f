/*
 * Reads one JSON dump into an Observation that holds its own copies, so the dump can go away
 * afterwards. The small readers at the top do the lookups, and ReadObservation chains them section
 * by section. A missing key or a value of another type becomes a default, so a dump taken outside
 * the play scene still gives a complete record, with empty lists and nothing shown.
 */
#include "bot/bot_observation.h"

#include <nlohmann/json.hpp>

namespace scullery::bot {

namespace {

using Json = nlohmann::ordered_json;

// Returns a reference into `object` or to the static null, which has to outlive the call. As a
// null is itself a valid argument, lookups nest without checks: a missing "windows" makes every
// field below it null too.
const Json& Field(const Json& object, const char* key) {
    static const Json kNull;
    if (!object.is_object()) return kNull;
    auto it = object.find(key);
    return it == object.end() ? kNull : *it;
}

int Int(const Json& object, const char* key, int fallback = 0) {
    const Json& v = Field(object, key);
    // A fractional number is cut towards zero, so 3.7 reads as 3; a number written as a string
    // gives the fallback.
    return v.is_number() ? v.get<int>() : fallback;
}

double Number(const Json& object, const char* key, double fallback = 0.0) {
    const Json& v = Field(object, key);
    return v.is_number() ? v.get<double>() : fallback;
}

bool Bool(const Json& object, const char* key) {
    const Json& v = Field(object, key);
    return v.is_boolean() && v.get<bool>();
}

std::string Text(const Json& object, const char* key) {
    const Json& v = Field(object, key);
    return v.is_string() ? v.get<std::string>() : std::string();
}

// A missing button comes out as not shown with an empty path.
Button ReadButton(const Json& object) {
    return {Bool(object, "shown"), Text(object, "path")};
}

std::vector<Basket> ReadRail(const Json& rail) {
    std::vector<Basket> out;
    if (!rail.is_array()) return out;
    // Values go in by position and must follow the member order of Basket; two swapped numbers
    // would still compile. A missing WashType becomes 1, which Fits accepts for every washer.
    for (const Json& b : rail)
        out.push_back({Text(b, "path"), Int(b, "DirtyID"), Int(b, "BasketNum"), Text(b, "kind"),
                       Int(b, "WashType", 1), Int(b, "DisinType", 1), Int(b, "count"), Bool(b, "gold"),
                       Bool(b, "locked"), Int(b, "price"), Bool(b, "selected")});
    return out;
}

}  // namespace

Observation ReadObservation(const Json& dump) {
    Observation o;
    o.time = Number(dump, "time");
    const Json& prefs = Field(dump, "prefs");
    // Both conditions are needed: the scene name alone does not count while the dump has no prefs
    // object.
    o.inPlay = prefs.is_object() && Text(dump, "scene") == "GameStart";
    o.level = Int(prefs, "GameLevel", 1);
    o.levelRows = Int(dump, "level_rows");
    o.gold = Int(prefs, "GoldNum");
    o.progress = static_cast<float>(Number(prefs, "LevelProgress"));
    o.cabinetUnlocked = Bool(prefs, "UnlockCabinet");
    o.guideFinished = Bool(prefs, "GuideFinish");
    o.cabinetGuideFinished = Bool(prefs, "CabinetGuideFinish");
    // The dump's numbers must match the View enumerators: 2 is Disin, and a missing view gives 0,
    // None.
    o.view = static_cast<View>(Int(dump, "view"));

    const Json& rails = Field(dump, "rails");
    o.wash = ReadRail(Field(rails, "wash"));
    o.disin = ReadRail(Field(rails, "disin"));
    o.cabinet = ReadRail(Field(rails, "cabinet"));
    const Json& selection = Field(dump, "selection");
    o.washSelected = Text(selection, "wash");
    o.disinSelected = Text(selection, "disin");
    o.cabinetSelected = Text(selection, "cabinet");
    const Json& boards = Field(dump, "rail_boards");
    // All three keys are set even when the dump has no path for them, so a reader must test for an
    // empty string as well as a missing key.
    for (const char* rail : {"wash", "disin", "cabinet"})
        o.boards[rail] = Text(boards, rail);

    // A missing list arrives as null, over which the loop runs zero times; the lists below rely on
    // the same.
    for (const Json& w : Field(dump, "washers")) {
        Washer washer;
        washer.path = Text(w, "path");
        washer.id = Int(w, "WasherID");
        washer.type = Int(w, "Type", 1);
        washer.active = Bool(w, "active");
        washer.locked = Bool(w, "locked");
        washer.price = Int(w, "price");
        washer.priceShown = Bool(w, "price_shown");
        washer.state = Text(w, "state");
        washer.pendingBreakdown = Bool(w, "pending_breakdown");
        washer.repairPrice = Int(w, "repair_price");
        washer.load = Int(w, "load");
        o.washers.push_back(std::move(washer));
    }
    for (const Json& m : Field(dump, "machines"))
        o.machines.push_back({Text(m, "path"), Text(m, "lock_path"), Int(m, "DisinID"), Bool(m, "locked"),
                              Int(m, "price"), Bool(m, "price_shown")});
    for (const Json& p : Field(dump, "ports")) {
        Port port;
        port.path = Text(p, "path");
        port.line = Int(p, "line");
        port.index = Int(p, "index");
        port.locked = Bool(p, "locked");
        port.state = Text(p, "state");
        port.dirtyId = Int(p, "DirtyID");
        port.armed = Bool(p, "armed");
        // An empty group stands for a piece in one port. With a group of 3 and 4, the ledger files
        // the piece under 3 and counts two ports.
        for (const Json& g : Field(p, "group"))
            if (g.is_number()) port.group.push_back(g.get<int>());
        o.ports.push_back(std::move(port));
    }
    // A missing value reads as 0, which HalfInView takes for the first half; -10 lies below its
    // limit of -5 and means the second.
    o.areaX = static_cast<float>(Number(dump, "area_x"));
    const Json& arrows = Field(dump, "area_buttons");
    o.rightArrow = ReadButton(Field(arrows, "right"));
    o.leftArrow = ReadButton(Field(arrows, "left"));

    for (const Json& d : Field(dump, "drawers")) {
        Drawer drawer;
        drawer.path = Text(d, "path");
        drawer.id = Int(d, "DrawerID");
        drawer.kind = Text(d, "kind");
        drawer.locked = Bool(d, "locked");
        drawer.price = Int(d, "price");
        drawer.priceShown = Bool(d, "price_shown");
        drawer.filled = Int(d, "filled");
        drawer.slots = Int(d, "slots");
        drawer.sellButton = Bool(d, "sell_button");
        // A bad entry becomes an empty path instead of being dropped, since slotPaths and slotOpen
        // are matched by index.
        for (const Json& s : Field(d, "slot_paths"))
            drawer.slotPaths.push_back(s.is_string() ? s.get<std::string>() : std::string());
        for (const Json& s : Field(d, "slot_open"))
            drawer.slotOpen.push_back(s.is_boolean() && s.get<bool>());
        // Makes the lengths equal: four paths with three flags get a fourth flag of false, and
        // surplus flags are cut off.
        drawer.slotOpen.resize(drawer.slotPaths.size(), false);
        drawer.sellPath = Text(d, "sell_path");
        o.drawers.push_back(std::move(drawer));
    }
    o.openDrawer = Text(dump, "open_drawer");

    const Json& windows = Field(dump, "windows");
    const Json& main = Field(windows, "MainWindow");
    const Json& buttons = Field(main, "buttons");
    // Only an object's items have field names as keys; an array would file the buttons under its
    // indices.
    if (buttons.is_object())
        for (const auto& [name, button] : buttons.items())
            o.mainButtons[name] = ReadButton(button);
    // A non-boolean entry counts as false and keeps its place, so the later dots do not shift.
    for (const Json& dot : Field(main, "red_dots"))
        o.redDots.push_back(dot.is_boolean() && dot.get<bool>());
    const Json& award = Field(windows, "AwardWindow");
    o.awardOpen = Bool(award, "open");
    o.awardClose = Text(award, "close_path");
    const Json& settings = Field(windows, "SettingWindow");
    o.settingsOpen = Bool(settings, "open");
    o.settingsClose = Text(settings, "close_path");

    const Json& guide = Field(dump, "guide");
    o.guide.id = Int(guide, "id");
    o.guide.shown = Bool(guide, "shown");
    o.guide.text = Text(guide, "text");
    o.guide.fingerState = Text(guide, "finger_state");
    o.guide.target = Text(guide, "target");
    return o;
}

}  // namespace scullery::bot
