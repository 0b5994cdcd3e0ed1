#pragma once
// Commands of velmora-cli. Each takes its arguments (without the command word) and writes JSON or
// text to `out`, German error lines to `err`, and returns the exit code (2 for bad input).

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::cli {

using Args = std::vector<std::string>;

struct Command {
    const char* name;
    int (*run)(const Args& args, std::ostream& out, std::ostream& err);
    const char* usage;
};

int runRow(const Args& args, std::ostream& out, std::ostream& err);
int runAbc(const Args& args, std::ostream& out, std::ostream& err);
int runFlexi(const Args& args, std::ostream& out, std::ostream& err);
int runSameAs(const Args& args, std::ostream& out, std::ostream& err);
int runMatchday(const Args& args, std::ostream& out, std::ostream& err);
int runResults(const Args& args, std::ostream& out, std::ostream& err);
int runTip(const Args& args, std::ostream& out, std::ostream& err);
int runAnalyse(const Args& args, std::ostream& out, std::ostream& err);
int runQcheck(const Args& args, std::ostream& out, std::ostream& err);
int runOdds(const Args& args, std::ostream& out, std::ostream& err);
int runFilter(const Args& args, std::ostream& out, std::ostream& err);
int runPool(const Args& args, std::ostream& out, std::ostream& err);
int runQuotefactor(const Args& args, std::ostream& out, std::ostream& err);
int runSystem(const Args& args, std::ostream& out, std::ostream& err);
int runFit(const Args& args, std::ostream& out, std::ostream& err);
int runReduce(const Args& args, std::ostream& out, std::ostream& err);
int runCreate(const Args& args, std::ostream& out, std::ostream& err);
int runDownload(const Args& args, std::ostream& out, std::ostream& err);
int runWincheck(const Args& args, std::ostream& out, std::ostream& err);
int runPrizetable(const Args& args, std::ostream& out, std::ostream& err);
int runPrizetableXl(const Args& args, std::ostream& out, std::ostream& err);
int runLive(const Args& args, std::ostream& out, std::ostream& err);
int runLook(const Args& args, std::ostream& out, std::ostream& err);
int runBasetip(const Args& args, std::ostream& out, std::ostream& err);
int runGuarantee(const Args& args, std::ostream& out, std::ostream& err);
int runEstimate(const Args& args, std::ostream& out, std::ostream& err);
int runSamples(const Args& args, std::ostream& out, std::ostream& err);
int runSlip(const Args& args, std::ostream& out, std::ostream& err);
int runPaste(const Args& args, std::ostream& out, std::ostream& err);
int runMerge(const Args& args, std::ostream& out, std::ostream& err);
int runDemoServer(const Args& args, std::ostream& out, std::ostream& err);
int runStatistics(const Args& args, std::ostream& out, std::ostream& err);
int runUpdate(const Args& args, std::ostream& out, std::ostream& err);

// Writes a message as one line: line breaks inside it become blanks.
void printErrorLine(std::ostream& err, std::string_view message);

// Every command, for the dispatcher and the usage text.
const std::vector<Command>& commands();

// Runs a whole command line (argv without the program name).
int runCommandLine(const Args& argv, std::ostream& out, std::ostream& err);

// Runs `run`; whatever it throws becomes one German line on `err` and exit code 2.
int runGuarded(std::ostream& err, const std::function<int()>& run);

}  // namespace velmora::cli
