#include "engine/processing/special_filters.h"

namespace velmora {

int elementOfClass(const GradeBytes& grades, int game, int cls) {
    for (int k = 1; k <= 3; ++k) {
        const int g = grades[static_cast<std::size_t>(elementOf(game, k) - 1)];
        if (g == cls || (cls == 3 && g == 4)) return elementOf(game, k);
    }
    return 0;
}

SpecialDefinitions buildSpecialDefinitions(const std::array<SpecialFilterEntry, 27>& entries,
                                           const GradeBytes& grades) {
    SpecialDefinitions out;
    out.entries = entries;
    for (int i = 1; i <= 27; ++i) {
        SpecialFilterEntry& e = out.entries[static_cast<std::size_t>(i - 1)];
        SpecialFilterDefinition& d = out.defs[static_cast<std::size_t>(i - 1)];
        if (!e.checked) continue;
        if (e.max < 0) e.max = 13;
        if (e.min < 0) e.min = 0;
        d.min = e.min;
        d.max = e.max;
        int members = 0;
        for (int game = 1; game <= kGames; ++game) {
            if (e.cells[static_cast<std::size_t>(game - 1)].empty()) continue;
            const int element = elementOfClass(grades, game, classOfFilter(i));
            if (element == 0) continue;
            d.mask.insert(element);
            ++members;
        }
        if (members < d.min) {
            e.checked = false;
            out.deactivated.push_back(i);
        }
        d.active = e.checked;
    }
    return out;
}

std::string deactivatedFilterMessage(int filter) {
    return "Der " + std::to_string(filter) +
           ". ABC-Filter wurde deaktiviert, da die untere Grenze mit der geixten Auswahl nicht erreicht "
           "werden könnte.";
}

std::string noFreeBundleMessage(int cls) {
    return std::string("Für den ") + "ABC"[cls - 1] + "-Filter habe ich keinen freien Bund gefunden.";
}

bool quickieUsable(const Quickie& q) {
    if (q.from < 0 || q.to < 0) return false;
    for (const int l : q.limits)
        if (l >= 0) return true;
    return false;
}

QuickieResult applyQuickie(const Quickie& q, const std::array<SpecialFilterEntry, 27>& entries,
                           const std::array<std::uint8_t, 39>& rangSpiel) {
    QuickieResult res;
    res.entries = entries;
    if (q.mode == 0 && rangSpiel[0] == 0) {
        res.error = kNoRankingMessage;
        return res;
    }
    for (int cls = 1; cls <= 3; ++cls) {
        const int lo = q.limits[static_cast<std::size_t>(2 * (cls - 1))];
        const int hi = q.limits[static_cast<std::size_t>(2 * (cls - 1) + 1)];
        if (!q.applyTo[static_cast<std::size_t>(cls - 1)] || lo < 0 || hi < 0) continue;
        int target = 0;
        for (int bundle = 1; bundle <= 9 && target == 0; ++bundle) {
            const int i = 3 * (bundle - 1) + cls;
            bool free = true;
            for (const std::string& c : res.entries[static_cast<std::size_t>(i - 1)].cells)
                free = free && c.empty();
            if (free) target = i;
        }
        if (target == 0) {
            res.infos.push_back(noFreeBundleMessage(cls));
            continue;
        }
        SpecialFilterEntry& e = res.entries[static_cast<std::size_t>(target - 1)];
        for (int n = std::max(1, q.from); n <= std::min(13, q.to); ++n) {
            int game = n;
            if (q.mode == 0) game = rangSpiel[static_cast<std::size_t>(13 * (cls - 1) + n - 1)];
            if (game >= 1 && game <= kGames) e.cells[static_cast<std::size_t>(game - 1)] = "X";
        }
        e.min = lo;
        e.max = hi;
        e.checked = true;
    }
    return res;
}

}  // namespace velmora
