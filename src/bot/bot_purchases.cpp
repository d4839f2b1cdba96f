#include "bot/bot_purchases.h"

namespace scullery::bot {

Offer& Purchases::Find(const std::string& item) {
    for (Offer& offer : m_offers)
        if (offer.item == item) return offer;
    m_offers.push_back({});
    m_offers.back().item = item;
    return m_offers.back();
}

void Purchases::Seen(const std::string& item, bool locked, bool offered, int price, const Observation& o) {
    if (!locked) {
        // Only what was once seen on sale counts as a purchase; free stations are not bought.
        for (Offer& offer : m_offers)
            if (offer.item == item && offer.bought < 0.0) offer.bought = o.time;
        return;
    }
    if (!offered) return;
    Offer& offer = Find(item);
    if (offer.offered < 0.0) {
        offer.offered = o.time;
        offer.price = price;
        offer.levelOffered = o.level;
        offer.fromStart = m_first;
    }
    if (offer.affordable < 0.0 && o.gold >= price) offer.affordable = o.time;
}

void Purchases::Observe(const Observation& o) {
    for (const Basket& b : o.wash)
        if (b.basketNum > 0) Seen("basket " + std::to_string(b.basketNum), b.locked, true, b.price, o);
    for (const Washer& w : o.washers)
        Seen("washer " + std::to_string(w.id), w.locked, w.active && w.priceShown, w.price, o);
    for (const Machine& m : o.machines)
        Seen("machine " + std::to_string(m.id), m.locked, m.priceShown, m.price, o);
    // Drawers are on sale once the cabinet they stand in is open.
    for (const Drawer& d : o.drawers)
        Seen("drawer " + std::to_string(d.id), d.locked, d.priceShown && o.cabinetUnlocked, d.price, o);
    m_first = false;
}

}  // namespace scullery::bot
