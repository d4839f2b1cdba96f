/*
 * Turns a wish, such as another station in view or a basket within reach, into at most one tap or
 * drag, and waits for the picture after a change of station or half. Each decision rests on the
 * observation passed in, which a gesture does not refresh, so after a true result the caller needs
 * a new one before asking again. Only Settle carries memory between calls: the last view and open
 * drawer it was shown.
 */
#include "bot/bot_moves.h"

#include <algorithm>
#include <cmath>

namespace scullery::bot {

namespace {

// The camera blends to a new station in about two seconds; a player waits for the picture to settle.
constexpr float kSettleLimit = 3.5f;

// The pointer aims into `rail` and lasts only as long as that vector; null means no basket there
// has the path.
const Basket* FindBasket(const std::vector<Basket>& rail, const std::string& path) {
    for (const Basket& b : rail)
        if (b.path == path) return &b;
    return nullptr;
}

const std::vector<Basket>& RailOf(const std::string& rail, const Observation& o) {
    if (rail == "disin") return o.disin;
    if (rail == "cabinet") return o.cabinet;
    return o.wash;
}

}  // namespace

// From the wash station a trip to the cabinet starts with the button to disinfection; the next
// call, made with the new view, picks m_CabinetBtn.
const char* ButtonTowards(View from, View to) {
    if (from == to) return nullptr;
    switch (from) {
        case View::Wash:
            return "m_DisinRightBtn";
        case View::Disin:
            return to == View::Wash ? "m_WashBtn" : "m_CabinetBtn";
        case View::Cabinet:
            return "m_DisinLeftBtn";
        case View::None:
            return nullptr;
    }
    return nullptr;
}

bool Moves::GoTo(View target, const Observation& o) {
    const char* field = ButtonTowards(o.view, target);
    if (!field) return false;
    auto it = o.mainButtons.find(field);
    if (it == o.mainButtons.end() || !it->second.shown) return false;
    if (!m_finger.Tap(it->second.path)) return false;
    // The station the button leads to: one step along the row.
    const View next = o.view == View::Wash ? View::Disin : o.view == View::Cabinet ? View::Disin : target;
    const char* rail = next == View::Wash ? "wash" : next == View::Disin ? "disin" : "cabinet";
    auto board = o.boards.find(rail);
    // `o.view` still names the station being left, so the wait needs the board of `next`. Without
    // a board path the tap still counts as the step.
    if (board != o.boards.end() && !board->second.empty())
        m_finger.WaitUntilStill(board->second, kSettleLimit);
    return true;
}

bool Moves::ToHalf(int half, const Observation& o) {
    if (HalfInView(o) == half) return false;
    const Button& arrow = half == 1 ? o.rightArrow : o.leftArrow;
    if (!arrow.shown || !m_finger.Tap(arrow.path)) return false;
    // A port of the half it brings into view settles when the area's slide is over.
    for (size_t i = 0; i < o.ports.size(); ++i)
        if (HalfOfLine(o.ports[i].line) == half) {
            m_finger.WaitUntilStill(o.ports[i].path, kSettleLimit);
            break;
        }
    return true;
}

bool Moves::Settle(const Observation& o) {
    bool waited = false;
    if (o.view != m_settledView) {
        // Remembered at once, so another call with the same view returns without waiting again.
        m_settledView = o.view;
        const char* rail = o.view == View::Wash ? "wash" : o.view == View::Disin ? "disin" : "cabinet";
        auto board = o.boards.find(rail);
        if (board != o.boards.end() && !board->second.empty()) {
            m_finger.WaitUntilStill(board->second, kSettleLimit);
            waited = true;
        }
    }
    if (o.openDrawer != m_settledDrawer) {
        // Opening, the drawer's slots come out; closing, the drawer goes back in.
        const std::string moving = o.openDrawer.empty() ? m_settledDrawer : o.openDrawer;
        // Overwritten only after `moving` has read it: on closing, the old name is the only trace
        // of which drawer moved.
        m_settledDrawer = o.openDrawer;
        for (const Drawer& d : o.drawers)
            if (d.path == moving && !d.slotPaths.empty()) {
                m_finger.WaitUntilStill(o.openDrawer.empty() ? d.path : d.slotPaths.front(), kSettleLimit);
                waited = true;
            }
    }
    return waited;
}

bool Moves::CloseWindows(const Observation& o) {
    // The award window goes first and its tap alone decides the result; settings wait for a later
    // call.
    if (o.awardOpen && !o.awardClose.empty()) return m_finger.Tap(o.awardClose);
    if (o.settingsOpen && !o.settingsClose.empty()) return m_finger.Tap(o.settingsClose);
    return false;
}

bool Moves::ScrollTo(const std::string& rail, const std::string& basketPath, const Observation& o) {
    if (m_finger.CanPress(basketPath)) return false;
    glm::vec2 target;
    if (!m_finger.ScreenPoint(basketPath, target)) return false;
    const glm::vec2 screen = m_finger.ScreenSize();
    const std::vector<Basket>& baskets = RailOf(rail, o);
    auto board = o.boards.find(rail);
    const std::string boardPath = board == o.boards.end() ? std::string() : board->second;
    const std::string boardTaker = boardPath.empty() ? std::string() : m_finger.TakerOf(boardPath);

    // Grab the rail where a press drags it: the board, or an unlocked basket (which hands the press on).
    // A locked basket would start a purchase instead.
    std::vector<std::string> grips;
    if (!boardPath.empty()) grips.push_back(boardPath);
    for (const Basket& b : baskets)
        if (!b.locked) grips.push_back(b.path);
    for (const std::string& grip : grips) {
        glm::vec2 from;
        if (!m_finger.ScreenPoint(grip, from)) continue;
        if (from.x < 0.0f || from.y < 0.0f || from.x > screen.x || from.y > screen.y) continue;
        const std::string taker = m_finger.TakerAt(from);
        const Basket* held = FindBasket(baskets, taker);
        // Whatever covers the rail would take the press, so a grip counts only if its taker is the
        // board's own or an unlocked basket of this rail.
        if (taker != boardTaker && !(held && !held->locked)) continue;
        const float reach = screen.x * 0.4f;
        // On a screen 1000 wide with the basket at 1300, the way to the centre is -800, cut to
        // -400. A grip at 300 then ends at 1 instead of -100, so the finger stays on the screen.
        const float dx = std::clamp(screen.x * 0.5f - target.x, -reach, reach);
        if (std::abs(dx) < 4.0f) return false;
        const glm::vec2 to(std::clamp(from.x + dx, 1.0f, screen.x - 1.0f), from.y);
        if (!m_finger.Drag(from, to)) return false;
        glm::vec2 after;
        // Less than 2 units of movement means the rail did not follow the finger; returning false
        // keeps the caller from repeating the drag as if it had helped.
        if (m_finger.ScreenPoint(basketPath, after) && std::abs(after.x - target.x) < 2.0f) {
            m_problems.Flag("scroll", rail + " rail",
                            "a drag of the " + rail + " rail does not move '" + basketPath + "' into reach",
                            m_finger.Time());
            return false;
        }
        return true;
    }
    return false;
}

}  // namespace scullery::bot
