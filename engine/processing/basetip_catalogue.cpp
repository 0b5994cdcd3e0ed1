/*
 * Brings built-in, constructed and imported systems together under one range of integer keys and
 * supplies the rows for each. Embedded texts are loaded once into systems and blocks;
 * constructBaseTipSystems combines these into further systems, of which it records only the recipe
 * (code, z, d), and constructedBaseTipMatrix turns the recipe into rows on demand. Imported
 * systems come from pairs of files in a folder. A key is a position in one of the three lists plus
 * that list's base, so the order of the lists must not change while keys are in use.
 */
#include "engine/processing/basetip_catalogue.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <tuple>

#include "engine/construction/systems_expand.h"
#include "engine/format/imported_system.h"
#include "engine/format/system_text.h"
#include "engine/io/file_io.h"
#include "engine/processing/basetip_stated.h"

namespace velmora {

namespace detail {
const std::vector<std::pair<int, std::string_view>>& embeddedBaseTip_systemTexts();
const std::vector<std::pair<int, std::string_view>>& embeddedBaseTip_blockTexts();
std::string_view embeddedBaseTipConstructedText();
}  // namespace detail

namespace {

// Searches only the leading lines that start with '#', so the same words further down are not
// found. The result points into the text passed in and is empty when the key is absent.
std::string_view headerValue(std::string_view text, std::string_view key) {
    const std::string prefix = "# " + std::string(key) + ": ";
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        if (line.substr(0, prefix.size()) == prefix) return line.substr(prefix.size());
        if (line.empty() || line.front() != '#') break;
        pos = end + 1;
    }
    return {};
}

// The two vectors run in parallel: matrices[i] holds the rows of systems[i].
struct Loaded {
    std::vector<TGTSys> systems;
    std::vector<BaseTipMatrix> matrices;
};

template <std::size_t N>
Loaded load(const std::array<StatedBaseTipSystem, N>& stated,
            const std::vector<std::pair<int, std::string_view>>& texts) {
    Loaded l;
    std::map<int, std::string_view> byNumber(texts.begin(), texts.end());
    for (std::size_t i = 0; i < N; ++i) {
        const StatedBaseTipSystem& s = stated[i];
        TGTSys t{s.bz, s.zw, s.dw, s.tr, std::string(s.description), 0, 0, 0};
        // Without a usable text the matrix keeps just its two widths and gets no rows, while TR
        // stays at the stated number. Code that combines matrices therefore has to expect empty
        // ones.
        BaseTipMatrix m;
        m.twoWays = s.zw;
        m.threeWays = s.dw;
        // The texts are numbered from 1, so the first stated entry looks for number 1.
        if (const auto it = byNumber.find(static_cast<int>(i) + 1); it != byNumber.end()) {
            // A system stored at another size than stated (data/basetip/README.md) has the rows stored.
            if (auto parsed = parseBaseTipMatrix(s.zw, s.dw, it->second); parsed && parsed->rows() > 0) {
                m = std::move(*parsed);
                // TR must agree with the stored rows, since the construction rules calculate with
                // it.
                t.TR = m.rows();
            }
            if (const auto shown = headerValue(it->second, "description"); !shown.empty()) t.Notiz = shown;
        }
        l.systems.push_back(std::move(t));
        l.matrices.push_back(std::move(m));
    }
    return l;
}

const Loaded& builtIn() {
    // Loaded on first use and kept until the program ends, so references handed out by the
    // functions below stay valid.
    static const Loaded l = load(kStatedBaseTipSystems, detail::embeddedBaseTip_systemTexts());
    return l;
}
const Loaded& blocks() {
    static const Loaded l = load(kStatedBaseTipBlocks, detail::embeddedBaseTip_blockTexts());
    return l;
}

// Systems that contain both two-ways and three-ways are neither kind and never serve as a part of
// a construction.
bool isTwoWay(const TGTSys& s) {
    return s.DW == 0 && s.ZW > 0;
}
bool isThreeWay(const TGTSys& s) {
    return s.ZW == 0 && s.DW > 0;
}

using Shape = std::tuple<int, int, int>;  // ZW, DW, TR

// (BZ ZW DW TR) → description, from constructed.txt: "BZ ZW DW TR<TAB>description" per line.
std::map<Shape, std::string> constructedDescriptions() {
    // The number of bankers is read but left out of the key. If two lines share a shape, the later
    // one wins.
    std::map<Shape, std::string> out;
    const std::string_view text = detail::embeddedBaseTipConstructedText();
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        const std::size_t tab = line.find('\t');
        if (line.empty() || line.front() == '#' || tab == std::string_view::npos) continue;
        int bz = 0, zw = 0, dw = 0, tr = 0;
        // The copy into a string supplies the terminating zero that sscanf needs and a string_view
        // lacks.
        if (std::sscanf(std::string(line.substr(0, tab)).c_str(), "%d %d %d %d", &bz, &zw, &dw, &tr) != 4)
            continue;
        out[{zw, dw, tr}] = std::string(line.substr(tab + 1));
    }
    return out;
}

// Compares the whole description, so a block whose text gives it a longer one than "voll" no
// longer counts as full.
std::string voll(const TGTSys& block, const char* note) {
    return block.Notiz == "voll" ? note : "";
}

}  // namespace

const std::vector<TGTSys>& builtInBaseTipSystems() {
    return builtIn().systems;
}
const std::vector<TGTSys>& baseTipBlocks() {
    return blocks().systems;
}
// Keys count from 0; one outside the list makes at() throw std::out_of_range.
const BaseTipMatrix& builtInBaseTipMatrix(int key) {
    return builtIn().matrices.at(static_cast<std::size_t>(key));
}
// Blocks count from 1, unlike the built-in systems. The z and d of constructed systems follow the
// same two conventions.
const BaseTipMatrix& baseTipBlockMatrix(int block) {
    return blocks().matrices.at(static_cast<std::size_t>(block - 1));
}

// The order of the rules and their loops decides twice: the first system of a shape wins, and its
// position becomes part of its key. Reordering them would change which recipe stands for a shape
// and what existing keys refer to.
std::vector<TGTSys> constructBaseTipSystems() {
    const auto& sys = builtInBaseTipSystems();
    const auto& blk = baseTipBlocks();
    std::vector<TGTSys> out;
    std::map<Shape, bool> taken;
    // Shapes the built-in list already offers are never constructed again.
    for (const TGTSys& s : sys) taken[{s.ZW, s.DW, s.TR}] = true;
    auto add = [&](std::uint8_t code, int z, int d, const TGTSys& w, const TGTSys& t, int rows,
                   std::string note) {
        // A system cannot cover more than 13 games, and larger row counts are dropped before they
        // are recorded.
        if (w.ZW + t.DW > 13 || rows > kConstructedRowLimit) return;
        const Shape shape{w.ZW, t.DW, rows};
        if (taken[shape]) return;
        taken[shape] = true;
        // The bankers take up the games left over: 4 two-ways and 3 three-ways leave 6.
        out.push_back({13 - w.ZW - t.DW, w.ZW, t.DW, rows, std::move(note), code,
                       static_cast<std::int16_t>(z), static_cast<std::int16_t>(d)});
    };
    // With 3 rows in W and 9 in T, rule 66 gives 9 rows and rule 11 gives 27. These have different
    // shapes, so both can be in the list.
    const int n = static_cast<int>(sys.size());
    // 66: W's rows repeated along T's rows.
    for (int ti = 0; ti < n; ++ti)
        for (int wi = 0; wi < n; ++wi)
            if (isThreeWay(sys[ti]) && isTwoWay(sys[wi]) && sys[ti].TR % sys[wi].TR == 0)
                add(66, wi, ti, sys[wi], sys[ti], sys[ti].TR, "");
    // 11: every row of W with every row of T.
    for (int ti = 0; ti < n; ++ti)
        for (int wi = 0; wi < n; ++wi)
            if (isThreeWay(sys[ti]) && isTwoWay(sys[wi]))
                add(11, wi, ti, sys[wi], sys[ti], sys[ti].TR * sys[wi].TR, "");
    // From here on a block index is passed to add with 1 added, as baseTipBlockMatrix expects,
    // while an index into sys goes in unchanged. Small products are left out: rules 22 and 53 need
    // more than 10 rows, rule 44 more than 11.
    const int nb = static_cast<int>(blk.size());
    // 22: a two-way and a three-way block, not both full.
    for (int tb = 0; tb < nb; ++tb)
        for (int wb = 0; wb < nb; ++wb) {
            const TGTSys& t = blk[tb];
            const TGTSys& w = blk[wb];
            if (!isThreeWay(t) || !isTwoWay(w) || (t.Notiz == "voll" && w.Notiz == "voll") ||
                t.TR * w.TR <= 10)
                continue;
            // At most one of the two parts is full here, so the second note cannot overwrite the
            // first.
            std::string note = voll(t, "mit Voll-DW");
            if (w.Notiz == "voll") note = "mit Voll-ZW";
            add(22, wb + 1, tb + 1, w, t, t.TR * w.TR, note);
        }
    // 53: a three-way block with a built-in two-way system.
    for (int tb = 0; tb < nb; ++tb)
        for (int wi = 0; wi < n; ++wi)
            if (isThreeWay(blk[tb]) && isTwoWay(sys[wi]) && blk[tb].TR * sys[wi].TR > 10)
                add(53, wi, tb + 1, sys[wi], blk[tb], blk[tb].TR * sys[wi].TR, voll(blk[tb], "mit Voll-DW"));
    // 44: a built-in three-way system with a two-way block.
    for (int ti = 0; ti < n; ++ti)
        for (int wb = 0; wb < nb; ++wb)
            if (isThreeWay(sys[ti]) && isTwoWay(blk[wb]) && sys[ti].TR * blk[wb].TR > 11)
                add(44, wb + 1, ti, blk[wb], sys[ti], sys[ti].TR * blk[wb].TR, voll(blk[wb], "mit Voll-ZW"));
    // 77: W and T side by side over m · TR(T) rows; only the multiplier that repeats no row, the
    // least common multiple of both row counts.
    for (int m = 2; m <= 6; ++m)
        for (int ti = 0; ti < n; ++ti)
            for (int wi = 0; wi < n; ++wi) {
                const TGTSys& t = sys[ti];
                const TGTSys& w = sys[wi];
                if (!isThreeWay(t) || !isTwoWay(w) || (m * t.TR) % w.TR != 0) continue;
                // The rows repeat after the least common multiple: W with 6 and T with 4 rows have
                // the divisor 2, hence m = 3 and 12 rows. A multiplier of 1 is the case of rule
                // 66, which is why the loop starts at 2.
                if (m != w.TR / std::gcd(w.TR, t.TR)) continue;
                add(77, wi, ti, w, t, m * t.TR, "");
            }
    // Applied last, so that a description from the text replaces the note a rule has set.
    const auto descriptions = constructedDescriptions();
    for (TGTSys& s : out)
        if (const auto it = descriptions.find({s.ZW, s.DW, s.TR}); it != descriptions.end())
            s.Notiz = it->second;
    return out;
}

const std::vector<TGTSys>& constructedBaseTipSystems() {
    static const std::vector<TGTSys> c = constructBaseTipSystems();
    return c;
}

// Rebuilds the rows from the recipe. The code tells whether z and d refer to blocks or to built-in
// systems, and has to match what constructBaseTipSystems passed to add. Only code 77 draws on rng.
BaseTipMatrix constructedBaseTipMatrix(const TGTSys& s, std::mt19937_64& rng) {
    const bool wBlock = s.code == 22 || s.code == 44;
    const bool tBlock = s.code == 22 || s.code == 53;
    const BaseTipMatrix& w = wBlock ? baseTipBlockMatrix(s.z) : builtInBaseTipMatrix(s.z);
    const BaseTipMatrix& t = tBlock ? baseTipBlockMatrix(s.d) : builtInBaseTipMatrix(s.d);
    BaseTipMatrix m;
    m.twoWays = w.twoWays;
    m.threeWays = t.threeWays;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(m.width()));
    // Two-way columns come first and three-way columns follow from w.width(). The buffer is
    // reused, which works because both copies together overwrite all of it.
    auto put = [&](int wr, int tr) {
        std::copy(w.row(wr).begin(), w.row(wr).end(), row.begin());
        std::copy(t.row(tr).begin(), t.row(tr).end(), row.begin() + w.width());
        m.addRow(row);
    };
    // An empty part would make the remainders below divide by zero, so the result is a matrix with
    // widths but no rows.
    if (w.rows() == 0 || t.rows() == 0) return m;
    if (s.code == 66) {
        // T has a multiple of W's rows, so W is run through a whole number of times.
        for (int r = 0; r < t.rows(); ++r) put(r % w.rows(), r);
    } else if (s.code == 77) {
        // Each pair of rows occurs once, as TR is the least common multiple: with 6 and 4 rows, r
        // = 7 joins W's row 1 with T's row 3, and only r = 12 would start over.
        for (int r = 0; r < s.TR; ++r) put(r % w.rows(), r % t.rows());
        // Indexes are shuffled and the rows then copied in that order. The set of rows is always
        // the same; their order depends on the state of rng.
        std::vector<int> order(static_cast<std::size_t>(m.rows()));
        std::iota(order.begin(), order.end(), 0);
        fisherYatesShuffle(std::span<int>(order), rng);
        BaseTipMatrix shuffled;
        shuffled.twoWays = m.twoWays;
        shuffled.threeWays = m.threeWays;
        for (const int i : order) shuffled.addRow(m.row(i));
        return shuffled;
    } else {
        // Codes 11, 22, 44 and 53 share this full product, in which T's rows change fastest: 3 and
        // 4 rows give 12.
        for (int wr = 0; wr < w.rows(); ++wr)
            for (int tr = 0; tr < t.rows(); ++tr) put(wr, tr);
    }
    return m;
}

BaseTipCatalogue::BaseTipCatalogue() : constructed(constructedBaseTipSystems()) {}

// The ranges are tested in turn and the first match wins, so the key bases must lie further apart
// than the lists are long. A key in a gap between them gives nullopt.
std::optional<BaseTipKind> BaseTipCatalogue::kindOf(int key) const {
    if (key >= 0 && key < static_cast<int>(builtInBaseTipSystems().size())) return BaseTipKind::BuiltIn;
    if (key >= kConstructedKeyBase && key - kConstructedKeyBase < static_cast<int>(constructed.size()))
        return BaseTipKind::Constructed;
    if (key >= kImportedKeyBase && key - kImportedKeyBase < static_cast<int>(imported.size()))
        return BaseTipKind::Imported;
    return std::nullopt;
}

std::optional<TGTSys> BaseTipCatalogue::entry(int key) const {
    const auto kind = kindOf(key);
    if (!kind) return std::nullopt;
    switch (*kind) {
        case BaseTipKind::BuiltIn:
            return builtInBaseTipSystems()[static_cast<std::size_t>(key)];
        case BaseTipKind::Constructed:
            return constructed[static_cast<std::size_t>(key - kConstructedKeyBase)];
        case BaseTipKind::Imported: {
            const TImpSys& r = imported[static_cast<std::size_t>(key - kImportedKeyBase)];
            // Imported records have no recipe, so code, z and d are 0 as for the built-in systems.
            return TGTSys{r.BZ, r.ZW, r.DW, r.TR, r.Notiz, 0, 0, 0};
        }
    }
    return std::nullopt;
}

namespace {

std::string lowered(std::string s) {
    // The cast matters because tolower is undefined for negative values, which a plain char can
    // have for umlauts.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The ".esys" beside a ".ksys": same name, the extension in any case.
std::filesystem::path systemTextBeside(const std::filesystem::path& ksys) {
    const std::string stem = lowered(ksys.stem().string());
    // With the error code a folder that cannot be opened yields no entries instead of an
    // exception.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(ksys.parent_path(), ec))
        if (lowered(e.path().stem().string()) == stem && lowered(e.path().extension().string()) == ".esys")
            return e.path();
    // Nothing matched: the expected name is returned although no such file was found, and the
    // attempt to read it decides what happens.
    return std::filesystem::path(ksys).replace_extension(".esys");
}

}  // namespace

std::vector<TImpSys> readImportedSystems(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.is_regular_file(ec) && lowered(e.path().extension().string()) == ".ksys")
            files.push_back(e.path());
    // Directory order is unspecified. Sorting by name without regard to case makes the positions,
    // and with them the keys, repeatable for the same folder; a new file still shifts those after
    // it.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        return lowered(a.filename().string()) < lowered(b.filename().string());
    });
    std::vector<TImpSys> out;
    for (const auto& f : files) {
        TImpSys r;
        if (!readImpSysFile(f, r)) continue;
        const SystemTextRead text = readSystemTextFile(systemTextBeside(f));
        // A record is taken only if its text can be read and agrees in bankers, two-ways,
        // three-ways and rows. Others are dropped without a message.
        if (!text.text || text.text->bz != r.BZ || text.text->zw != r.ZW || text.text->dw != r.DW ||
            text.text->tr() != r.TR)
            continue;
        // The rows are read from the file beside the record wherever the folder was moved to.
        r.Datei = systemTextBeside(f).string();
        out.push_back(std::move(r));
    }
    return out;
}

// On success the matrix is set and the text empty; an unknown key or an unreadable file gives no
// matrix and a message. Imported rows are read from disk at each call, so a file removed since the
// import shows up here.
BaseTipMatrixRead baseTipMatrixOf(const BaseTipCatalogue& catalogue, int key,
                                  const std::filesystem::path& folder, std::mt19937_64& rng) {
    const auto kind = catalogue.kindOf(key);
    if (!kind) return {std::nullopt, "Das System " + std::to_string(key) + " gibt es nicht."};
    switch (*kind) {
        case BaseTipKind::BuiltIn:
            return {builtInBaseTipMatrix(key), ""};
        case BaseTipKind::Constructed:
            return {constructedBaseTipMatrix(
                        catalogue.constructed[static_cast<std::size_t>(key - kConstructedKeyBase)], rng),
                    ""};
        case BaseTipKind::Imported: {
            const TImpSys& r = catalogue.imported[static_cast<std::size_t>(key - kImportedKeyBase)];
            // Used as it stands when no folder is given.
            std::filesystem::path file = r.Datei;
            if (!folder.empty()) {
                // Only the name of Datei counts: the rows lie beside the record in the folder.
                std::string name = r.Datei;
                // Both separators are searched because a backslash does not divide a path on every
                // platform: "old\a.esys" becomes "a.esys" inside the folder.
                if (const auto slash = name.find_last_of("/\\"); slash != std::string::npos)
                    name = name.substr(slash + 1);
                file = folder / name;
            }
            SystemTextRead text = readSystemTextFile(file);
            if (!text.text) return {std::nullopt, text.error};
            return {std::move(text.text->matrix), ""};
        }
    }
    return {std::nullopt, ""};
}

namespace {

// An empty description also drops the comma: "12 TR" as against "12 TR, mit Voll-DW".
std::string choiceText(const char* mark, int tr, const std::string& description) {
    return std::string(mark) + std::to_string(tr) + " TR" + (description.empty() ? "" : ", " + description);
}

std::string overviewText(const char* mark, const TGTSys& s) {
    return std::string(mark) + std::to_string(s.BZ) + " BZ, " + std::to_string(s.ZW) + " ZW, " +
           std::to_string(s.DW) + " DW in " + std::to_string(s.TR) + " TR";
}

}  // namespace

// Each choice carries its position in the unfiltered list plus the base, so its key can go
// straight to entry or baseTipMatrixOf. Constructed systems are marked "•" and imported ones "◘".
std::vector<BaseTipChoice> systemChoice(const BaseTipCatalogue& c, int bz, int zw) {
    std::vector<BaseTipChoice> out;
    const auto& sys = builtInBaseTipSystems();
    for (std::size_t i = 0; i < sys.size(); ++i)
        if (sys[i].BZ == bz && sys[i].ZW == zw)
            out.push_back({static_cast<int>(i), choiceText("", sys[i].TR, sys[i].Notiz)});
    for (std::size_t i = 0; i < c.constructed.size(); ++i)
        if (c.constructed[i].BZ == bz && c.constructed[i].ZW == zw)
            out.push_back({kConstructedKeyBase + static_cast<int>(i),
                           choiceText("• ", c.constructed[i].TR, c.constructed[i].Notiz)});
    for (std::size_t i = 0; i < c.imported.size(); ++i)
        if (c.imported[i].BZ == bz && c.imported[i].ZW == zw)
            out.push_back({kImportedKeyBase + static_cast<int>(i),
                           choiceText("◘ ", c.imported[i].TR, c.imported[i].Notiz)});
    return out;
}

std::vector<BaseTipChoice> systemOverview(const BaseTipCatalogue& c, int bz, int zw, int dw) {
    // A negative number matches any value, so -1, 4, -1 accepts each system with 4 two-ways.
    auto fits = [&](const TGTSys& s) {
        return (bz < 0 || s.BZ == bz) && (zw < 0 || s.ZW == zw) && (dw < 0 || s.DW == dw);
    };
    std::vector<BaseTipChoice> out;
    const auto& sys = builtInBaseTipSystems();
    for (std::size_t i = 0; i < sys.size(); ++i)
        if (fits(sys[i])) out.push_back({static_cast<int>(i), overviewText("", sys[i])});
    for (std::size_t i = 0; i < c.constructed.size(); ++i)
        if (fits(c.constructed[i]))
            out.push_back({kConstructedKeyBase + static_cast<int>(i), overviewText("• ", c.constructed[i])});
    for (std::size_t i = 0; i < c.imported.size(); ++i) {
        const TImpSys& r = c.imported[i];
        out.push_back({kImportedKeyBase + static_cast<int>(i),
                       overviewText("◘ ", TGTSys{r.BZ, r.ZW, r.DW, r.TR, "", 0, 0, 0})});
    }
    return out;
}

}  // namespace velmora
