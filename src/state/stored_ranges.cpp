/*
 * Clamps stored numbers as they are read; Int and Float pass a changed value and its replacement
 * to Report as text, which logs it and remembers it under its key.
 */
#include "state/stored_ranges.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/log.h"

namespace {

std::string FloatText(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

int StoredRanges::Int(std::string_view key, int stored, int lo, int hi) {
    // std::clamp is undefined when hi is below lo, so bounds of 1 and 0 are treated as 1 and 1.
    const int read = std::clamp(stored, lo, std::max(lo, hi));
    if (read != stored) Report(key, std::to_string(stored), std::to_string(read));
    return read;
}

float StoredRanges::Float(std::string_view key, float stored, float lo, float hi, float fallback) {
    const bool finite = std::isfinite(stored);
    // NaN has to be caught before the clamp, whose comparisons would let it through.
    const float read = finite ? std::clamp(stored, lo, std::max(lo, hi)) : fallback;
    if (!finite || read != stored) Report(key, FloatText(stored), FloatText(read));
    return read;
}

void StoredRanges::Report(std::string_view key, const std::string& stored, const std::string& read) {
    // Values are read every frame: one line per key and bad value, not one per read.
    auto it = m_reported.find(key);
    // Only the last bad value is kept, so a key that changes to another bad value logs again.
    if (it != m_reported.end() && it->second == stored) return;
    m_reported.insert_or_assign(std::string(key), stored);
    engine::log::Error("preference store: " + std::string(key) + " holds " + stored +
                       ", out of its range; read as " + read +
                       " (the entry is kept until the game next writes it)");
}
