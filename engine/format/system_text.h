#pragma once
// The system text of an imported base-tip system (".esys"): a header line, B, Z, D, TR, the
// note, the full path of the file, then one line per two-way game and one per three-way game in
// game order, each holding the game's value for rows 1 to TR, comma separated (1 = base tip,
// 2 = Ausweichtipp I, 3 = Ausweichtipp II).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/file_io.h"
#include "engine/processing/basetip_matrix.h"

namespace velmora {

inline constexpr std::string_view kSystemTextHeader = "Diese Datei darf manuell nicht verändert werden:";

struct SystemText {
    int bz = 0, zw = 0, dw = 0;
    std::string note;  // line 6
    std::string path;  // line 7
    BaseTipMatrix matrix;
    int tr() const { return matrix.rows(); }
    friend bool operator==(const SystemText&, const SystemText&) = default;
};

// The lines as the memo shows them (UTF-8), each ended by "\n".
std::string systemTextLines(const SystemText& text);

// A text is used only whole: B + Z + D = 13, TR ≥ 1, Z + D lines of TR values 1–2 (two-way) or
// 1–3 (three-way); otherwise the error names `fileName` and the line. Line ends CR LF or LF;
// UTF-8 or Windows-1252.
struct [[nodiscard]] SystemTextRead {
    std::optional<SystemText> text;
    std::string error;
};
SystemTextRead parseSystemText(std::string_view bytes, std::string_view fileName);

// The file: Windows-1252 with CR LF.
IoResult writeSystemTextFile(const std::filesystem::path& path, const SystemText& text);
SystemTextRead readSystemTextFile(const std::filesystem::path& path);

}  // namespace velmora
