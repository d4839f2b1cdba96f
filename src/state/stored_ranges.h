#pragma once
// The ranges the player's stored values are read into. A store edited by hand, damaged, or written by a
// build with other tables may hold anything: a level past the level table, a basket count in the millions,
// negative gold, a progress of NaN. Each read takes the nearest value in range, so no loop runs over a
// stored count and no price computed from one overflows. The entry itself is left as it is (the game's next
// write of that value replaces it; until then nothing that may have been meant is lost), and the first read
// of each bad value says so in an error line that names the key.
#include <climits>
#include <map>
#include <string>
#include <string_view>

#include "framework/singleton.h"

class StoredRanges : public Singleton<StoredRanges> {
public:
    // The bounds the tables give, set when the basket and level tables are read (a missing table reads as
    // no rows). Until then only the fixed bounds below apply.
    void SetBasketRows(int rows) { m_basketRows = rows; }
    void SetLevelRows(int rows) { m_levelRows = rows; }

    // Baskets in circulation and baskets bought: at most one per row of the basket table.
    int MostBaskets() const { return m_basketRows >= 0 ? m_basketRows : kMostCount; }
    // The level after the last row of the level table is the highest a game reaches.
    int MostLevel() const { return m_levelRows >= 0 ? m_levelRows + 1 : kMostCount; }

    // stored, or the nearest of lo and hi; an error line the first time key reads a given bad value.
    int Int(std::string_view key, int stored, int lo, int hi);
    // The same for a float; NaN and the infinities read as fallback.
    float Float(std::string_view key, float stored, float lo, float hi, float fallback);

    // Counters the game raises by one stop short of the largest int, so raising them never overflows.
    static constexpr int kMostCount = INT_MAX - 1;

private:
    void Report(std::string_view key, const std::string& stored, const std::string& read);

    int m_basketRows = -1;  // not read yet
    int m_levelRows = -1;
    std::map<std::string, std::string, std::less<>> m_reported;  // key -> the bad value last reported
};
