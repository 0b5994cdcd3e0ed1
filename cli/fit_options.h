#pragma once
// The options the commands of row fitting share: the board, the fit options and the row file,
// each read once with its German refusal.

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "engine/construction/workbench.h"

namespace velmora::cli {

struct FitOptions {
    std::uint64_t passes = 200;
    std::optional<std::uint64_t> seed;  // none: from the machine's random source
    bool shuffle = true;
    std::vector<PrivilegedPair> pairs;  // --privileged G=O,…
    std::optional<int> force;           // --force 1..5
    std::optional<HitTarget> goal;      // --goal X:L:weniger|mehr
    bool storedOrder = false;

    std::mt19937_64 generator() const;
    WorkbenchSettings settings(TErg board) const;
};

// Reads the arguments one by one: the options of `accepted` ("--board", "--seed", …, each with
// or without "=value") and plain arguments. The first fault leaves a German line in `error`.
class OptionReader {
  public:
    OptionReader(Args args, std::vector<std::string> accepted);

    // False at the end or on a fault.
    bool next();
    const std::string& option() const { return option_; }  // empty for a plain argument
    const std::string& value() const { return value_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    void fail(std::string message) { error_ = std::move(message); }

    // Readers of the current value; each records its refusal and gives nothing.
    std::optional<TErg> board();
    std::optional<int> count(const char* what);  // 1 to 99,999
    std::optional<int> systemNumber();           // 1 to 297
    // The fit options; false when the option is none of them.
    bool fitOption(FitOptions& options);

  private:
    Args args_;
    std::vector<std::string> accepted_;
    std::size_t at_ = 0;
    std::string option_, value_, error_;
};

// The rows of a text or tip file; nothing with the file's error in `error`.
std::optional<TPufM> readRows(const std::string& path, std::string& error);

// Rows as their texts.
std::vector<std::string> rowTexts(const TPufM& rows);

// A Progress that never stops: the pass budget ends a fitting.
class NoStop : public Progress {};

}  // namespace velmora::cli
