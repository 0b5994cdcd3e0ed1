/*
 * Cleans outside text into valid UTF-8 and runs PCRE2 patterns on it within fixed limits.
 * PageText::decode repairs the bytes once; slices on character boundaries and lowered copies stay
 * valid, and run relies on that when it tells PCRE2 to skip its own check. The three searches end
 * in run, which returns byte offsets that PatternMatch::group later cuts out of the same text. A
 * pattern that did not compile and a reached limit both come back as an empty optional.
 */
#include "engine/live/page_pattern.h"

// pcre2.h needs the width before it is included; 8 maps the plain pcre2_ names to the functions
// for byte strings.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace velmora {

namespace {
// The length of the valid UTF-8 sequence at `at`, 0 when none starts there.
std::size_t sequenceLength(std::string_view s, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(at);
    if (b0 < 0x80) return 1;
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    // C0 and C1 could only begin overlong forms, so two-byte leads start at C2.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        if (b0 == 0xE0) low = 0xA0;   // no overlong form
        if (b0 == 0xED) high = 0x9F;  // no surrogate
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        if (b0 == 0xF0) low = 0x90;
        if (b0 == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // This test must come before the reads below: a sequence cut off by the end of the text would
    // make them run past it.
    if (at + length > s.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    return length;
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool isAsciiAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
}  // namespace

std::string validUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t n = sequenceLength(bytes, i);
        if (n == 0) {
            out += kReplacement;
            // One byte is skipped, not the claimed length, so good text after a broken lead
            // survives: E2 82 41 becomes two replacement characters and an A.
            ++i;
        } else {
            out.append(bytes.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::size_t advanceChars(std::string_view text, std::size_t from, std::size_t count) {
    // from must lie on a character boundary. In "aéb", two characters from byte 0 lead to byte 3,
    // since é takes two bytes.
    std::size_t i = from;
    while (i < text.size() && count > 0) {
        ++i;
        while (i < text.size() && isContinuation(text[i])) ++i;
        --count;
    }
    return i < text.size() ? i : text.size();
}

std::size_t charCount(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text)
        if (!isContinuation(c)) ++n;
    return n;
}

PageText PageText::decode(std::string_view body) {
    std::string text = validUtf8(body);
    // Line breaks go after the repair: removed earlier, C3 0A A9 would join into a valid character
    // that the body never held.
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return PageText(std::move(text));
}

PageText PageText::slice(std::size_t from, std::size_t to) const {
    if (from > text_.size()) from = text_.size();
    if (to > text_.size()) to = text_.size();
    if (to < from) to = from;
    return PageText(text_.substr(from, to - from));
}

PageText PageText::asciiLower() const {
    std::string lower = text_;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return PageText(std::move(lower));
}

std::string escapeForPattern(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (const char c : text) {
        // In PCRE2 a backslash makes an ASCII sign literal but can give a letter or digit a
        // special meaning, as in \d, so those are left bare.
        if (static_cast<unsigned char>(c) < 0x80 && !isAsciiAlnum(c)) out += '\\';
        out += c;
    }
    return out;
}

std::string_view PatternMatch::group(std::string_view subject, std::size_t number) const {
    if (number == 0) return subject.substr(start, end - start);
    if (number > groups.size() || !groups[number - 1]) return {};
    const auto [from, to] = *groups[number - 1];
    return subject.substr(from, to - from);
}

PagePattern::PagePattern(std::string_view pattern) {
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    // Without PCRE2_UCP, \d matches just the ASCII digits, the ones readDigitRun accepts.
    pcre2_code* code =
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                      PCRE2_CASELESS | PCRE2_DOTALL | PCRE2_UTF, &error, &errorOffset, nullptr);
    if (!code) return;
    code_.reset(code, [](void* p) { pcre2_code_free(static_cast<pcre2_code*>(p)); });
    pcre2_match_context* context = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(context, kPatternMatchLimit);
    context_.reset(context, [](void* p) { pcre2_match_context_free(static_cast<pcre2_match_context*>(p)); });
}

// end is passed as the subject's length, so a match cannot look beyond it, while from is a start
// offset and keeps the results counted from the start of the whole text.
std::optional<PatternMatch> PagePattern::run(const PageText& subject, std::size_t from, std::size_t end,
                                             bool anchored) const {
    if (!code_ || from > end || end > subject.size()) return std::nullopt;
    auto* code = static_cast<pcre2_code*>(code_.get());
    std::unique_ptr<pcre2_match_data, void (*)(pcre2_match_data*)> data(
        pcre2_match_data_create_from_pattern(code, nullptr), pcre2_match_data_free);
    if (!data) return std::nullopt;
    // The text is valid UTF-8 by construction (PageText), and `end` lies on a character boundary.
    const int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(subject.view().data()), end, from,
                               PCRE2_NO_UTF_CHECK | (anchored ? PCRE2_ANCHORED : 0u), data.get(),
                               static_cast<pcre2_match_context*>(context_.get()));
    if (rc <= 0) return std::nullopt;  // no match, the match limit, or any other failure
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
    std::uint32_t groupCount = 0;
    pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &groupCount);
    PatternMatch m;
    m.start = ovector[0];
    m.end = ovector[1];
    // rc is one more than the highest group that took part. Filling up to groupCount keeps group n
    // at groups[n - 1] and gives the unset ones at the end an entry too.
    for (std::uint32_t i = 1; i <= groupCount; ++i) {
        if (static_cast<int>(i) < rc && ovector[2 * i] != PCRE2_UNSET)
            m.groups.emplace_back(std::pair{ovector[2 * i], ovector[2 * i + 1]});
        else
            m.groups.emplace_back(std::nullopt);
    }
    return m;
}

std::optional<PatternMatch> PagePattern::find(const PageText& subject, std::size_t from) const {
    return run(subject, from, subject.size(), false);
}

std::optional<PatternMatch> PagePattern::matchAt(const PageText& subject, std::size_t at,
                                                 std::size_t end) const {
    return run(subject, at, end, true);
}

std::optional<PatternMatch> PagePattern::findLed(const PagePattern& lead, const PageText& subject) const {
    std::size_t from = 0;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        const auto start = lead.find(subject, from);
        if (!start) return std::nullopt;
        const std::size_t at = start->start;
        if (auto m = matchAt(subject, at, advanceChars(subject.view(), at, kAttemptChars))) return m;
        if (at >= subject.size()) return std::nullopt;
        // The search goes on one character later, not past the lead, so overlapping places are
        // tried too: "aa" in "aaa" at 0 and at 1.
        from = advanceChars(subject.view(), at, 1);
    }
    return std::nullopt;
}

std::optional<int> readDigitRun(std::string_view digits, int largest) {
    if (digits.empty()) return std::nullopt;
    long long value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Tested after each digit, so value is at most largest before the next multiplication and
        // long long cannot overflow. Leading zeros do no harm: 007 gives 7.
        if (value > largest) return std::nullopt;
    }
    return static_cast<int>(value);
}

}  // namespace velmora
