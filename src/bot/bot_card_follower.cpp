#include "bot/bot_card_follower.h"

#include <algorithm>
#include <vector>

namespace scullery::bot {

namespace {

// A purchase needs two seconds of holding; a little more, as a finger that means it.
constexpr float kHoldSeconds = 2.2f;

bool Under(const std::string& path, const std::string& root) {
    return path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/';
}

// A card a player has done what it asked this often, and it stays, will not go by doing it once more.
constexpr int kMaxRepeats = 12;

}  // namespace

CardFollower::Step CardFollower::Follow(const Observation& o) {
    const Guide& card = o.guide;
    if (!card.shown || card.target.empty() || card.text.empty()) return Step::None;
    if (card.id != m_lastId || card.target != m_lastTarget) {
        m_lastId = card.id;
        m_lastTarget = card.target;
        m_repeats = 0;
    }
    if (m_repeats >= kMaxRepeats) return Step::Stuck;
    const Step step = Press(o);
    if (step == Step::Done) ++m_repeats;
    return step;
}

CardFollower::Step CardFollower::Press(const Observation& o) {
    const std::string& target = o.guide.target;
    Finger& finger = m_moves.Hand();
    auto done = [](bool pressed) { return pressed ? Step::Done : Step::Blocked; };

    for (const Washer& w : o.washers) {
        if (w.path != target) continue;
        if (w.locked) return done(finger.Hold(target, kHoldSeconds));
        if (w.state == "loading" || w.state == "washing") return Step::Waiting;
        return done(finger.Tap(target));
    }
    for (const Port& p : o.ports) {
        if (p.path != target) continue;
        if (p.state == "disinfecting") return Step::Waiting;
        return done(finger.Tap(target));
    }
    for (const Machine& m : o.machines)
        if (m.path == target || m.lockPath == target)
            return m.locked ? done(finger.Hold(m.lockPath, kHoldSeconds)) : Step::Waiting;
    for (const Drawer& d : o.drawers) {
        const bool slot = std::find(d.slotPaths.begin(), d.slotPaths.end(), target) != d.slotPaths.end();
        if (slot || (Under(target, d.path) && target != d.sellPath)) {
            // The card asks to press the empty slots or slide over them: all that are open, in one slide.
            std::vector<std::string> open;
            for (size_t i = 0; i < d.slotPaths.size(); ++i)
                if (d.slotOpen[i]) open.push_back(d.slotPaths[i]);
            if (open.empty()) return Step::Waiting;
            // The card stays while the player went elsewhere, and leaving the cabinet closed the drawer.
            if (o.openDrawer != d.path) return done(finger.Tap(d.path));
            return done(finger.Slide(open));
        }
        if (d.path == target) {
            if (d.locked) return done(finger.Hold(target, kHoldSeconds));
            if (o.openDrawer == d.path) return Step::Waiting;
            return done(finger.Tap(target));
        }
    }
    return done(finger.Tap(target));
}

}  // namespace scullery::bot
