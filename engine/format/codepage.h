#pragma once
// Windows-1252 ↔ UTF-8. Text inside the program is UTF-8; files written for users and the short
// strings of the records are Windows-1252.

#include <string>
#include <string_view>

namespace velmora {

std::string cp1252ToUtf8(std::string_view bytes);
// Characters that Windows-1252 cannot hold become '?'.
std::string utf8ToCp1252(std::string_view text);
// Text typed or pasted by users may come in either encoding: valid UTF-8 is taken as it is,
// anything else is read as Windows-1252.
std::string userTextToUtf8(std::string_view bytes);
bool isValidUtf8(std::string_view bytes);

}  // namespace velmora
