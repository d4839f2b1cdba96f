#pragma once
// Every purchase the game offers, from the moment its price shows: when the gold on hand first covered
// it, and when it was bought.
#include <string>
#include <vector>

#include "bot/bot_observation.h"

namespace scullery::bot {

struct Offer {
    std::string item;  // "washer 702", "basket 3", "machine 612", "drawer 2"
    int price = 0;
    int levelOffered = 0;
    double offered = -1.0;     // game seconds; -1 not yet
    double affordable = -1.0;  // first time the gold on hand covered the price while it was offered
    double bought = -1.0;
    // Offered from the first start (the machines are): no level event brings it.
    bool fromStart = false;
};

class Purchases {
public:
    void Observe(const Observation& o);
    const std::vector<Offer>& All() const { return m_offers; }

private:
    Offer& Find(const std::string& item);
    void Seen(const std::string& item, bool locked, bool offered, int price, const Observation& o);

    std::vector<Offer> m_offers;
    bool m_first = true;
};

}  // namespace scullery::bot
