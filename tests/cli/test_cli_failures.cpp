/*
 * Checks that unusable input and internal failures end in exit code 2 and a single German line on
 * stderr. The special-file test goes through a shell and starts the built executable, because a
 * hang could otherwise stop the test run itself; its output lands in two files of the TempDir and
 * is read back into a ProgramRun. The other tests stay in process: one calls runCli with an
 * unknown command, one hands throwing functions to cli::runGuarded.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <new>
#include <sstream>
#include <stdexcept>

#include "engine/format/filter_files.h"
#include "engine/format/matchday_file.h"
#include "engine/io/file_io.h"
#include "tests/engine/model/fixture.h"
#include "tests/support/cli_run.h"

using namespace velmora;
using velmora::test::TempDir;
namespace fs = std::filesystem;

namespace {

struct ProgramRun {
    int code;  // exit code; 124 when it did not end in time, 128 + n when killed by signal n
    std::string out, err;
};

// Makes one shell word of the argument. An inner quote closes the string, adds an escaped quote
// and opens it again, so a'b becomes 'a'\''b'. An empty argument gives '' and is still passed on.
std::string quoted(const std::string& arg) {
    std::string q = "'";
    for (const char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs the real velmora-cli, given at most three seconds.
ProgramRun runProgram(const std::vector<std::string>& args, const TempDir& dir) {
    // KILL cannot be caught or ignored, so a program stuck in a read ends too.
    std::string command = "timeout -s KILL 3 " + std::string(VELMORA_CLI_PATH);
    for (const std::string& a : args) command += " " + quoted(a);
    // With stdin at /dev/null a command that falls back to reading it meets end of file at once
    // instead of waiting for a terminal.
    command +=
        " >" + quoted((dir / "stdout").string()) + " 2>" + quoted((dir / "stderr").string()) + " </dev/null";
    const int status = std::system(command.c_str());
    ProgramRun r{};
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // A run that was cut off shows up as 128 + 9 = 137, whether the shell reports it as an exit
    // code or dies of the signal itself. Folding it into 124 makes a hang easy to tell from an
    // ordinary failure.
    if (r.code == 128 + SIGKILL) r.code = 124;
    r.out = test::readText(dir / "stdout");
    r.err = test::readText(dir / "stderr");
    return r;
}

// Exactly one line on stderr, nothing on stdout, exit code 2.
void expectOneGermanLine(const ProgramRun& r, const std::string& mentions, const std::string& what) {
    EXPECT_EQ(r.code, 2) << what << ": " << r.err;
    EXPECT_EQ(r.out, "") << what;
    // Has to come before the newline check: on an empty text find gives npos and size() - 1 wraps
    // round to the same value, so that comparison would pass.
    ASSERT_FALSE(r.err.empty()) << what;
    // The first newline being the last character means there is exactly one line and that it is
    // finished.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << what << ": " << r.err;
    EXPECT_NE(r.err.find(mentions), std::string::npos) << what << ": " << r.err;
}

}  // namespace

TEST(CliSpecialFiles, DevZeroAPipeAndAGigabyteAnswerAtOnceWithOneGermanLine) {
    TempDir dir;
    TSpieltag day;
    // The files named "gut" are the valid partners in commands that take several files, so that
    // the special file is left as the cause of a refusal.
    day.Proz.fill(33);
    ASSERT_TRUE(writeMatchdayFile(dir / "gut.sptag", day));
    FilterParameters filter;
    filter.sliders = defaultSliderValues();
    ASSERT_TRUE(writeFilterFile(dir / "gut.fil", filter));
    ASSERT_TRUE(saveFile(dir / "gut.txt", std::string_view("1111111111111\r\n")));
    // Nobody ever writes to this pipe, so an ordinary blocking open for reading would wait until
    // the time limit.
    ASSERT_EQ(::mkfifo((dir / "pipe.tt13").c_str(), 0644), 0);
    {
        const int fd = ::open((dir / "gross.tt13").c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        // 1 << 30 is 1,073,741,824, the figure the expected message spells with German thousands
        // dots. off_t{1} makes the shift happen in the type that ftruncate takes.
        ASSERT_EQ(::ftruncate(fd, off_t{1} << 30), 0);  // sparse: no disk space taken
        ::close(fd);
    }
    const std::string good = (dir / "gut.sptag").string(), fil = (dir / "gut.fil").string(),
                      rows = (dir / "gut.txt").string(), out = (dir / "aus.txt").string();
    struct Special {
        std::string path;
        const char* says;
    };
    const std::vector<Special> specials{{"/dev/zero", "keine gewöhnliche Datei"},
                                        {(dir / "pipe.tt13").string(), "keine gewöhnliche Datei"},
                                        {(dir / "gross.tt13").string(), "1.073.741.824 Bytes zu groß"}};
    for (const Special& s : specials) {
        // The special path stands in one file position per row; commands with several inputs get a
        // row for each of them. Three special files times 16 rows make 48 program runs.
        const std::vector<std::vector<std::string>> commands{
            {"matchday", "show", s.path},
            {"matchday", "evaluate", s.path},
            {"results", "show", s.path},
            {"tip", "show", s.path},
            {"tip", "convert", s.path, out},
            {"analyse", s.path},
            {"qcheck", "--matchday", s.path, rows},
            {"qcheck", "--matchday", good, s.path},
            {"quotefactor", "--matchday", s.path, "1111111111111"},
            {"filter", "--matchday", s.path, "--fil", fil, "--in", rows},
            {"filter", "--matchday", good, "--fil", s.path, "--in", rows},
            {"filter", "--matchday", good, "--fil", fil, "--in", s.path},
            {"wincheck", s.path, "--result", "1111111111111"},
            {"wincheck", rows, "--matchday", s.path},
            {"prizetable", s.path},
            {"prizetable-xl", s.path},
        };
        for (const auto& args : commands) {
            std::string what;
            for (const std::string& a : args) what += a + " ";
            const ProgramRun r = runProgram(args, dir);
            expectOneGermanLine(r, s.says, what);
            EXPECT_NE(r.err.find(s.path), std::string::npos) << r.err;
        }
    }
    // The target of "tip convert" must not appear, not even empty, after any of the three refused
    // conversions.
    EXPECT_FALSE(fs::exists(out));
}

TEST(CliFailures, UnknownCommandIsOneLinePointingToHelp) {
    const test_support::CliRun r = test_support::runCli({"frobnicate", "x"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Unbekannter Befehl \"frobnicate\": die Befehle zeigt velmora-cli --help.\n");
}

TEST(CliFailures, AnythingThrownBecomesOneGermanLineAndCode2) {
    struct Case {
        std::function<int()> run;
        const char* says;
    };
    // The explicit int return type is needed: a lambda that only throws would deduce void and not
    // fit std::function<int()>. The cases differ in what can be told about them: a type of its
    // own, a message text, an error code, and an int that is no std::exception at all.
    const std::vector<Case> cases{
        {[]() -> int { throw std::bad_alloc(); }, "nicht genügend Arbeitsspeicher"},
        {[]() -> int { throw std::runtime_error("kaputt"); }, "(Meldung: kaputt)"},
        {[]() -> int { throw std::system_error(std::make_error_code(std::errc::permission_denied)); },
         "(keine Berechtigung)"},
        {[]() -> int { throw 42; }, "Ein unerwarteter Fehler ist aufgetreten."},
    };
    for (const Case& c : cases) {
        std::ostringstream err;
        EXPECT_EQ(cli::runGuarded(err, c.run), 2);
        EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << err.str();
        EXPECT_NE(err.str().find("Ein unerwarteter Fehler ist aufgetreten"), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
        EXPECT_NE(err.str().find("Der Vorgang wurde abgebrochen."), std::string::npos) << err.str();
    }
    std::ostringstream err;
    // Without an exception the function's own result comes through and nothing is written.
    EXPECT_EQ(cli::runGuarded(err, [] { return 0; }), 0);
    EXPECT_EQ(err.str(), "");
}
