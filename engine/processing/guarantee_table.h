#pragma once
// The guarantee table of a base-tip system: its prize patterns by GTF as detail rows, the two
// summaries, the conclusion ("Fazit") and the export table.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/processing/basetip_catalogue.h"
#include "engine/processing/guarantee_patterns.h"
#include "engine/processing/progress.h"

namespace velmora {

inline constexpr int kMaxDetailRowsPerGtf = 144;
inline constexpr int kDetailViewRowLimit = 37;  // from this many detail rows on, the summaries are shown

// One line of a view; a rank count is a range lo..hi (equal in the detail view).
struct GuaranteeLine {
    int gtf = 0;
    bool firstOfGroup = false;
    std::string entwederOder;  // "entweder", "oder" or empty for a group of one line
    std::array<std::array<std::uint32_t, 2>, 4> ranks{};
    std::uint64_t cases = 0;
    std::string relative;                  // share of the group's cases
    std::string absolute;                  // share of all cases
    std::string rankText(int rank) const;  // "-", "3" or "2 - 5"
};

struct [[nodiscard]] GuaranteeTable {
    bool stopped = false;  // nothing else is valid
    std::string name;
    std::uint64_t cases = 0;
    int maxGtf = 0;
    std::vector<GuaranteePattern> patterns;
    std::vector<GuaranteeLine> detail;
    std::vector<int> noDetail;  // GTF with more than 144 patterns: no detail rows
    bool showDetail = true;     // fewer than 37 detail rows; else the summaries are shown
    std::vector<GuaranteeLine> summary1, summary2;
    bool summary2LikeSummary1 = false;  // as many lines: the tab reads "Zusammenfassung II - nicht wirklich"
    std::vector<std::string> conclusion;
};

// "GTS mit 5 BZ, mit 8 ZW, ohne DW in 16 Tippreihen" ("ImpS " for an imported system).
std::string baseTipSystemName(const TGTSys& system, bool imported);

GuaranteeTable buildGuaranteeTable(const TGTSys& system, bool imported, const BaseTipMatrix& matrix,
                                   Progress* progress = nullptr);
// The table from patterns already counted.
GuaranteeTable guaranteeTableOf(const std::string& name, const GuaranteePatterns& patterns);

// "12,34 %" above 1 %, "0,1234 %" below.
std::string guaranteeShareText(std::uint64_t part, std::uint64_t whole);
// "Für 2 GTF war keine Detaildarstellung möglich."
std::string noDetailMessage(std::size_t gtfCount);

// The spreadsheet lines of a view: the header "GTF", "", "Rang 1" … "Rang 4", "Fälle", "rel in %",
// "abs in %", then one line per row of the view.
std::vector<std::vector<std::string>> guaranteeExportLines(const std::vector<GuaranteeLine>& view);

}  // namespace velmora
