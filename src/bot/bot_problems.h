#pragma once
// The problems a bot run finds in the game. The same problem (kind and subject) seen again only counts up,
// so an hour of a broken press is one line of the report, not ten thousand.
#include <string>
#include <vector>

namespace scullery::bot {

struct Problem {
    std::string kind;     // "press", "purchase", "error line", "gold", "pieces", "idle station", ...
    std::string subject;  // what it is about: an object's path, an item, a log line
    std::string detail;   // the first occurrence, in words
    double firstTime = 0.0;
    int count = 0;
};

class Problems {
public:
    void Flag(const std::string& kind, const std::string& subject, const std::string& detail, double time);
    const std::vector<Problem>& All() const { return m_problems; }
    bool Empty() const { return m_problems.empty(); }

private:
    std::vector<Problem> m_problems;
};

// Game time as the report writes it: "1:02:03" (hours, minutes, seconds).
std::string Clock(double seconds);

}  // namespace scullery::bot
