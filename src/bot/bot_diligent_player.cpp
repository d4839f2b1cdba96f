/*
 * Decides, one look at a time, what the player does next. Act first judges the gestures of the
 * previous look, then goes through settling, tutorial cards, port repairs, the chores of the
 * station in view, a purchase and finally travel, and stops at the first step that reports
 * success. Each station has a pair of methods: the Chores one makes gestures, the Work one only
 * tells from the same observation whether a visit would pay. Text keys of the ports, rails and
 * drawers remember attempts that changed nothing, and time stamps per station keep the player from
 * returning to work the finger cannot do.
 */
#include "bot/bot_diligent_player.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace scullery::bot {

namespace {

// How long Purchase holds a locked object to buy it.
constexpr float kHoldSeconds = 2.2f;
// How long Travel leaves a station alone after its chores achieved nothing although work was
// there.
constexpr double kFruitlessSeconds = 20.0;
// However busy the washers keep the player, the cabinet gets a visit this often when it has work: its
// sales pay more than the pieces did, and its rail holds only so many baskets.
constexpr double kCabinetEvery = 90.0;
constexpr size_t kCabinetBacklog = 30;  // baskets on its rail: then sooner
constexpr double kCabinetEveryWithBacklog = 45.0;
// and leaves it again after this long when the washers or the ports wait, coming back when it is due.
constexpr double kCabinetStay = 30.0;

bool Usable(const Washer& w) {
    return w.active && !w.locked;
}

// The unlocked ports of one half of the disinfection area, line by line in index order.
std::vector<const Port*> PortsInHalf(const Observation& o, int half) {
    std::vector<const Port*> out;
    for (const Port& p : o.ports)
        if (!p.locked && HalfOfLine(p.line) == half) out.push_back(&p);
    // FillablePorts looks for neighbours by stepping through this list, so the ports of a line
    // must stand together and in index order.
    std::sort(out.begin(), out.end(), [](const Port* a, const Port* b) {
        return a->line != b->line ? a->line < b->line : a->index < b->index;
    });
    return out;
}

std::vector<std::string> PathsInState(const std::vector<const Port*>& ports, const char* state) {
    std::vector<std::string> out;
    for (const Port* p : ports)
        if (p->state == state) out.push_back(p->path);
    return out;
}

// The free ports where a piece taking `needed` ports fits: those inside a run of that many free ports of
// their line.
std::vector<std::string> FillablePorts(const std::vector<const Port*>& ports, int needed) {
    // Finds each unbroken run of free ports and keeps it whole if it is long enough. With ports 0
    // and 1 free, 2 done and 3 free in one line and two needed, the run 0-1 is kept and 3 alone is
    // dropped. Locked ports are absent from the list, so the index test ends a run at the gap they
    // leave.
    std::vector<std::string> out;
    size_t i = 0;
    while (i < ports.size()) {
        size_t j = i;
        while (j < ports.size() && ports[j]->state == "free" && ports[j]->line == ports[i]->line &&
               ports[j]->index == ports[i]->index + static_cast<int>(j - i))
            ++j;
        if (j - i >= static_cast<size_t>(std::max(needed, 1)))
            for (size_t k = i; k < j; ++k)
                out.push_back(ports[k]->path);
        i = j == i ? i + 1 : j;
    }
    return out;
}

// The pointer leads into the rail passed in and is null only for an empty rail; a selection that
// is not on the rail falls back to the first basket.
const Basket* SelectedOrFirst(const std::vector<Basket>& rail, const std::string& selected) {
    for (const Basket& b : rail)
        if (b.path == selected) return &b;
    return rail.empty() ? nullptr : &rail.front();
}

// What a fill of this half would meet: when it is unchanged, a fill that placed nothing would again.
std::string FillKey(const Observation& o, int half) {
    // Half 0 with basket "b" selected, baskets of 3 and 5 pieces and ports free, free, done gives
    // "0|b|3|5ffx". Ports that are not free look alike here, since none of them can take a piece.
    std::string key = std::to_string(half) + "|" + o.disinSelected;
    for (const Basket& b : o.disin) {
        key += '|';
        key += std::to_string(b.count);
    }
    for (const Port* p : PortsInHalf(o, half))
        key += p->state == "free" ? 'f' : 'x';
    return key;
}

// Baskets of the same kind are summed. Callers look kinds up with [], so a kind with no basket
// reads as 0.
std::map<std::string, int> PiecesByKind(const Observation& o) {
    std::map<std::string, int> pieces;
    for (const Basket& b : o.cabinet)
        pieces[b.kind] += b.count;
    return pieces;
}

const Drawer* OpenDrawer(const Observation& o) {
    for (const Drawer& d : o.drawers)
        if (d.path == o.openDrawer) return &d;
    return nullptr;
}

// slotPaths and slotOpen are parallel lists: slotOpen must have an entry for each path.
std::vector<std::string> OpenSlots(const Drawer& d) {
    std::vector<std::string> out;
    for (size_t i = 0; i < d.slotPaths.size(); ++i)
        if (d.slotOpen[i]) out.push_back(d.slotPaths[i]);
    return out;
}

// Filing a piece changes the filled count or the number waiting, so an equal key at the next look
// means the slide filed nothing.
std::string FilingKey(const Drawer& d, int waiting) {
    return d.path + "|" + std::to_string(d.filled) + "|" + std::to_string(waiting);
}

// A drawer worth opening: pieces of its kind wait, and enough of them to fill it or make it sellable.
bool WorthOpening(const Drawer& d, int waiting) {
    // With 12 slots the sellable mark is 10 (9.6 rounded up). At 6 filled, 4 waiting pieces reach
    // it and the drawer is opened; 3 reach neither 10 nor the 6 empty slots, so it stays shut.
    const int empty = d.slots - d.filled;
    const int sellable = static_cast<int>(std::ceil(d.slots * 0.8));
    return !d.locked && waiting > 0 && empty > 0 && (waiting >= empty || d.filled + waiting >= sellable);
}

// A drawer to sell now: full, or nothing more of its kind is waiting to go in.
bool WorthSelling(const Drawer& d, int waiting) {
    // A partly filled drawer is held back while more of its kind waits, even if its sell button is
    // there.
    return !d.locked && d.sellButton && (d.filled >= d.slots || waiting == 0);
}

// The idle washer that should take this basket: its own colour for a coloured load; for a plain load an
// ordinary washer, or a coloured one that no waiting coloured load needs.
const Washer* WasherFor(const Basket& basket, const Observation& o) {
    // Among washers that fit, type 1 beats a coloured one and the earlier wins a tie. One unlocked
    // type 3 basket on the rail reserves all the idle type 3 washers from plain loads. Null means
    // that no idle washer should take this basket now.
    const Washer* best = nullptr;
    for (const Washer& w : o.washers) {
        if (!Usable(w) || w.state != "idle" || !Fits(basket.washType, w.type)) continue;
        if (basket.washType == 1 && w.type != 1) {
            bool needed = false;
            for (const Basket& other : o.wash)
                needed = needed || (!other.locked && other.washType == w.type);
            if (needed) continue;
        }
        if (!best || (w.type == 1) > (best->type == 1)) best = &w;
    }
    return best;
}

}  // namespace

// Lists what is locked and priced, leaving out categories the rules forbid. Only baskets carry a
// rail name, since Purchase scrolls just for them. The order of the blocks settles ties in
// Cheapest, where the first of equal prices wins.
std::vector<DiligentPlayer::Buy> DiligentPlayer::OnSale(const Observation& o, const PlayRules& rules) {
    std::vector<Buy> offers;
    if (!rules.Forbids("baskets"))
        for (const Basket& b : o.wash)
            if (b.locked && b.basketNum > 0)
                offers.push_back(
                    {"basket " + std::to_string(b.basketNum), b.path, View::Wash, 0, b.price, "wash"});
    if (!rules.Forbids("washers"))
        for (const Washer& w : o.washers)
            if (w.active && w.locked && w.priceShown)
                offers.push_back({"washer " + std::to_string(w.id), w.path, View::Wash, 0, w.price, ""});
    if (!rules.Forbids("machines"))
        for (size_t i = 0; i < o.machines.size(); ++i) {
            const Machine& m = o.machines[i];
            if (m.locked && m.priceShown)
                offers.push_back({"machine " + std::to_string(m.id), m.lockPath, View::Disin,
                                  HalfOfMachine(static_cast<int>(i)), m.price, ""});
        }
    if (o.cabinetUnlocked && !rules.Forbids("drawers"))
        for (const Drawer& d : o.drawers)
            if (d.locked && d.priceShown)
                offers.push_back({"drawer " + std::to_string(d.id), d.path, View::Cabinet, 0, d.price, ""});
    return offers;
}

DiligentPlayer::Buy DiligentPlayer::Cheapest(const Observation& o, const PlayRules& rules) {
    // Gold for broken washers is set aside first: with 500 gold and a repair of 120, only offers
    // up to 380 count. If repairs are forbidden, nothing is set aside.
    int reserve = 0;
    if (!rules.Forbids("repairs"))
        for (const Washer& w : o.washers)
            if (Usable(w) && w.state == "broken") reserve += w.repairPrice;
    Buy cheapest;
    for (const Buy& b : OnSale(o, rules))
        if (b.price <= o.gold - reserve && (cheapest.item.empty() || b.price < cheapest.price)) cheapest = b;
    return cheapest;
}

bool DiligentPlayer::Act(const Observation& o) {
    if (!o.inPlay) return false;
    // A visit begins at the first look at the cabinet, however the player got there (a card's button
    // too): a visit dated from an earlier one would end at once, with a drawer just opened.
    if (o.view != View::Cabinet) m_cabinetArrived = -1.0;
    if (o.view == View::Cabinet && m_cabinetArrived < 0.0) m_cabinetArrived = o.time;
    // Earlier gestures are judged before new ones are made, because a new hold, fill or filing
    // overwrites the record of the last.
    CheckLastPurchase(o);
    // The half is taken from the record, not from the view, which may have moved since. The record
    // is cleared so that one fill is judged once.
    if (!m_lastFill.empty()) {
        if (FillKey(o, m_lastFillHalf) == m_lastFill) m_futileFill = m_lastFill;
        m_lastFill.clear();
    }
    if (!m_lastFiling.empty()) {
        const Drawer* open = OpenDrawer(o);
        // If the drawer has been closed meanwhile, the attempt is forgotten without a verdict.
        if (open && FilingKey(*open, PiecesByKind(o)[open->kind]) == m_lastFiling)
            m_futileFiling = m_lastFiling;
        m_lastFiling.clear();
    }
    if (m_moves.Settle(o) || m_moves.CloseWindows(o)) return true;
    // Only a blocked card lets a new player fall through to ordinary play; a card that asks for
    // waiting ends the look.
    if (!o.guideFinished) {
        // A new player does what the first tutorial's cards say, and waits when they say so.
        const CardFollower::Step step = m_cards.Follow(o);
        if (step == CardFollower::Step::Done) return true;
        if (step != CardFollower::Step::Blocked) return false;
    }
    if (RepairPorts(o)) return true;
    if (o.guideFinished && m_cards.Follow(o) == CardFollower::Step::Done) return true;
    if (o.view == View::Cabinet) {
        // Renewed at each such look with the cabinet in view, so the interval to the next visit
        // counts from leaving it, not from arriving.
        m_lastCabinet = o.time;
        const bool elsewhere = WashWork(o) || DisinWork(o, 0) || DisinWork(o, 1);
        // An open drawer keeps the player here past the stay, so it is not left half filed. If the
        // trip cannot be made, the cabinet's chores go on below.
        if (o.time - m_cabinetArrived > kCabinetStay && o.openDrawer.empty() && elsewhere &&
            m_moves.GoTo(View::Disin, o))
            return true;
    }
    // Sixty seconds after the last visit, 30 baskets on the rail make the cabinet due (45 s),
    // while 29 do not (90 s).
    const double every = o.cabinet.size() >= kCabinetBacklog ? kCabinetEveryWithBacklog : kCabinetEvery;
    const bool cabinetDue = o.time - m_lastCabinet > every;
    if (o.view != View::Cabinet && cabinetDue && !Fruitless(o, View::Cabinet) && CabinetWork(o) &&
        m_moves.GoTo(View::Cabinet, o))
        return true;
    bool did = false, work = false;
    // Chores and work are judged from the same observation, so work that remains although nothing
    // was done means the finger failed, not that the station is idle.
    switch (o.view) {
        case View::Wash:
            did = WashChores(o);
            work = WashWork(o);
            break;
        case View::Disin:
            did = DisinChores(o, Moves::HalfInView(o));
            work = DisinWork(o, Moves::HalfInView(o));
            break;
        case View::Cabinet:
            did = CabinetChores(o);
            work = CabinetWork(o);
            break;
        case View::None:
            return false;
    }
    if (did) return true;
    // A failure at 100 s keeps Travel away from this station until 120 s.
    if (work) m_fruitlessUntil[static_cast<int>(o.view)] = o.time + kFruitlessSeconds;
    // The choice is made even if it cannot be bought from here, since Travel uses it as a
    // destination when no station has work.
    const Buy buy = Cheapest(o, m_rules);
    if (!buy.item.empty() && Purchase(buy, o)) return true;
    return Travel(o, buy);
}

bool DiligentPlayer::RepairPorts(const Observation& o) {
    bool anyBroken = false;
    for (const Port& p : o.ports)
        anyBroken = anyBroken || p.state == "broken";
    if (!anyBroken) return false;
    if (o.view != View::Disin) return m_moves.GoTo(View::Disin, o);
    const int half = Moves::HalfInView(o);
    const std::vector<std::string> broken = PathsInState(PortsInHalf(o, half), "broken");
    // The halves are numbered 0 and 1, so 1 - half is the other one.
    if (broken.empty()) return m_moves.ToHalf(1 - half, o);
    // Slide aims at all its ports before pressing, so one that is covered makes it fail with
    // nothing touched.
    if (Hand().Slide(broken)) return true;
    // One port out of reach must not keep the finger from the others.
    bool any = false;
    // Tap stands left of the || so that it runs for each port; the other way round, the first
    // success would skip the rest.
    for (const std::string& path : broken)
        any = Hand().Tap(path) || any;
    return any;
}

// Empties washers first, then repairs them, since both free a machine for the next load. Loading
// takes two looks: one taps a basket to select it, the next finds it selected and taps the washer.
bool DiligentPlayer::WashChores(const Observation& o) {
    for (const Washer& w : o.washers)
        if (Usable(w) && w.state == "done" && Hand().Tap(w.path)) return true;
    for (const Washer& w : o.washers)
        if (Repairs() && Usable(w) && w.state == "broken" && o.gold >= w.repairPrice && Hand().Tap(w.path))
            return true;

    const Basket* selected = nullptr;
    for (const Basket& b : o.wash)
        if (b.path == o.washSelected && !b.locked) selected = &b;
    // A selected basket that no washer should take does not stop the search; another is picked
    // below.
    if (selected)
        if (const Washer* w = WasherFor(*selected, o); w && Hand().Tap(w->path)) return true;
    // Pick the basket that an idle washer should take next: a coloured load for a coloured washer first.
    const Basket* next = nullptr;
    for (const Basket& b : o.wash) {
        if (b.locked || &b == selected || !WasherFor(b, o)) continue;
        // The first coloured basket replaces a plain one and is then kept; among equals the
        // earliest on the rail stays.
        if (!next || (b.washType != 1 && next->washType == 1)) next = &b;
    }
    if (!next) return false;
    // A basket beyond the finger's reach is scrolled to in this look and tapped in a later one.
    if (Hand().CanPress(next->path)) return Hand().Tap(next->path);
    return m_moves.ScrollTo("wash", next->path, o);
}

// Collects before filling, as ports that are done cannot take pieces. The fill itself needs a
// selected basket, so with none selected this look only taps one.
bool DiligentPlayer::DisinChores(const Observation& o, int half) {
    const std::vector<const Port*> ports = PortsInHalf(o, half);
    const std::vector<std::string> done = PathsInState(ports, "done");
    if (!done.empty()) {
        if (Hand().Slide(done)) return true;
        bool any = false;
        for (const std::string& path : done)
            any = Hand().Tap(path) || any;
        if (any) return true;
    }
    if (o.disin.empty()) return false;
    const Basket* basket = SelectedOrFirst(o.disin, o.disinSelected);
    if (o.disinSelected.empty() && basket) return Hand().Tap(basket->path);
    std::vector<std::string> fill = FillablePorts(ports, basket ? basket->disinType : 1);
    // With a basket whose pieces need two ports and only single free ports left, nothing fits.
    // Switching to a basket of smaller pieces keeps those ports in use.
    if (fill.empty()) {
        // The selected basket's pieces need more neighbouring ports than are free: take from one whose fit.
        for (const Basket& other : o.disin)
            if (&other != basket && !FillablePorts(ports, other.disinType).empty() &&
                Hand().CanPress(other.path))
                return Hand().Tap(other.path);
        return false;
    }
    // The key is stored before the slide, so a slide that could not even be aimed is judged at the
    // next look like one that placed nothing.
    const std::string key = FillKey(o, half);
    if (key == m_futileFill) return false;
    m_lastFill = key;
    m_lastFillHalf = half;
    return Hand().Slide(fill);
}

// An open drawer comes first: its slots are filled, and when nothing waits, no slot is open, no
// basket is selected or the last try changed nothing, it is closed. Selling and opening happen
// only with all drawers shut, and selling goes first.
bool DiligentPlayer::CabinetChores(const Observation& o) {
    std::map<std::string, int> waiting = PiecesByKind(o);
    if (const Drawer* open = OpenDrawer(o)) {
        const std::vector<std::string> slots = OpenSlots(*open);
        const std::string key = FilingKey(*open, waiting[open->kind]);
        if (waiting[open->kind] > 0 && !slots.empty() && !o.cabinetSelected.empty() &&
            key != m_futileFiling) {
            m_lastFiling = key;
            return Hand().Slide(slots);
        }
        auto close = o.mainButtons.find("m_CloseCabtinBtn");
        return close != o.mainButtons.end() && close->second.shown && Hand().Tap(close->second.path);
    }
    for (const Drawer& d : o.drawers)
        if (WorthSelling(d, waiting[d.kind]) && Hand().Tap(d.sellPath)) return true;
    for (const Drawer& d : o.drawers) {
        if (WorthOpening(d, waiting[d.kind]) && Hand().Tap(d.path)) return true;
    }
    return false;
}

// Refuses unless the player already stands where the object is, with no drawer open for a cabinet
// purchase. The false return lets Travel bring the player there.
bool DiligentPlayer::Purchase(const Buy& buy, const Observation& o) {
    if (o.view != buy.view) return false;
    if (buy.view == View::Disin && Moves::HalfInView(o) != buy.half) return false;
    if (buy.view == View::Cabinet && !o.openDrawer.empty()) return false;
    // Scrolling is tried before the object is reported as out of reach, because a basket may just
    // be off the visible part of its rail.
    if (!Hand().CanPress(buy.path)) {
        if (!buy.rail.empty() && m_moves.ScrollTo(buy.rail, buy.path, o)) return true;
        m_moves.Found().Flag("purchase", buy.item,
                             buy.item + " (" + std::to_string(buy.price) + " gold) is affordable with " +
                                 std::to_string(o.gold) +
                                 " gold but no finger can press it: " + Hand().LastReason(),
                             o.time);
        return false;
    }
    // Recorded before the hold, so the next look can tell whether it worked. The gold is kept as
    // well because a successful purchase changes it.
    m_pending = buy;
    m_pendingGold = o.gold;
    return Hand().Hold(buy.path, kHoldSeconds);
}

// A purchase counts as failed if the held object is still locked at the next look; an object that
// is gone counts as bought. Machines are compared by lockPath, the part that was held.
void DiligentPlayer::CheckLastPurchase(const Observation& o) {
    if (m_pending.item.empty()) return;
    bool locked = false;
    for (const Basket& b : o.wash)
        locked = locked || (b.path == m_pending.path && b.locked);
    for (const Washer& w : o.washers)
        locked = locked || (w.path == m_pending.path && w.locked);
    for (const Machine& m : o.machines)
        locked = locked || (m.lockPath == m_pending.path && m.locked);
    for (const Drawer& d : o.drawers)
        locked = locked || (d.path == m_pending.path && d.locked);
    if (locked)
        m_moves.Found().Flag("purchase", m_pending.item,
                             "holding " + m_pending.item + " (" + std::to_string(m_pending.price) +
                                 " gold) with " + std::to_string(m_pendingGold) + " gold for " +
                                 std::to_string(kHoldSeconds) + " s did not buy it",
                             o.time);
    m_pending = {};
}

// Must ask for the same things as WashChores. If it saw work that the chores do not do, the player
// would travel here for nothing and then mark the station fruitless.
bool DiligentPlayer::WashWork(const Observation& o) const {
    for (const Washer& w : o.washers) {
        if (!Usable(w)) continue;
        if (w.state == "done" || (Repairs() && w.state == "broken" && o.gold >= w.repairPrice)) return true;
    }
    for (const Basket& b : o.wash)
        if (!b.locked && WasherFor(b, o)) return true;
    return false;
}

bool DiligentPlayer::DisinWork(const Observation& o, int half) const {
    const std::vector<const Port*> ports = PortsInHalf(o, half);
    // Finished ports count before the futile fill is considered, so a fill that failed does not
    // hide loads ready to collect.
    if (!PathsInState(ports, "done").empty()) return true;
    if (FillKey(o, half) == m_futileFill) return false;
    for (const Basket& b : o.disin)
        if (!FillablePorts(ports, b.disinType).empty()) return true;
    return false;
}

bool DiligentPlayer::CabinetWork(const Observation& o) const {
    if (!o.cabinetUnlocked) return false;
    // An open drawer is work in itself, as it has to be closed even when nothing is left to file.
    if (!o.openDrawer.empty()) return true;
    std::map<std::string, int> waiting = PiecesByKind(o);
    for (const Drawer& d : o.drawers)
        if (WorthSelling(d, waiting[d.kind]) || WorthOpening(d, waiting[d.kind])) return true;
    return false;
}

// Goes by nearness first, then washers, ports and cabinet, and to a purchase only when none of
// them calls. A station marked fruitless is passed over as work, but may still be visited to buy
// something.
bool DiligentPlayer::Travel(const Observation& o, const Buy& buy) {
    // The other half of the disinfection area is half a second away, the other stations a camera blend.
    if (o.view == View::Disin && !Fruitless(o, View::Disin) && DisinWork(o, 1 - Moves::HalfInView(o)) &&
        m_moves.ToHalf(1 - Moves::HalfInView(o), o))
        return true;
    if (o.view != View::Wash && !Fruitless(o, View::Wash) && WashWork(o)) return m_moves.GoTo(View::Wash, o);
    for (int half : {Moves::HalfInView(o), 1 - Moves::HalfInView(o)}) {
        if (Fruitless(o, View::Disin) || !DisinWork(o, half)) continue;
        if (o.view != View::Disin) return m_moves.GoTo(View::Disin, o);
        if (m_moves.ToHalf(half, o)) return true;
    }
    if (o.view != View::Cabinet && !Fruitless(o, View::Cabinet) && CabinetWork(o) &&
        m_moves.GoTo(View::Cabinet, o))
        return true;
    if (buy.item.empty()) return false;
    if (o.view != buy.view) return m_moves.GoTo(buy.view, o);
    if (buy.view == View::Disin) return m_moves.ToHalf(buy.half, o);
    // Purchase refuses while a drawer is open, so the drawer is closed first and the hold follows
    // at a later look.
    if (buy.view == View::Cabinet && !o.openDrawer.empty()) {
        auto close = o.mainButtons.find("m_CloseCabtinBtn");
        return close != o.mainButtons.end() && close->second.shown && Hand().Tap(close->second.path);
    }
    return false;
}

}  // namespace scullery::bot
