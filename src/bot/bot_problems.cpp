/*
 * Collects problems, folding repeats into their first entry, and formats game time.
 */
#include "bot/bot_problems.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace scullery::bot {

void Problems::Flag(const std::string& kind, const std::string& subject, const std::string& detail,
                    double time) {
    for (Problem& p : m_problems)
        if (p.kind == kind && p.subject == subject) {
            ++p.count;
            return;
        }
    m_problems.push_back({kind, subject, detail, time, 1});
}

std::string Clock(double seconds) {
    // Rounding comes before splitting, so 3599.6 becomes 3600 and prints as 1:00:00, never with 60
    // seconds; negative times print as 0:00:00.
    const long total = std::lround(std::max(0.0, seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    return text;
}

}  // namespace scullery::bot
