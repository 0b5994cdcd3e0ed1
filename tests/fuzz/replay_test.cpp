// Every file of every target's corpus through the target once, under the sanitizers the engine
// is built with here: what fuzzing found stays found, without a fuzzing budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_targets.h"

namespace fs = std::filesystem;
using velmora::fuzz::Target;

namespace velmora::fuzz {
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Target. Without it, failures would show the struct's raw bytes.
void PrintTo(const Target& target, std::ostream* out) {
    *out << target.name;
}
}  // namespace velmora::fuzz

namespace {

const fs::path kCorpus = VELMORA_FUZZ_CORPUS;

std::vector<std::uint8_t> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CorpusReplay : public ::testing::TestWithParam<Target> {};

}  // namespace

TEST_P(CorpusReplay, EveryFileOfTheCorpusPassesTheTarget) {
    const fs::path folder = kCorpus / GetParam().name;
    // A target without a folder fails instead of passing with nothing tested; the same goes for an
    // empty folder below.
    ASSERT_TRUE(fs::is_directory(folder)) << folder << ": every target has its seeds";
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // The directory order is unspecified; sorting makes runs comparable.
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << folder;
    for (const fs::path& file : files) {
        // Names the file in a failure message. An exception fails the test, but the remaining
        // files still run.
        SCOPED_TRACE(file.string());
        const std::vector<std::uint8_t> bytes = bytesOf(file);
        EXPECT_NO_THROW(GetParam().run(bytes.data(), bytes.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryReader, CorpusReplay, ::testing::ValuesIn(velmora::fuzz::targets()),
                         [](const ::testing::TestParamInfo<Target>& info) {
                             // GoogleTest allows only letters, digits and underscores here and
                             // needs unique names, so target names must keep to that.
                             return std::string(info.param.name);
                         });

// The reverse of the folder check above: a leftover folder, or a stray file beside the folders,
// fails here.
TEST(CorpusReplayFolders, EveryCorpusFolderIsATarget) {
    for (const auto& entry : fs::directory_iterator(kCorpus))
        EXPECT_NE(velmora::fuzz::targetNamed(entry.path().filename().string()), nullptr) << entry.path();
}
