/*
 * Packs a list of row, look and count triples into one line of text and unpacks it again, with the
 * line itself kept in the preference store through GameData. Keep and Count both start from Read,
 * so the stored text is parsed afresh on each call and no list is held between calls. Keep writes
 * the whole list back, so an entry that Read left out as damaged disappears from the store at that
 * point.
 */
#include "state/cabinet_waiting.h"

#include <charconv>
#include <climits>
#include <string_view>

#include "platform/log.h"
#include "state/game_data.h"

namespace cabinet_waiting {
namespace {

// Accepts the text only if the number fills it completely: "12x" stops short of the end, " 12" and
// "+12" do not start a number for from_chars, and a value beyond int comes back as an error.
bool ReadInt(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

bool ReadEntry(std::string_view entry, CabinetWaitingPieces& out) {
    const size_t a = entry.find(':');
    const size_t b = a == std::string_view::npos ? a : entry.find(':', a + 1);
    // Two colons are required; a third one lands in the last part, so "1:2:3:4" fails when "3:4"
    // is read as the count.
    if (b == std::string_view::npos) return false;
    return ReadInt(entry.substr(0, a), out.wareID) && ReadInt(entry.substr(a + 1, b - a - 1), out.wareType) &&
           ReadInt(entry.substr(b + 1), out.num) && out.num > 0;
}

}  // namespace

std::vector<CabinetWaitingPieces> Parse(const std::string& text, std::vector<std::string>* errors) {
    std::vector<CabinetWaitingPieces> pieces;
    std::string_view rest = text;
    while (!rest.empty()) {
        const size_t bar = rest.find('|');
        const std::string_view entry = rest.substr(0, bar);
        // A bar at the very end leaves nothing to read and ends the loop quietly, while "||" in
        // the middle yields an empty entry that is reported.
        rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
        // Fresh for each entry, because ReadEntry may fill the first fields before it fails on a
        // later one.
        CabinetWaitingPieces p;
        if (ReadEntry(entry, p))
            pieces.push_back(p);
        else if (errors)
            errors->push_back("\"" + std::string(entry) + "\" is not row:look:count");
    }
    return pieces;
}

std::string Format(const std::vector<CabinetWaitingPieces>& pieces) {
    std::string text;
    for (const CabinetWaitingPieces& p : pieces) {
        // Parse refuses a count that is not positive, so writing one would only produce an error
        // at the next Read.
        if (p.num <= 0) continue;
        if (!text.empty()) text += '|';
        text += std::to_string(p.wareID) + ":" + std::to_string(p.wareType) + ":" + std::to_string(p.num);
    }
    return text;
}

std::vector<CabinetWaitingPieces> Read() {
    std::vector<std::string> errors;
    std::vector<CabinetWaitingPieces> pieces = Parse(GameData::CabinetWaiting(), &errors);
    for (const std::string& e : errors)
        engine::log::Error("CabinetWaiting (preference store): " + e + "; that entry is left out");
    return pieces;
}

void Write(const std::vector<CabinetWaitingPieces>& pieces) {
    GameData::SetCabinetWaiting(Format(pieces));
}

void Keep(int wareID, int wareType, int num) {
    if (num <= 0) return;
    std::vector<CabinetWaitingPieces> pieces = Read();
    bool joined = false;
    for (CabinetWaitingPieces& p : pieces)
        if (p.wareID == wareID && p.wareType == wareType) {
            // Stops at the most the store holds rather than wrapping round to a negative count.
            p.num = num > INT_MAX - p.num ? INT_MAX : p.num + num;
            joined = true;
        }
    if (!joined) pieces.push_back({wareID, wareType, num});
    Write(pieces);
}

long Count() {
    long n = 0;
    for (const CabinetWaitingPieces& p : Read())
        n += p.num;
    return n;
}

}  // namespace cabinet_waiting
