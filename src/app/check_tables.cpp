/*
 * Checks the resource catalogue and the game's data tables against each other and gives one line
 * of text for each problem found. A Checker first reads the catalogue, which maps names to paths,
 * then uses it to find and parse each table, and last compares rows with other rows, other tables
 * and the constants of the play scene and a new game. Findings gather in one shared list in the
 * order they are met, and checking goes on after most of them, so one run shows as much as
 * possible. The order matters: no table can be found before the catalogue is read, and a
 * comparison runs once every table it needs has loaded. RunCheckTables prints the list and turns
 * it into an exit code.
 */
#include "app/check_tables.h"

#include <iostream>
#include <map>
#include <optional>
#include <set>

#include "framework/catalogue.h"
#include "framework/config_reader.h"
#include "framework/display_path.h"
#include "platform/regular_file.h"
#include "platform/storage.h"
#include "state/game_data.h"
#include "state/station_layout.h"
#include "tables/basket_data_item.h"
#include "tables/cabinet_item.h"
#include "tables/disin_data.h"
#include "tables/disin_item.h"
#include "tables/game_types.h"
#include "tables/guide_info.h"
#include "tables/level_data.h"
#include "tables/level_item.h"
#include "tables/probability_data.h"
#include "tables/probability_item.h"
#include "tables/table_parser.h"
#include "tables/table_util.h"
#include "tables/tableware_item.h"
#include "tables/tableware_kinds.h"
#include "tables/washer_item.h"
#include "ui/window_names.h"

namespace {

// What the play scene is built with and a new game starts from; the tables must fit them.
constexpr int kSceneDishwashers = station_layout::kDishwashers;
constexpr int kSceneDisinMachines = station_layout::kDisinMachines;
// CheckLevels starts its running count of dishwasher places here and adds what each level opens.
constexpr int kStartWasherPlaces = GameData::StartWasherNum;
constexpr int kStartBaskets = GameData::StartBasketNum;
constexpr int kStartStage = GameData::StartUnlockStage;

// Meant for one Run per object: the catalogue and the findings are filled as it goes and nothing
// resets them.
class Checker {
public:
    explicit Checker(std::filesystem::path assetsDir) : m_assets(std::move(assetsDir)) {}

    // Loads all the tables before checking the contents of any, so a table that cannot be read or
    // parsed does not hide the load errors of the others.
    std::vector<std::string> Run() {
        ReadCatalogue();
        // Without the catalogue every look-up below would fail and add a "no entry" finding that
        // merely repeats the first one.
        if (!m_catalogueRead) return m_findings;
        auto tableware = Load<TablewareItem>("TablewareData");
        auto washers = Load<WasherItem>("WasherData");
        auto disin = Load<DisinItem>("DisinData");
        auto cabinet = Load<CabinetItem>("CabinetData");
        auto levels = Load<LevelItem>("LevelData");
        auto baskets = Load<BasketDataItem>("BasketData");
        auto probability = Load<ProbabilityItem>("ProbabilityData");
        auto guides = Load<GuideInfo>("GuideData");
        for (const char* window : window_names::kAll)
            RequireCatalogueName(window, "the window");
        if (tableware) CheckTableware(*tableware);
        if (washers) CheckWashers(*washers);
        // A check across tables is skipped when one of them failed to load; that failure is
        // already among the findings.
        if (tableware && washers && probability) CheckProbability(*tableware, *washers, *probability);
        if (disin) CheckDisin(*disin);
        if (washers && cabinet) CheckCabinet(*washers, *cabinet);
        if (baskets && levels) CheckLevels(*baskets, *levels);
        if (guides) CheckGuides(*guides);
        return m_findings;
    }

private:
    template <class T>
    struct Table {
        std::string label;
        std::string text;
        ParsedTable<T> parsed;  // views into text: kept together
    };

    // A table's name line is its second non-empty line; for messages about the table as a whole.
    template <class T>
    int HeaderLine(const Table<T>& t) const {
        std::vector<TableLine> lines = SplitTableLines(t.text);
        return lines.size() >= 2 ? lines[1].fileLine : 1;
    }

    // Builds "file:line:column: error: message", the form many editors can jump to. Callers pass 1
    // for both numbers when the problem belongs to no particular line.
    void Error(const std::string& file, int line, int column, const std::string& message) {
        m_findings.push_back(file + ":" + std::to_string(line) + ":" + std::to_string(column) +
                             ": error: " + message);
    }

    // `row` is an index into parsed.rows; it also picks the entry of parsed.sources, which holds
    // the place in the file that row came from. `field` is the column's name as the table spells
    // it.
    template <class T>
    void CellError(const Table<T>& t, size_t row, std::string_view field, const std::string& message) {
        const TableRowSource& src = t.parsed.sources[row];
        Error(t.label, src.fileLine, src.ColumnOfCell(t.parsed.ColumnOf(field)), message);
    }

    // Sets m_catalogueRead as soon as the file could be read, even if some of its lines turn out
    // bad, so the tables named by the good lines are still checked.
    void ReadCatalogue() {
        m_catalogueLabel = DisplayPath(m_assets / "raw" / "ConfigMap.txt");
        engine::FileText text = engine::ReadRegularFile(m_assets / "raw" / "ConfigMap.txt");
        if (!text.text) {
            Error(m_catalogueLabel, 1, 1, "cannot read the resource catalogue: " + text.error);
            return;
        }
        m_catalogueRead = true;
        ConfigReader::Reader(*text.text, [&](std::string_view line, int n) {
            // A bad line is reported and kept out of the catalogue. The callback still returns Ok,
            // because the problem is recorded as a finding and not as a failed load.
            if (std::string problem = m_catalogue.Problem(line); !problem.empty()) {
                Error(m_catalogueLabel, n, 1, problem);
                return LoadStatus::Ok();
            }
            m_catalogue.AddLine(line, n, m_catalogueLabel);
            std::string_view name = line.substr(0, line.find('='));
            // SafeJoin gives no path when the joined one would leave the resource folder. Find is
            // dereferenced without a test because AddLine has just stored this name. The column is
            // the first character after the equals sign: for "abc=x" the name has 3 characters,
            // the sign is in column 4 and the path starts in column 5, which is 3 + 2.
            if (!engine::SafeJoin(m_assets / "resources", *m_catalogue.Find(name)))
                Error(m_catalogueLabel, n, static_cast<int>(name.size()) + 2,
                      "the path of \"" + std::string(name) + "\" leaves the resource folder");
            return LoadStatus::Ok();
        });
    }

    // A missing entry has no line of its own, so the finding points at the top of the catalogue.
    void RequireCatalogueName(const std::string& name, const std::string& what) {
        if (!m_catalogue.Find(name)) Error(m_catalogueLabel, 1, 1, "no entry \"" + name + "\" for " + what);
    }

    // Goes from name to catalogue path to file to parsed rows, and records a finding at the step
    // that fails. An empty result tells Run to leave out the checks that need this table.
    template <class T>
    std::optional<Table<T>> Load(const std::string& name) {
        const std::string* path = m_catalogue.Find(name);
        if (!path) {
            Error(m_catalogueLabel, 1, 1, "no entry \"" + name + "\" for the table");
            return std::nullopt;
        }
        // The catalogue holds table paths without their extension, so it is added here.
        std::optional<std::filesystem::path> file = engine::SafeJoin(m_assets / "resources", *path + ".txt");
        if (!file) return std::nullopt;  // reported with the catalogue
        engine::FileText text = engine::ReadRegularFile(*file);
        if (!text.text) {
            // Points at the path in the catalogue line that names the file, since the file itself
            // offers no line to point at.
            Error(m_catalogueLabel, m_catalogue.LineOf(name), static_cast<int>(name.size()) + 2,
                  "the table file " + DisplayPath(*file) +
                      (text.missing ? " does not exist" : " cannot be read: " + text.error));
            return std::nullopt;
        }
        // The text is moved into the table before parsing, so that the parsed views refer to the
        // string the table owns and not to the local one.
        Table<T> table{DisplayPath(*file), std::move(*text.text), {}};
        table.parsed = TableParser::ParseText<T>(table.text, true);
        if (table.parsed.tooFewLines) {
            Error(table.label, 1, 1, "a table needs a caption line, a field-name line and at least one row");
            return std::nullopt;
        }
        for (const TableCellError& e : table.parsed.errors)
            Error(table.label, e.fileLine, e.fileColumn, e.Failure() + " for column " + e.field);
        // The game reads such a table (the field keeps its initial value) but keeps no progress that run.
        for (const std::string& column : table.parsed.missingColumns)
            Error(table.label, table.parsed.nameLine, 1,
                  "no column " + column + ": every row would keep its initial value for it");
        // Rows with unreadable cells would set off misleading findings in the later checks, so the
        // table is held back. A missing column alone does not hold it back.
        if (!table.parsed.errors.empty()) return std::nullopt;
        return table;
    }

    // `seen` maps each key to the file line of the first row that has it. Key 0 stands for no key,
    // so such rows are reported one by one and not compared with each other.
    template <class T>
    void CheckUniqueKeys(const Table<T>& t, std::string_view keyField) {
        std::map<int, int> seen;
        for (size_t i = 0; i < t.parsed.rows.size(); ++i) {
            int key = t.parsed.rows[i].Key();
            if (key == 0) {
                CellError(t, i, keyField,
                          "the row has no " + std::string(keyField) + ": no look-up can find it");
                continue;
            }
            if (auto [it, added] = seen.emplace(key, t.parsed.sources[i].fileLine); !added)
                CellError(t, i, keyField,
                          std::string(keyField) + " " + std::to_string(key) + " repeats the row on line " +
                              std::to_string(it->second) + "; only this later row can be looked up");
        }
    }

    void CheckTableware(const Table<TablewareItem>& t) {
        CheckUniqueKeys(t, "DirtyID");
        bool hasOpeningWare = false;
        for (size_t i = 0; i < t.parsed.rows.size(); ++i) {
            const TablewareItem& row = t.parsed.rows[i];
            hasOpeningWare = hasOpeningWare || row.DirtyID == LevelData::kCabinetOpeningWare;
            if (!IsWasherColor(row.WashType))
                CellError(t, i, "WashType", "WashType must be 1 (any washer), 2 (purple) or 3 (gray)");
            if (row.InitialNum <= 0) CellError(t, i, "InitialNum", "a basket must hold at least one piece");
            if (row.DisinType < 1) CellError(t, i, "DisinType", "a piece takes at least one sterilizer port");
            if (!m_catalogue.Find(row.Name + "icon"))
                CellError(t, i, "Name",
                          "no catalogue entry \"" + row.Name + "icon\" for this tableware's icon");
            // The kind is worked out from the name; without one there is nothing to compare
            // variants for, so the rest of the row is skipped.
            std::optional<Tableware> kind = TablewareKindOfName(row.Name);
            if (!kind) {
                CellError(t, i, "Name",
                          "no drawer kind is known for the tableware name \"" + row.Name + "\"");
                continue;
            }
            // The variant comparison below applies to cups and cutlery; rows of other kinds are
            // done here.
            if (*kind != Tableware::cup && *kind != Tableware::cutlery) continue;
            // A piece gets its look from CleanID when it is filed and from DirtyID when a save is
            // restored, so both must lead to the same variant or the piece would change after
            // loading. A negative restored value means no variant: filled 2 and restored -1 is
            // reported as 2 against "none".
            int filled = FilledVariant(*kind, row.CleanID);
            int restored = RestoredVariant(*kind, row.DirtyID);
            if (filled != restored)
                CellError(t, i, "CleanID",
                          "this " + std::string(TablewareName(*kind)) + " piece shows variant " +
                              std::to_string(filled) + " when filed (CleanID " + std::to_string(row.CleanID) +
                              ") but " +
                              (restored < 0 ? std::string("none") : "variant " + std::to_string(restored)) +
                              " when restored from the save (DirtyID " + std::to_string(row.DirtyID) + ")");
        }
        if (!hasOpeningWare)
            Error(t.label, HeaderLine(t), 1,
                  "no tableware row " + std::to_string(LevelData::kCabinetOpeningWare) +
                      ": the cabinet opening event fills the cabinet with it");
    }

    void CheckWashers(const Table<WasherItem>& t) {
        CheckUniqueKeys(t, "WasherID");
        int rows = static_cast<int>(t.parsed.rows.size());
        // The scene has a fixed number of machines, so both surplus and missing rows are findings.
        // They concern the whole table and are placed on its name line.
        if (rows != kSceneDishwashers)
            Error(t.label, HeaderLine(t), 1,
                  "the wash area has " + std::to_string(kSceneDishwashers) +
                      " dishwashers but the table has " + std::to_string(rows) + " rows");
        for (size_t i = 0; i < t.parsed.rows.size(); ++i) {
            const WasherItem& w = t.parsed.rows[i];
            if (!IsWasherColor(w.Type))
                CellError(t, i, "Type", "Type must be 1 (ordinary), 2 (purple) or 3 (gray)");
            // This goes by position in the file, not by WasherID: moving another row to the top
            // makes that one the row that must start unlocked.
            if (i == 0 && !w.StartsUnlocked())
                CellError(
                    t, i, "UnlockGold",
                    "the first dishwasher can never be bought: it needs AppearCondition 1 and UnlockGold 0");
        }
    }

    void CheckProbability(const Table<TablewareItem>& tableware, const Table<WasherItem>& washers,
                          const Table<ProbabilityItem>& t) {
        CheckUniqueKeys(t, "UnlockStage");
        // The stages that have a row of their own. A new game needs its starting stage here, and
        // each dishwasher that can be bought needs its WasherID, because unlocking it makes that
        // ID the current stage.
        std::set<int> stages;
        for (const ProbabilityItem& p : t.parsed.rows)
            stages.insert(p.UnlockStage);
        if (!stages.contains(kStartStage))
            Error(t.label, HeaderLine(t), 1,
                  "no probability row for UnlockStage " + std::to_string(kStartStage) +
                      ", the stage of a new game");
        for (size_t i = 0; i < washers.parsed.rows.size(); ++i) {
            const WasherItem& w = washers.parsed.rows[i];
            // A dishwasher that starts unlocked is never the result of an unlock, so it needs no
            // row.
            if (!w.StartsUnlocked() && !stages.contains(w.WasherID))
                CellError(washers, i, "WasherID",
                          "no probability row for UnlockStage " + std::to_string(w.WasherID) +
                              ", the stage once this dishwasher is unlocked");
        }
        // A draw yields a position in this list, counted from 0 in file order, not a DirtyID.
        // Reordering the tableware rows therefore changes what each weight applies to.
        const auto& kinds = tableware.parsed.rows;
        for (size_t i = 0; i < t.parsed.rows.size(); ++i) {
            const ProbabilityItem& p = t.parsed.rows[i];
            std::vector<float> weights;
            bool readable = true;
            for (std::string_view part : TableUtil::Split(p.ProbabilityTable)) {
                std::optional<float> w = ParseSingleCell(part);
                if (!w || *w < 0.0f) {
                    CellError(t, i, "ProbabilityTable",
                              "the weight \"" + std::string(part) + "\" is not a number of 0 or more");
                    readable = false;
                }
                // An unreadable weight still takes up a slot, though the row is given up after the
                // loop; going through all the parts first reports each bad weight.
                weights.push_back(w.value_or(0.0f));
            }
            if (!readable) continue;
            // Runs the game's own draw function for each whole number from 1 to 99 and collects
            // the positions it lands on, instead of working them out from the weights, so the
            // check cannot disagree with IndexForDraw. The set makes each position count once.
            std::set<int> reachable;
            for (int a = 1; a <= 99; ++a)
                reachable.insert(ProbabilityData::IndexForDraw(weights, a));
            bool fitsAnyWasher = false;
            for (int position : reachable) {
                // With 8 tableware rows the valid positions are 0 to 7, and 8 is already reported.
                // Such a position cannot count as a fitting kind, so a row that reaches nothing
                // else gets the finding below as well.
                if (position >= static_cast<int>(kinds.size())) {
                    CellError(t, i, "ProbabilityTable",
                              "the draw can land on position " + std::to_string(position) +
                                  ", but the tableware table has only " + std::to_string(kinds.size()) +
                                  " rows");
                    continue;
                }
                fitsAnyWasher = fitsAnyWasher || kinds[position].WashColor() == WasherColor::Ordinary;
            }
            if (!fitsAnyWasher)
                CellError(
                    t, i, "ProbabilityTable",
                    "no kind with WashType 1 can be drawn: while the purple and gray dishwashers are busy "
                    "(or not bought) every draw is refused and the game falls back to the first WashType 1 "
                    "row");
        }
    }

    void CheckDisin(const Table<DisinItem>& t) {
        CheckUniqueKeys(t, "DisinID");
        int rows = static_cast<int>(t.parsed.rows.size());
        if (rows != kSceneDisinMachines)
            Error(t.label, HeaderLine(t), 1,
                  "the disinfection area has " + std::to_string(kSceneDisinMachines) +
                      " machines but the table has " + std::to_string(rows) + " rows");
        // Having the right number of rows is not enough: this machine is looked for by its ID, so
        // renumbering it is caught too.
        bool hasSecondArea = false;
        for (const DisinItem& d : t.parsed.rows)
            hasSecondArea = hasSecondArea || d.DisinID == DisinData::kSecondAreaMachine;
        if (!hasSecondArea)
            Error(t.label, HeaderLine(t), 1,
                  "no machine " + std::to_string(DisinData::kSecondAreaMachine) +
                      ": its unlock opens the second half of the area");
    }

    void CheckCabinet(const Table<WasherItem>& washers, const Table<CabinetItem>& t) {
        CheckUniqueKeys(t, "DrawerID");
        // Both ID sets are complete before the rows are checked, so a drawer may name one that
        // comes later in the file.
        std::set<int> washerIds, drawerIds;
        for (const WasherItem& w : washers.parsed.rows)
            washerIds.insert(w.WasherID);
        for (const CabinetItem& c : t.parsed.rows)
            drawerIds.insert(c.DrawerID);
        // Holds, for each kind, the file line of its first drawer. A row with an unknown kind adds
        // nothing, so a misspelt Type can also bring up the "no drawer row" finding at the end.
        std::map<Tableware, int> kinds;
        for (size_t i = 0; i < t.parsed.rows.size(); ++i) {
            const CabinetItem& c = t.parsed.rows[i];
            std::optional<Tableware> kind = TablewareFromName(c.Type);
            if (!kind || *kind == Tableware::none) {
                CellError(
                    t, i, "Type",
                    "\"" + c.Type +
                        "\" is not a drawer kind (disc, square, bowl, compote, cup, cutlery, pan, spatula)");
            } else if (auto [it, added] = kinds.emplace(*kind, t.parsed.sources[i].fileLine); !added) {
                CellError(t, i, "Type",
                          "a second drawer of kind " + c.Type + " (the first is on line " +
                              std::to_string(it->second) + "): one row per kind");
            }
            // Both fields must be 0 for a drawer to be open from the start. If just one is 0, that
            // 0 is looked up below like any other ID.
            if (c.UnlockCondition == 0 && c.Precondition == 0) continue;  // open from the start
            if (!washerIds.contains(c.UnlockCondition))
                CellError(
                    t, i, "UnlockCondition",
                    "UnlockCondition " + std::to_string(c.UnlockCondition) + " names no dishwasher row");
            if (!drawerIds.contains(c.Precondition))
                CellError(t, i, "Precondition",
                          "Precondition " + std::to_string(c.Precondition) + " names no drawer row");
        }
        // Relies on the kinds being numbered without gaps from 1 up to spatula; a kind added after
        // spatula would need a new upper bound here.
        for (int k = 1; k <= static_cast<int>(Tableware::spatula); ++k)
            if (!kinds.contains(static_cast<Tableware>(k)))
                Error(t.label, HeaderLine(t), 1,
                      "no drawer row of kind " + std::string(TablewareName(static_cast<Tableware>(k))));
    }

    // Plays through the level table in file order, adding up the dishwasher places and baskets
    // each level gives, and reports the level at which a total passes what the scene or the basket
    // table can supply.
    void CheckLevels(const Table<BasketDataItem>& baskets, const Table<LevelItem>& t) {
        CheckUniqueKeys(baskets, "BasketNum");
        // Baskets in play from the start are compared with the new game's count; hidden ones are
        // the stock that level events may draw on.
        int fromStart = 0, hidden = 0;
        for (const BasketDataItem& b : baskets.parsed.rows) {
            fromStart += b.Released(BasketRelease::FromStart) ? 1 : 0;
            hidden += b.Released(BasketRelease::ByLevelEvent) ? 1 : 0;
        }
        if (fromStart != kStartBaskets)
            Error(baskets.label, HeaderLine(baskets), 1,
                  std::to_string(fromStart) +
                      " baskets are in play from the start (UnlockType 0) but a new game counts " +
                      std::to_string(kStartBaskets));
        int places = kStartWasherPlaces;
        // Counts hidden baskets alone, so it starts at 0 and not at the number a new game begins
        // with.
        int released = 0;
        for (size_t i = 0; i < t.parsed.rows.size(); ++i) {
            const LevelItem& level = t.parsed.rows[i];
            // The row at index 4 must be level 5. A wrong number does not end the row's checks,
            // and its counts still enter the totals.
            if (level.Level != static_cast<int>(i) + 1)
                CellError(t, i, "Level",
                          "levels must be numbered 1, 2, 3, ... in file order: this row should be level " +
                              std::to_string(i + 1));
            if (level.Experience <= 0) CellError(t, i, "Experience", "a level needs at least 1 experience");
            for (const std::string& icon : level.IconNames())
                if (!m_catalogue.Find(icon))
                    CellError(t, i, "IconName", "no catalogue entry \"" + icon + "\" for this award icon");
            // An empty UnlockNum leaves this list empty, which is fine for events that need no
            // count.
            std::vector<int> counts;
            bool countsOk = true;
            if (!level.UnlockNum.empty())
                for (std::string_view part : TableUtil::Split(level.UnlockNum)) {
                    std::optional<int> n = ParseInt32Strict(part);
                    if (!n || *n < 0) {
                        CellError(
                            t, i, "UnlockNum",
                            "the count \"" + std::string(part) + "\" is not a whole number of 0 or more");
                        countsOk = false;
                    }
                    // A bad count is stored as 0 to keep the later ones in their places, so the
                    // size test below sees the real number of parts.
                    counts.push_back(n.value_or(0));
                }
            const int event = level.EventNum;
            // Tested on the raw number before it is used as an event. A row that fails adds
            // nothing to the totals.
            if (event < 0 || event > static_cast<int>(LevelEvent::ShowAward)) {
                CellError(t, i, "EventNum",
                          "EventNum " + std::to_string(event) + " is not a level event (0 to 6)");
                continue;
            }
            // Washer places come first in UnlockNum, then baskets.
            const bool opensPlaces =
                level.Event() == LevelEvent::UnlockWasher || level.Event() == LevelEvent::UnlockBoth;
            const bool addsBaskets =
                level.Event() == LevelEvent::PromoteFrequency || level.Event() == LevelEvent::UnlockBoth;
            // UnlockBoth needs two counts, UnlockWasher or PromoteFrequency one, and the other
            // events none. Surplus counts are ignored.
            const size_t needed = (opensPlaces ? 1 : 0) + (addsBaskets ? 1 : 0);
            // Must come before counts is indexed below, which has no bounds check.
            if (counts.size() < needed) {
                CellError(t, i, "UnlockNum",
                          "event " + std::to_string(event) + " needs " + std::to_string(needed) +
                              (needed == 1 ? " count" : " counts") + " in UnlockNum");
                continue;
            }
            if (!countsOk) continue;
            int addPlaces = opensPlaces ? counts[0] : 0;
            // The baskets' place depends on the event: for UnlockBoth with counts 2 and 3, index 0
            // gives 2 places and index 1 gives 3 baskets, while PromoteFrequency has its baskets
            // at index 0.
            int addBaskets = addsBaskets ? counts[opensPlaces ? 1 : 0] : 0;
            // Only the first overflow is reported: every later event of the kind overflows with it.
            if (places <= kSceneDishwashers && places + addPlaces > kSceneDishwashers)
                CellError(t, i, "UnlockNum",
                          "opens dishwasher place " + std::to_string(places + addPlaces) +
                              " but the wash area has " + std::to_string(kSceneDishwashers));
            // Example with 4 hidden baskets and 3 released: adding 2 makes 5, which is reported.
            // At the next level `released` is already 5, above 4, so the first condition fails and
            // nothing more is said.
            if (released <= hidden && released + addBaskets > hidden)
                CellError(t, i, "UnlockNum",
                          "releases hidden basket " + std::to_string(released + addBaskets) +
                              " but the basket table has " + std::to_string(hidden) + " (UnlockType 1)");
            // The totals grow even after an overflow; that is what keeps the later levels quiet.
            places += addPlaces;
            released += addBaskets;
        }
    }

    void CheckGuides(const Table<GuideInfo>& t) {
        CheckUniqueKeys(t, "guideID");
        std::set<int> ids;
        for (const GuideInfo& g : t.parsed.rows)
            ids.insert(g.guideID);
        // Each of the 14 IDs from 101 to 114 must be present, and each gap is its own finding.
        // Rows with other IDs are allowed.
        for (int id = 101; id <= 114; ++id)
            if (!ids.contains(id)) Error(t.label, HeaderLine(t), 1, "no guide row " + std::to_string(id));
    }

    std::filesystem::path m_assets;
    std::string m_catalogueLabel;
    bool m_catalogueRead = false;
    // Filled by ReadCatalogue and then just read, both to find the table files and to check icon
    // and window names.
    Catalogue m_catalogue;
    std::vector<std::string> m_findings;
};

}  // namespace

// Uses a new Checker for each call, so results do not mix. An empty list means that nothing was
// found.
std::vector<std::string> CheckTables(const std::filesystem::path& assetsDir) {
    return Checker(assetsDir).Run();
}

// Findings and the closing summary go to standard output. The result is 0 without findings and 1
// with any, whatever their number, so a script can act on it.
int RunCheckTables(const std::filesystem::path& assetsDir) {
    std::vector<std::string> findings = CheckTables(assetsDir);
    for (const std::string& finding : findings)
        std::cout << finding << "\n";
    if (findings.empty()) {
        std::cout << "check-tables: " << DisplayPath(assetsDir) << ": no problems found\n";
        return 0;
    }
    std::cout << "check-tables: " << findings.size() << (findings.size() == 1 ? " error\n" : " errors\n");
    return 1;
}
