/*
 * Converts the cabinet inventory to and from JSON and tidies drawer records. Writing builds the
 * tree directly from the fields. Reading goes through small helpers that check each value's type
 * and build an error text naming the exact place, such as "Cabint[2].TablewareID[5] is not an
 * integer". Each stage fills a temporary and hands it over only on success, so a failure deep in
 * the text leaves the player's record as it was.
 */
#include "state/player_data.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// Reads an int member or records why it cannot.
bool ReadInt(const Json& value, int& out, std::string& error, const std::string& where) {
    // A number written with a fraction, even 3.0, is a float to the JSON library and is refused
    // here, not rounded.
    if (!value.is_number_integer()) {
        error = where + " is not an integer";
        return false;
    }
    // Fetched as 64 bits so that a value such as 3000000000 can be compared with the int limits
    // before it is narrowed.
    auto v = value.get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        error = where + " is out of range";
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

bool ReadIntList(const Json& value, std::vector<int>& out, std::string& error, const std::string& where) {
    if (!value.is_array()) {
        error = where + " is not an array";
        return false;
    }
    // Collected apart from the output, so one bad element leaves the caller's list untouched, and
    // success replaces its contents instead of appending to them.
    std::vector<int> list;
    for (size_t i = 0; i < value.size(); ++i) {
        int v = 0;
        if (!ReadInt(value[i], v, error, where + "[" + std::to_string(i) + "]")) return false;
        list.push_back(v);
    }
    out = std::move(list);
    return true;
}

// Shared by drawers and baskets: it checks the array and its objects, and readOne fills the
// members of one record. When readOne returns false it must have set the error text itself, since
// nothing is added here.
template <class Record, class ReadOne>
bool ReadList(const Json& value, std::vector<Record>& out, std::string& error, const std::string& where,
              ReadOne readOne) {
    if (!value.is_array()) {
        error = where + " is not an array";
        return false;
    }
    std::vector<Record> list;
    for (size_t i = 0; i < value.size(); ++i) {
        std::string at = where + "[" + std::to_string(i) + "]";
        if (!value[i].is_object()) {
            error = at + " is not an object";
            return false;
        }
        // Each record starts from its defaults, so a member absent from the JSON object becomes 0
        // or an empty list and does not keep the value of an earlier record.
        Record record;
        if (!readOne(value[i], record, at)) return false;
        list.push_back(std::move(record));
    }
    out = std::move(list);
    return true;
}

}  // namespace

// IDs {5, 0, 7} with looks {1, 9, 3} become {5, 7} and {1, 3}: the look of a skipped entry goes
// with it, which keeps the lists aligned. With looks {1, 9} the result is {5, 7} and {1}, because
// index 2 has no look to copy.
dataList Compacted(const dataList& drawer) {
    dataList pieces;
    for (size_t i = 0; i < drawer.TablewareID.size(); ++i) {
        if (drawer.TablewareID[i] == 0) continue;
        pieces.TablewareID.push_back(drawer.TablewareID[i]);
        if (i < drawer.WareType.size()) pieces.WareType.push_back(drawer.WareType[i]);
    }
    return pieces;
}

std::string PlayerData::ToJson() const {
    // Created explicitly as an array so that a player without drawers is written as [] and not
    // null, which FromJson would refuse. Drawers are written as they stand, including zero
    // entries.
    Json cabint = Json::array();
    for (const dataList& drawer : Cabint)
        cabint.push_back(Json{{"TablewareID", drawer.TablewareID}, {"WareType", drawer.WareType}});
    Json baskets = Json::array();
    for (const basket& b : CabintBasket)
        baskets.push_back(Json{{"wareID", b.wareID}, {"num", b.num}, {"wareType", b.wareType}});
    // The ordered JSON type keeps members in the order they are inserted, so the order of these
    // assignments is the order in the text.
    Json root = Json::object();
    root["Cabint"] = std::move(cabint);
    root["CabintBasket"] = std::move(baskets);
    return root.dump();
}

std::string PlayerData::FromJson(std::string_view text) {
    // With exceptions turned off, malformed text yields a discarded value, which the next line
    // turns into an error text.
    Json root = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) return "the text is not JSON";
    if (!root.is_object()) return "the JSON is not an object";
    // Starting from a copy of the current record is what lets an absent top-level member keep its
    // present value. The copy replaces the record only at the end, after both lists have been
    // read.
    PlayerData read = *this;
    std::string error;
    if (auto it = root.find("Cabint"); it != root.end()) {
        bool ok = ReadList<dataList>(
            *it, read.Cabint, error, "Cabint", [&](const Json& o, dataList& d, const std::string& at) {
                // The two lists are read independently and their lengths are not compared, so code
                // that pairs them by index has to allow for a shorter WareType, as Compacted does.
                if (auto m = o.find("TablewareID");
                    m != o.end() && !ReadIntList(*m, d.TablewareID, error, at + ".TablewareID"))
                    return false;
                if (auto m = o.find("WareType");
                    m != o.end() && !ReadIntList(*m, d.WareType, error, at + ".WareType"))
                    return false;
                return true;
            });
        if (!ok) return error;
    }
    if (auto it = root.find("CabintBasket"); it != root.end()) {
        bool ok = ReadList<basket>(
            *it, read.CabintBasket, error, "CabintBasket",
            [&](const Json& o, basket& b, const std::string& at) {
                if (auto m = o.find("wareID"); m != o.end() && !ReadInt(*m, b.wareID, error, at + ".wareID"))
                    return false;
                if (auto m = o.find("num"); m != o.end() && !ReadInt(*m, b.num, error, at + ".num"))
                    return false;
                if (auto m = o.find("wareType");
                    m != o.end() && !ReadInt(*m, b.wareType, error, at + ".wareType"))
                    return false;
                return true;
            });
        if (!ok) return error;
    }
    *this = std::move(read);
    return {};
}
