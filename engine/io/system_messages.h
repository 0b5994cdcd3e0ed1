#pragma once
// The reasons the operating system gives, in German, for every message that names one: the
// common ones translated, any other after a German sentence in the system's own words.

#include <exception>
#include <string>
#include <system_error>

namespace velmora {

// "Datei oder Ordner nicht vorhanden", "keine Berechtigung", …: for the parentheses of a message.
std::string systemReasonText(int errorNumber);
std::string systemReasonText(const std::error_code& code);

inline constexpr const char* kNotARegularFileReason = "keine gewöhnliche Datei";
inline constexpr const char* kFolderReason = "ist ein Ordner";
inline constexpr const char* kReadOnlyFileReason = "die Datei ist schreibgeschützt";

// The message of a failure nobody expected, caught at the top of the program: the operation was
// given up, the program goes on (or ends, on the command line).
std::string unexpectedFailureMessage(const std::exception& failure);
std::string unexpectedFailureMessage();  // for something thrown that is no std::exception

}  // namespace velmora
