/*
 * Turns error numbers, error codes and caught exceptions into German text. The overload for error
 * codes leads to the one for numbers where the numbering allows it, and the message for an
 * exception puts the resulting reason between a fixed start and a fixed end.
 */
#include "engine/io/system_messages.h"

#include <cerrno>
#include <new>

namespace velmora {

std::string systemReasonText(int errorNumber) {
    switch (errorNumber) {
        case ENOENT:
            return "Datei oder Ordner nicht vorhanden";
        case EACCES:
        case EPERM:
            return "keine Berechtigung";
        // A used-up quota reads the same to the user as a full disk.
        case ENOSPC:
        case EDQUOT:
            return "kein Platz mehr auf dem Datenträger";
        case EROFS:
            return "das Dateisystem ist schreibgeschützt";
        case EISDIR:
            return kFolderReason;
        case ENOTDIR:
            return "ein Teil des Pfads ist kein Ordner";
        case ENAMETOOLONG:
            return "der Name ist zu lang";
        case ELOOP:
            return "zu viele verkettete symbolische Verknüpfungen";
        case EIO:
            return "Ein-/Ausgabefehler des Datenträgers";
        case EMFILE:
        case ENFILE:
            return "zu viele offene Dateien";
        case EBUSY:
        case ETXTBSY:
            return "die Datei wird gerade benutzt";
        case EFBIG:
            return "die Datei ist zu groß";
        case ENOMEM:
            return "nicht genügend Arbeitsspeicher";
        case EEXIST:
            return "ist schon vorhanden";
        case EXDEV:
            return "liegt auf einem anderen Datenträger";
        default:
            return "Meldung des Betriebssystems: " + std::generic_category().message(errorNumber);
    }
}

std::string systemReasonText(const std::error_code& code) {
    // Only these two categories are looked up by number; in another category the value 2 need not
    // mean ENOENT, so its own message is used.
    if (code.category() == std::generic_category() || code.category() == std::system_category())
        return systemReasonText(code.value());
    return "Meldung des Betriebssystems: " + code.message();
}

namespace {
constexpr const char* kUnexpectedStart = "Ein unerwarteter Fehler ist aufgetreten";
constexpr const char* kUnexpectedEnd = ". Der Vorgang wurde abgebrochen.";
}  // namespace

std::string unexpectedFailureMessage(const std::exception& failure) {
    // The casts work on pointers, so a type that does not match gives null and the next one is
    // tried. The order runs from the specific to the general, and what() is the last resort.
    if (dynamic_cast<const std::bad_alloc*>(&failure))
        return std::string(kUnexpectedStart) + ": nicht genügend Arbeitsspeicher" + kUnexpectedEnd;
    // Covers derived types too, such as std::filesystem::filesystem_error.
    if (const auto* system = dynamic_cast<const std::system_error*>(&failure))
        return std::string(kUnexpectedStart) + " (" + systemReasonText(system->code()) + ")" + kUnexpectedEnd;
    return std::string(kUnexpectedStart) + " (Meldung: " + failure.what() + ")" + kUnexpectedEnd;
}

std::string unexpectedFailureMessage() {
    return std::string(kUnexpectedStart) + kUnexpectedEnd;
}

}  // namespace velmora
