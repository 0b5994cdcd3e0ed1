#pragma once
// Tolerant conversions between field texts and numbers, German number formatting and rounding.
//
// "Stripped" means that leading and trailing characters with a code below 33 are removed first.
// Decimal texts use the German notation: decimal comma, thousands point.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

std::string_view stripped(std::string_view text);

// Outcome digit of a result field: stripped; empty, "-" and "---" give 0; otherwise the integer
// value, none when the text is no integer.
std::optional<int> readOutcomeDigit(std::string_view text);

// Goals of a goal field, not stripped: empty, "-" and "---" give 0, "E" and "A" (decided without
// score) give −1; otherwise the integer value, none when the text is no integer.
std::optional<int> readGoals(std::string_view text);
// −1 and every negative value give "E".
std::string goalsText(int goals);

// Stripped; when the text starts with a digit, the integer value of its leading digits, otherwise
// 0 (or −1 when `minusOneOtherwise` is set).
int readNumberOrDefault(std::string_view text, bool minusOneOtherwise = false);

// Stripped; when the text starts with a digit, every "." is removed and the rest read as a German
// decimal; otherwise, and when the rest is unreadable, 0.
double readDecimalDotsRemoved(std::string_view text);

// Stripped; when the text does not start with a digit, −1; with both "." and "," present the
// points are thousands points and removed; the rest read as a German decimal, −1 when unreadable.
double readDecimalOrMinusOne(std::string_view text);

// A whole German decimal: optional sign, digits, optional comma and digits. Nothing else.
std::optional<double> parseGermanDecimal(std::string_view text);

// Grade letter "A".."D" (first character) → 1..4; anything else 0.
std::uint8_t readGradeLetter(std::string_view text);
// Grade 1..4 → "A".."D"; anything else empty.
std::string gradeLetter(int grade);

// 0 gives "-", otherwise the number.
std::string countText(long long n);
// 0 gives empty text, otherwise the number.
std::string countTextOrEmpty(long long n);

// round(x × 10^n) / 10^n with ties going to the even neighbour.
double roundHalfEven(double x, int decimals);

// Round(numerator / denominator) with ties to the even neighbour, computed exactly; for
// numerator ≥ 0 and denominator > 0.
long long roundedQuotient(long long numerator, long long denominator);

// German number with thousands points and `decimals` decimals after a comma, as "%.2n" prints:
// formatNumber(1234.5, 2) = "1.234,50". Ties of the decimal expansion go to the even neighbour.
std::string formatNumber(double x, int decimals);

// Replaces occurrences of `from` by `to`, left to right without overlap, all or only the first.
// An empty `from`, or `from` equal to `to`, leaves the text unchanged.
std::string replaceText(std::string_view text, std::string_view from, std::string_view to, bool all);

}  // namespace velmora
