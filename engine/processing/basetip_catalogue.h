#pragma once
// The catalogues of base-tip systems: the 83 built-in systems and the 29 building blocks with
// their matrices (compiled in from data/basetip), the systems constructed from them by six rules,
// and the systems the user imported (records of "Systeme/*.ksys", the rows in the ".esys" beside
// each). System keys: built-in 0..82, constructed 200 + index, imported 1000 + index.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/model/records.h"
#include "engine/processing/basetip_matrix.h"

namespace velmora {

// One catalogue entry.
struct TGTSys {
    std::int32_t BZ = 0, ZW = 0, DW = 0, TR = 0;
    std::string Notiz;          // the guarantee description, parts separated by "|"
    std::uint8_t code = 0;      // constructed: 11, 22, 44, 53, 66 or 77; 0 built-in
    std::int16_t z = 0, d = 0;  // the two-way and the three-way component (key or block number)
    friend bool operator==(const TGTSys&, const TGTSys&) = default;
};

inline constexpr int kConstructedKeyBase = 200;
inline constexpr int kImportedKeyBase = 1000;
inline constexpr int kConstructedRowLimit = 4800;

enum class BaseTipKind { BuiltIn, Constructed, Imported };

// The built-in systems as the program shows them (descriptions and row counts from data/basetip),
// key order.
const std::vector<TGTSys>& builtInBaseTipSystems();
// The building blocks, block b at index b − 1 ("voll" for the full ones).
const std::vector<TGTSys>& baseTipBlocks();
const BaseTipMatrix& builtInBaseTipMatrix(int key);  // key 0..82
const BaseTipMatrix& baseTipBlockMatrix(int block);  // block 1..29

// The constructed systems, rule by rule (66, 11, 22, 53, 44, 77); a candidate that repeats the
// ZW, DW and TR of a built-in or an earlier constructed system is left out, and so is one of more
// than 4800 rows. Descriptions from data/basetip/constructed.txt, else the note of the rule.
std::vector<TGTSys> constructBaseTipSystems();
// The descriptions of the constructed systems as the data file holds them.
const std::vector<TGTSys>& constructedBaseTipSystems();

// The matrix of a constructed system by its rule; code 77 puts its rows in a random order drawn
// from `rng`.
BaseTipMatrix constructedBaseTipMatrix(const TGTSys& system, std::mt19937_64& rng);

struct BaseTipCatalogue {
    std::vector<TGTSys> constructed;  // constructedBaseTipSystems()
    std::vector<TImpSys> imported;

    BaseTipCatalogue();
    std::optional<BaseTipKind> kindOf(int key) const;
    // The entry of a key as a TGTSys (an imported one with its note); nothing for an unknown key.
    std::optional<TGTSys> entry(int key) const;
};

// The imported catalogue: every "*.ksys" of `folder` (names compared without regard to case) in
// file-name order whose record can be read and whose ".esys" beside it holds a whole system of the
// record's size; the others are left out.
std::vector<TImpSys> readImportedSystems(const std::filesystem::path& folder);

// The matrix of a key; an imported system's rows come from the ".esys" beside its ".ksys" in
// `folder`. The error names the file and the line where the system text cannot be used.
struct [[nodiscard]] BaseTipMatrixRead {
    std::optional<BaseTipMatrix> matrix;
    std::string error;
};
BaseTipMatrixRead baseTipMatrixOf(const BaseTipCatalogue& catalogue, int key,
                                  const std::filesystem::path& folder, std::mt19937_64& rng);

// The system choice for a structure: built-in systems of the same BZ and ZW (and so DW), then the
// constructed, then the imported ones; each with its key and its text.
struct BaseTipChoice {
    int key = 0;
    std::string text;
};
std::vector<BaseTipChoice> systemChoice(const BaseTipCatalogue& catalogue, int bz, int zw);
// The overview: every entry, filtered by BZ, ZW and DW (−1 for "egal"; imported entries always).
std::vector<BaseTipChoice> systemOverview(const BaseTipCatalogue& catalogue, int bz, int zw, int dw);

}  // namespace velmora
