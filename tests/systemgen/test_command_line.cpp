/*
 * Checks how parseCommandLine turns a list of words into the options of one command, returned as
 * an optional variant with one type per command. The accepting tests go through `parsed`, which
 * picks out the expected type, and then compare its fields. Two kinds of refusal are kept apart:
 * too few arguments or an unknown command give an empty result, while an unknown option, an option
 * short of values or an unreadable number throws ArgumentError with an exact message.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "tools/systemgen/command_line.h"

namespace systemgen {
namespace {

using Words = std::vector<std::string>;

// The options of the command `words` name, which must be a T.
template <class T>
T parsed(const Words& words) {
    const auto command = parseCommandLine(words);
    EXPECT_TRUE(command.has_value());
    // ASSERT macros return without a value, so they cannot be used in a function returning T. The
    // mismatch is recorded as a failure and a default T handed back instead, which keeps std::get
    // from throwing; the caller's checks then run on against the defaults.
    if (!command || !std::holds_alternative<T>(*command)) {
        ADD_FAILURE() << "not the expected command";
        return T{};
    }
    return std::get<T>(*command);
}

TEST(SystemgenCommandLine, FillsTheOrbitOptionsFromArgumentsAndOptionsInAnyOrder) {
    // Without the options and their values the words left are orbit 7 2 1 122 240 236 30, read in
    // that order as z, d, R, target, seconds, seed and perGroup. `--tenure` takes one value, so
    // the 240 after its 8 is the seconds again. The group is one word, though it holds a space.
    const auto a =
        parsed<OrbitArgs>({"--plain",   "orbit",    "7",     "2",        "--group", "(1 2) 3:10", "1",
                           "122",       "--tenure", "8",     "240",      "236",     "30",         "--within",
                           "4",         "4",        "2",     "--limits", "1.5",     "2",          "--data",
                           "elsewhere", "--warm",   "--sat", "cadical",  "--with",  "8:021",      "--groups",
                           "g.txt",     "--near",   "n.txt", "--start",  "s.txt",   "--blocks"});
    EXPECT_EQ(a.dataDir, "elsewhere");
    EXPECT_EQ(a.z, 7);
    EXPECT_EQ(a.d, 2);
    EXPECT_EQ(a.R, 1);
    EXPECT_EQ(a.target, 122u);
    EXPECT_EQ(a.seconds, 240);
    EXPECT_EQ(a.seed, 236u);
    EXPECT_EQ(a.perGroup, 30);
    EXPECT_EQ(a.group, "(1 2) 3:10");
    EXPECT_EQ(a.with, "8:021");
    EXPECT_EQ(a.solver, "cadical");
    EXPECT_EQ(a.groupsFile, "g.txt");
    EXPECT_EQ(a.near, "n.txt");
    EXPECT_EQ(a.startFile, "s.txt");
    EXPECT_TRUE(a.plain);
    EXPECT_TRUE(a.warm);
    EXPECT_TRUE(a.blocks);
    EXPECT_EQ(a.tenure, 8);
    EXPECT_EQ(a.within, (std::array<int, 3>{4, 4, 2}));
    // Fatal, because the next two lines dereference the optional.
    ASSERT_TRUE(a.limits.has_value());
    EXPECT_EQ(a.limits->minMean, 1.5);
    EXPECT_EQ(a.limits->minOrbits, 2);
}

TEST(SystemgenCommandLine, LeavesTheDefaultsWhereNothingIsGiven) {
    const auto orbit = parsed<OrbitArgs>({"orbit", "7", "2", "1", "122", "240"});
    EXPECT_EQ(orbit.dataDir, "data/systems");
    EXPECT_EQ(orbit.seed, 1u);
    EXPECT_EQ(orbit.perGroup, 10);
    EXPECT_FALSE(orbit.limits.has_value());
    EXPECT_EQ(orbit.within, kNoBase);
    EXPECT_EQ(orbit.tenure, 0);
    EXPECT_FALSE(orbit.plain || orbit.warm || orbit.blocks);

    const auto extend = parsed<ExtendArgs>({"extend", "2", "11", "3", "729", "60"});
    EXPECT_EQ(extend.maxBases, 8);
    EXPECT_EQ(extend.maxFactor, 1.0);
    // The optional arguments are read by position: seed, then maxBases, then maxFactor. A
    // maxFactor can thus be given only along with the two before it.
    const auto extendGiven = parsed<ExtendArgs>({"extend", "2", "11", "3", "729", "60", "5", "4", "1.5"});
    EXPECT_EQ(extendGiven.seed, 5u);
    EXPECT_EQ(extendGiven.maxBases, 4);
    EXPECT_EQ(extendGiven.maxFactor, 1.5);

    const auto joint = parsed<JointArgs>({"joint", "0", "10", "1", "4", "5", "60"});
    EXPECT_EQ(joint.m, 4);
    EXPECT_EQ(joint.setSize, 5);
    EXPECT_EQ(joint.seconds, 60);
    EXPECT_EQ(joint.samples, 400);
    EXPECT_EQ(joint.seed, 1u);

    const auto group = parsed<GroupArgs>({"group", "5", "5", "2", "108", "60"});
    // −1 stands for a shape that was not given; 0 cannot, since `--shape 0 6` sets mb to a real 0.
    EXPECT_EQ(group.mb, -1);
    EXPECT_EQ(group.mt, -1);
    const auto refine = parsed<RefineArgs>({"refine", "6", "7", "3", "249", "60", "1", "20"});
    EXPECT_EQ(refine.perGroup, 20);
    EXPECT_EQ(refine.binaryCodim, -1);
    EXPECT_EQ(parsed<TranslationsArgs>({"translations", "7", "5", "2"}).count, 10u);
}

TEST(SystemgenCommandLine, ReadsTheArgumentsOfEachCommandInItsOwnOrder) {
    // matrix N R TARGET SECONDS [SEED]: N three-ways, no two-ways.
    const auto matrix = parsed<MatrixArgs>({"matrix", "7", "1", "186", "90", "3"});
    EXPECT_EQ(matrix.z, 0);
    EXPECT_EQ(matrix.d, 7);
    EXPECT_EQ(matrix.R, 1);
    EXPECT_EQ(matrix.target, 186u);
    EXPECT_EQ(matrix.seconds, 90);
    EXPECT_EQ(matrix.seed, 3u);

    const auto cosets = parsed<CosetsArgs>({"cosets", "5", "3", "2", "4", "4", "2"});
    EXPECT_EQ(cosets.k, 4);
    EXPECT_EQ(cosets.mb, 4);
    EXPECT_EQ(cosets.mt, 2);

    // The −5 after `--burst` starts with a dash, yet is taken as the option's value and not as an
    // option of its own.
    const auto group = parsed<GroupArgs>({"group", "0", "11", "1", "9477", "1200", "1", "--shape", "0", "6",
                                          "--columns", "--burst", "-5", "--matrices", "m.txt", "--descend"});
    EXPECT_EQ(group.mb, 0);
    EXPECT_EQ(group.mt, 6);
    EXPECT_TRUE(group.columns);
    EXPECT_TRUE(group.descend);
    EXPECT_EQ(group.burst, 0u);  // a negative burst counts as none
    EXPECT_EQ(group.matricesFile, "m.txt");

    // The −2 given to `--index` ends as 0, not as −1, the value binaryCodim keeps when the option
    // is absent.
    const auto refine =
        parsed<RefineArgs>({"refine", "6", "5", "1", "1182", "1500", "3", "60", "--index", "1", "-2"});
    EXPECT_EQ(refine.binaryCodim, 1);
    EXPECT_EQ(refine.ternaryCodim, 0);

    // Here the seconds may be a fraction; 7.5 has an exact binary form, so EXPECT_EQ can compare
    // it.
    const auto wsearch = parsed<WeightedArgs>(
        {"wsearch", "5", "5", "3", "32", "7.5", "1", "--tenure", "12", "--within", "4", "4", "2", "--fresh"});
    EXPECT_EQ(wsearch.seconds, 7.5);
    EXPECT_EQ(wsearch.tenure, 12);
    EXPECT_TRUE(wsearch.fresh);
    EXPECT_EQ(wsearch.within, (std::array<int, 3>{4, 4, 2}));

    EXPECT_TRUE(parsed<TableArgs>({"--data", "d", "table", "all"}).all);
    EXPECT_EQ(parsed<TableArgs>({"--data", "d", "table", "all"}).dataDir, "d");
    EXPECT_FALSE(parsed<TableArgs>({"table"}).all);
    EXPECT_EQ(parsed<EntriesArgs>({"entries"}).deviationsFile, "tools/systemgen/DEVIATIONS.md");
    EXPECT_TRUE(parsed<ShapesArgs>({"shapes", "6", "7", "2", "1296", "--descend"}).descend);
}

TEST(SystemgenCommandLine, NamesNoCommandForTooFewArgumentsOrAnUnknownOne) {
    // From matrix down, each entry is one argument short of a form accepted above. `--plain` alone
    // is an option without a command.
    for (const Words& words : std::vector<Words>{{},
                                                 {"--plain"},
                                                 {"bogus", "1", "2", "3"},
                                                 {"search", "5", "2", "1", "36"},
                                                 {"matrix", "7", "1", "186"},
                                                 {"joint", "0", "10", "1", "4", "5"},
                                                 {"cosets", "5", "3", "2", "4", "4"},
                                                 {"translations", "7", "5"},
                                                 {"shapes", "0", "11", "1"}})
        EXPECT_FALSE(parseCommandLine(words).has_value()) << ::testing::PrintToString(words);
}

TEST(SystemgenCommandLine, RejectsWhatItCannotRead) {
    struct Case {
        Words words;
        std::string message;
    };
    // Arguments are counted from 1 after the command name: in the case with `ten`, 7 is argument 1
    // and `ten` argument 7. A number has to be readable to its end, so 8x fails, and a leading
    // plus is refused too. A lone dash counts as an argument, not as an unknown option.
    const std::vector<Case> cases{
        {{"orbit", "7", "2", "1", "122", "1", "--frob"}, "unknown option --frob"},
        {{"orbit", "7", "2", "1", "122", "1", "--within", "1", "2"}, "--within needs 3 value(s)"},
        {{"orbit", "7", "2", "1", "122", "1", "--group"}, "--group needs 1 value(s)"},
        {{"orbit", "7", "2", "1", "122", "1", "--tenure", "8x"}, "--tenure takes numbers, not 8x"},
        {{"orbit", "7", "2", "1", "122", "1", "--limits", "x", "2"}, "--limits takes numbers, not x"},
        {{"search", "5", "2", "1", "36", "x"}, "argument 5 takes numbers, not x"},
        {{"search", "5", "2", "1", "+36", "20"}, "argument 4 takes numbers, not +36"},
        {{"orbit", "7", "2", "1", "122", "1", "1", "ten"}, "argument 7 takes numbers, not ten"},
        {{"matrix", "7", "1", "-", "90"}, "argument 3 takes numbers, not -"},
    };
    for (const auto& c : cases) {
        try {
            parseCommandLine(c.words);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // below, so it leaves the loop and fails the test without trying the remaining cases.
            ADD_FAILURE() << "no error for " << ::testing::PrintToString(c.words);
        } catch (const ArgumentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace
}  // namespace systemgen
