/*
 * Fixed lookups from a tableware name to its kind, and from a kind and an id to the index of the
 * look it shows in a shared drawer.
 */
#include "tables/tableware_kinds.h"

#include <array>
#include <utility>

std::optional<Tableware> TablewareKindOfName(std::string_view tablewareName) {
    static constexpr std::array<std::pair<std::string_view, Tableware>, 11> kKinds = {{
        {"圆盘子", Tableware::disc},
        {"方盘子", Tableware::square},
        {"碗", Tableware::bowl},
        {"大盆", Tableware::compote},
        {"杯子", Tableware::cup},
        {"高脚杯", Tableware::cup},
        {"刀", Tableware::cutlery},
        {"勺", Tableware::cutlery},
        {"叉", Tableware::cutlery},
        {"平底锅", Tableware::pan},
        {"锅铲", Tableware::spatula},
    }};
    // The whole name must match; several names may give one kind, as the three cutlery names do.
    for (const auto& [name, kind] : kKinds)
        if (name == tablewareName) return kind;
    return std::nullopt;
}

// Unlisted ids fall to a default here, cutlery to 2 and cups to 0, so -1 is left to the other
// kinds.
int FilledVariant(Tableware kind, int cleanID) {
    if (kind == Tableware::cutlery) return cleanID == 303 ? 0 : cleanID == 304 ? 1 : 2;
    if (kind == Tableware::cup) return cleanID == 308 ? 1 : 0;
    return -1;
}

// Unlike FilledVariant, an unlisted id gives -1. A DirtyID of 105 gives 2 for cutlery but -1 for a
// cup.
int RestoredVariant(Tableware kind, int dirtyID) {
    if (kind != Tableware::cup && kind != Tableware::cutlery) return -1;
    if (dirtyID == 103 || dirtyID == 109) return 0;
    if (dirtyID == 104 || dirtyID == 108) return 1;
    if (dirtyID == 105 && kind == Tableware::cutlery) return 2;
    return -1;
}
