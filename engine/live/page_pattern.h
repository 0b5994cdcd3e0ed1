#pragma once
// Patterns on the text of outside web pages, bounded so that a hostile page cannot make them
// slow: the page is at most 1 MiB, every search runs the interpreter with a match limit, an
// attempt sees at most kAttemptChars characters from its start, and a search makes at most
// kMaxAttempts attempts. A search that reaches a bound counts as not found.
//
// The patterns are caseless, let "." match any character and work on characters of UTF-8 text.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora {

// The largest day page that is read at all.
inline constexpr std::size_t kMaxLivePageBytes = 1024 * 1024;
inline constexpr std::uint32_t kPatternMatchLimit = 10000;
inline constexpr std::size_t kAttemptChars = 4000;
inline constexpr int kMaxAttempts = 64;

// Valid UTF-8: every byte that does not start a valid sequence becomes U+FFFD.
std::string validUtf8(std::string_view bytes);
// The byte offset `count` characters after `from` in valid UTF-8, at most text.size().
std::size_t advanceChars(std::string_view text, std::size_t from, std::size_t count);
// The characters of valid UTF-8 text (code points).
std::size_t charCount(std::string_view text);

// Text the patterns may run on: valid UTF-8, so the patterns need not check it again.
class PageText {
  public:
    PageText() = default;
    // Invalid UTF-8 replaced, every carriage return and line feed removed.
    static PageText decode(std::string_view body);
    // A piece of this text: `from` and `to` must lie on character boundaries.
    PageText slice(std::size_t from, std::size_t to) const;
    // ASCII letters lower-cased; other characters stay.
    PageText asciiLower() const;
    std::string_view view() const { return text_; }
    std::size_t size() const { return text_.size(); }

  private:
    explicit PageText(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

// Every ASCII character that is not a letter or a digit gets a backslash before it, so the text
// matches only itself ("\Q…\E" would end early on a name that holds "\E").
std::string escapeForPattern(std::string_view text);

struct PatternMatch {
    std::size_t start = 0, end = 0;  // byte offsets into the subject
    // Per capture group 1..n: its byte range, none when the group took no part.
    std::vector<std::optional<std::pair<std::size_t, std::size_t>>> groups;
    std::string_view group(std::string_view subject, std::size_t number) const;
};

class PagePattern {
  public:
    // A pattern that does not compile finds nothing; valid() tells.
    explicit PagePattern(std::string_view pattern);
    bool valid() const { return code_ != nullptr; }

    // The leftmost match at or after byte `from`.
    std::optional<PatternMatch> find(const PageText& subject, std::size_t from = 0) const;
    // A match that starts exactly at `at` and ends at or before `end`.
    std::optional<PatternMatch> matchAt(const PageText& subject, std::size_t at, std::size_t end) const;
    // The leftmost match of this pattern that starts where `lead` matches: an attempt at each
    // match of `lead`, each bounded to kAttemptChars characters, at most kMaxAttempts of them.
    // The same as find() for a pattern that begins with `lead`, without its cost on a page that
    // repeats the lead thousands of times.
    std::optional<PatternMatch> findLed(const PagePattern& lead, const PageText& subject) const;

  private:
    std::optional<PatternMatch> run(const PageText& subject, std::size_t from, std::size_t end,
                                    bool anchored) const;
    std::shared_ptr<void> code_;     // pcre2_code_8
    std::shared_ptr<void> context_;  // pcre2_match_context_8 carrying the match limit
};

// The value of a run of ASCII digits, none when it is empty, holds anything else or exceeds
// `largest` (however many digits it has: no overflow).
std::optional<int> readDigitRun(std::string_view digits, int largest);

}  // namespace velmora
