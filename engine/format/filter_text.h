#pragma once
// Pools as text for the basic filters: reading lines of 13 outcomes (with or without one separator
// between them) and writing them with the separator of the pool view.

#include <optional>
#include <string>
#include <string_view>

#include "engine/model/row.h"

namespace velmora {

inline constexpr const char* kEmptyTextFileMessage = "Die Datei ist leer. Ich kann nichts einlesen.";
inline constexpr const char* kNoRowsInTextMessage =
    "Der Inhalt der Datei besteht nicht aus Reihen mit jeweils 13 Tippzeichen. Ich konnte daher nichts "
    "einlesen.";

struct [[nodiscard]] PoolTextResult {
    std::string error;  // kEmptyTextFileMessage
    TPufM rows;         // empty: kNoRowsInTextMessage
};
// When the first line holds "x" every "x" becomes "0", then likewise "X". Lines of 13 characters
// are rows; lines of 25 take every second character. Other lines, and lines with other characters
// at the outcome places, are skipped.
PoolTextResult readPoolText(std::string_view text);

// One line per row, the 13 outcomes joined by `separator` (may be empty), CRLF.
std::string writePoolText(const TPufM& rows, std::string_view separator);

}  // namespace velmora
