#pragma once
// Captions written for two lines in the window descriptions ("Trefferga- rantie") shown on one.

#include <string>
#include <string_view>

namespace velmora {

// Joins the words a line-break hyphen split: a letter, "- " and a lower-case letter become one
// word ("Trefferga- rantie" → "Treffergarantie"), before a capital the hyphen stays ("Excel-
// Export" → "Excel-Export"). A hyphen before "und", "oder", "bzw." or "sowie" is an elision and
// stays ("Zwei- und Dreiwege"); a dash with a blank before it is left alone. UTF-8 in and out.
std::string joinBrokenWords(std::string_view caption);

}  // namespace velmora
