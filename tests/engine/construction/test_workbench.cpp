// The row creation workbench without its window: board counters and clicks, privileged outcomes,
// the force count, the system list, and the system flow, rank reduction and adjustment with the
// rows and messages they return.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/construction/systems_directory.h"
#include "engine/construction/systems_expand.h"
#include "engine/construction/systems_matrix.h"
#include "engine/construction/workbench.h"

namespace velmora {
namespace {

// Dereferences the parse result unchecked, so pass only texts that parse to a row.
TErg row(std::string_view text) {
    return *textToErg(text);
}

// Three-ways on the first `threeWays` games, two-ways (`1`, `2`) on the next `twoWays`, `1`
// elsewhere.
TErg boardWith(int threeWays, int twoWays = 0) {
    // Position 1 goes in for every game, so each game has at least one cross. boardWith(3) gives
    // 3·3 + 10·1 = 19 crosses and 27 possible rows. A two-way gets position 3, not 2, which makes
    // it the pair `1` and `2`.
    TErg crosses;
    for (int g = 1; g <= kGames; ++g) {
        crosses.insert(elementOf(g, 1));
        if (g <= threeWays) crosses.insert(elementOf(g, 2));
        if (g <= threeWays + twoWays) crosses.insert(elementOf(g, 3));
    }
    return crosses;
}

// The budget of 20 passes comes back in the flow test as `fit->passes`, so changing it here breaks
// that expectation.
WorkbenchSettings settingsFor(TErg crosses) {
    WorkbenchSettings s;
    s.crosses = crosses;
    s.passBudget = 20;
    return s;
}

// Rows are compared by their bits and the set drops repeats. A result equal to rows.size()
// therefore means that no row occurs twice.
std::size_t distinctCount(const TPufM& rows) {
    std::set<std::uint64_t> seen;
    for (const TErg r : rows) seen.insert(r.bits);
    return seen.size();
}

// True when every row uses only crossed outcomes. An empty list passes as well, so the tests check
// the row count next to it.
bool onBoard(const TPufM& rows, TErg crosses) {
    for (const TErg r : rows)
        if (!crosses.includes(r)) return false;
    return true;
}

// Answers No to any question a run may ask. Where a run with it still yields rows, those rows did
// not depend on a Yes.
const Confirm kNo = [](std::string_view) { return false; };

TEST(WorkbenchBoard, ClicksAndThirteenGames) {
    // 1, 2, 3, 1 clicks: `1` everywhere, then `1` and `0`, then all three.
    const auto one = thirteenGamesBoard(1), two = thirteenGamesBoard(2), three = thirteenGamesBoard(3);
    // One click leaves a single cross per game, 13 in all. The caption names the board the next
    // click will set, not the current one: after one click it offers XX, after three it is back at
    // X.
    EXPECT_EQ(one.crosses.size(), 13);
    EXPECT_EQ(one.caption, "13 x XX");
    EXPECT_EQ(structureOf(two.crosses).twoWays, 13);
    EXPECT_EQ(two.caption, "13 x XXX");
    // 3^13 = 1,594,323 rows.
    EXPECT_EQ(fullSystemCount(structureOf(three.crosses)), 1594323u);
    EXPECT_EQ(three.caption, "13 x X");
    // The fourth click wraps round to the first board.
    EXPECT_EQ(thirteenGamesBoard(4).crosses, one.crosses);

    struct Case {
        int x, y;
        BoardClick::Kind kind;
        int game, position;
    };
    // Each entry is x, y, then the expected kind, game and position. At y = 12, x = 48 still hits
    // position 1 while 49 hits nothing. Clicks that are not on a cross carry game 0 and position
    // 0.
    const Case clicks[] = {
        {32, 12, BoardClick::Kind::Cross, 1, 1},   {31, 28, BoardClick::Kind::Cross, 1, 1},
        {48, 12, BoardClick::Kind::Cross, 1, 1},   {49, 12, BoardClick::Kind::Nothing, 0, 0},
        {60, 40, BoardClick::Kind::Cross, 2, 2},   {94, 335, BoardClick::Kind::Cross, 13, 3},
        {80, 30, BoardClick::Kind::Nothing, 0, 0}, {100, 12, BoardClick::Kind::Nothing, 0, 0},
        {109, 12, BoardClick::Kind::Marker, 0, 0},
    };
    for (const auto& c : clicks) {
        const BoardClick b = boardClickAt(c.x, c.y);
        EXPECT_EQ(b.kind, c.kind) << c.x << "," << c.y;
        EXPECT_EQ(b.game, c.game) << c.x << "," << c.y;
        EXPECT_EQ(b.position, c.position) << c.x << "," << c.y;
    }
}

TEST(WorkbenchBoard, ReductionTableGivesTheLabelAndTheButton) {
    // Five three-ways: 27 / 8 / 3 rows, only the 1. Kürzung offered.
    EXPECT_EQ(reductionChoice(boardWith(5), 1).rowsText, "27");
    EXPECT_TRUE(reductionChoice(boardWith(5), 1).enabled);
    EXPECT_FALSE(reductionChoice(boardWith(5), 2).enabled);
    // Four three-ways: no degree offered.
    for (int degree = 1; degree <= 3; ++degree) EXPECT_FALSE(reductionChoice(boardWith(4), degree).enabled);
    // 11 three-ways: 9.477 rows for the 1. Kürzung.
    EXPECT_EQ(reductionChoice(boardWith(11), 1).rowsText, "9.477");
    // Without its crosses game 13 has no outcome left, so the board is incomplete and the label
    // stays blank instead of showing a number.
    EXPECT_EQ(reductionChoice(boardWith(5) - gameMask(13), 1).rowsText, "");
    EXPECT_EQ(reductionChoice(boardWith(0), 1).rowsText, "");  // all bankers: not in the table
}

TEST(WorkbenchPrivileges, PairsForceCountAndTheirRefusals) {
    const TErg crosses = boardWith(3);
    // Each pair is game and position. The pair with game 0 is skipped and the repeated {1, 2}
    // counts once, so two elements remain and no contradiction is reported.
    const PrivilegedSet set = privilegedElements(true, {{1, 2}, {0, 3}, {2, 3}, {1, 2}}, crosses);
    ASSERT_TRUE(set.ok());
    EXPECT_EQ(set.elements,
              TErg{(std::uint64_t{1} << elementOf(1, 2)) | (std::uint64_t{1} << elementOf(2, 3))});
    // With the switch off the pairs have no effect, not even {5, 3}, whose outcome is not crossed
    // on this board.
    EXPECT_TRUE(privilegedElements(false, {{5, 3}}, crosses).elements.empty());

    // Game 5 is a banker here with only position 1 crossed. {1, 1} is valid, so the message has to
    // name game 5, not the first pair.
    const PrivilegedSet notCrossed = privilegedElements(true, {{1, 1}, {5, 3}}, crosses);
    EXPECT_EQ(notCrossed.message, workbench_message::privilegeNotCrossed(5));
    // Spells the wording out, because comparing with the message builder alone would not notice a
    // change to the text.
    EXPECT_NE(
        notCrossed.message.find("Wir haben ein Problem: in der gekreuzten Tippstruktur kommt der f\u00fcr "
                                "Spiel 5 zu privilegierende Spielausgang nicht vor."),
        std::string::npos);
    // Both outcomes are crossed in game 2, so the refusal comes from asking for two different ones
    // in the same game, and no element is handed on.
    const PrivilegedSet both = privilegedElements(true, {{2, 1}, {2, 3}}, crosses);
    EXPECT_EQ(both.message, workbench_message::privilegeContradiction(2));
    EXPECT_TRUE(both.elements.empty());

    // Round(strength · T · 5 / 100): 2 · 72 · 5 / 100 = 7.2; 1 · 50 · 5 / 100 = 2.5 goes to 2.
    EXPECT_EQ(forceCount(true, 2, 72, set.elements), 7);
    // Halves go to the even neighbour: 2.5 gives 2 here and 3.5 gives 4 below. Rounding halves up
    // would give 3 in this case.
    EXPECT_EQ(forceCount(true, 1, 50, set.elements), 2);
    EXPECT_EQ(forceCount(true, 1, 70, set.elements), 4);  // 3.5 goes to 4
    EXPECT_EQ(forceCount(false, 2, 72, set.elements), 0);
    // Without privileged elements there is nothing to force, whatever the strength.
    EXPECT_EQ(forceCount(true, 2, 72, TErg{}), 0);

    // A run with such a pair stops with the message and makes nothing.
    WorkbenchSettings s = settingsFor(crosses);
    s.privileged = true;
    s.pairs = {{2, 1}, {2, 2}};
    std::mt19937_64 rng(1);
    Progress none;
    const auto r = runRankReduction(s, 1, false, 0, rng, none);
    EXPECT_EQ(r.message, workbench_message::privilegeContradiction(2));
    EXPECT_FALSE(r.produced);
    // Game 7 has only position 1 crossed, so the adjustment stops on the other refusal, even
    // though it was given a row to start from.
    s.pairs = {{7, 3}};
    const auto a = runAdjustment(s, {row("1111111111111")}, false, 0, false, rng, none);
    EXPECT_EQ(a.message, workbench_message::privilegeNotCrossed(7));
    EXPECT_FALSE(a.produced);
}

TEST(WorkbenchSystemList, AllFilteredSlipOnlyAndSmallerCodes) {
    const SystemList all = systemList(SystemView::All, false, boardWith(10));
    EXPECT_TRUE(all.message.empty());
    EXPECT_EQ(all.items.front().caption, "Spezialsystem entwickeln");
    EXPECT_EQ(all.items.front().choice, SystemChoice{});
    // `last` is the number of the latest ordinary system. Ordinary entries must count up by one
    // without gaps, and a smaller code must repeat the number just before it. The loop starts at 1
    // because entry 0 is the special system.
    int smaller = 0, last = 0;
    for (std::size_t i = 1; i < all.items.size(); ++i) {
        const auto& item = all.items[i];
        if (item.choice.smallest) {
            ++smaller;
            EXPECT_EQ(item.choice.number, last);  // beside its system
            EXPECT_EQ(item.rows, smallestRowCount(item.choice.number));
        } else {
            EXPECT_EQ(item.choice.number, last + 1);
            last = item.choice.number;
            EXPECT_EQ(item.caption, storedSystemName(item.choice.number));
        }
    }
    EXPECT_EQ(last, 297);
    EXPECT_GT(smaller, 10);

    // Ten three-ways: systems 26, 31, 38, 52, 59, 66, 85, 90, 260 and the smaller code of 90.
    const SystemList ten = systemList(SystemView::Filtered, false, boardWith(10));
    std::vector<std::string> captions;
    for (const auto& item : ten.items) captions.push_back(item.caption);
    EXPECT_NE(std::find(captions.begin(), captions.end(), "3 B\u00e4nke, 0 ZW, 10 DW, 555 TR"),
              captions.end());
    EXPECT_NE(
        std::find(captions.begin(), captions.end(), "3 B\u00e4nke, 0 ZW, 10 DW, 549 TR (gleiche Garantie)"),
        captions.end());
    for (std::size_t i = 1; i < ten.items.size(); ++i) {
        // A smaller code carries the number of its system, so this lookup serves both kinds of
        // entry.
        const auto e = *findSystem(ten.items[i].choice.number);
        EXPECT_EQ(e.twoWays, 0);
        EXPECT_EQ(e.threeWays, 10);
    }
    // With a complete board the unselected view filters just as the filtered one does.
    EXPECT_EQ(systemList(SystemView::Unselected, false, boardWith(10)).items.size(), ten.items.size());

    // Incomplete: "gefiltert" says so and lists all; unselected and emptied counters list all.
    const TErg incomplete = boardWith(10) - gameMask(13);
    const SystemList asked = systemList(SystemView::Filtered, false, incomplete);
    EXPECT_EQ(asked.message, workbench_message::kFilterNeedsBoard);
    EXPECT_EQ(asked.items.size(), all.items.size());
    EXPECT_TRUE(systemList(SystemView::Unselected, false, incomplete).message.empty());
    EXPECT_EQ(systemList(SystemView::Unselected, false, TErg{}).items.size(), all.items.size());

    // Slip systems only.
    const SystemList slip = systemList(SystemView::All, true, boardWith(10));
    for (const auto& item : slip.items) EXPECT_LE(item.choice.number, 15);
    // The upper bound alone would also hold for a list that stops early, so the last entry must be
    // system 15 itself.
    EXPECT_EQ(slip.items.back().choice.number, 15);
}

TEST(WorkbenchSystemFlow, ThirteenThreeWaysAreRefusedAsFullSystem) {
    const WorkbenchSettings s = settingsFor(thirteenGamesBoard(3).crosses);
    std::mt19937_64 rng(1);
    Progress none;
    // With the full system ticked no choice is needed, hence nullopt. The wanted 72 does not
    // rescue the run: 3^13 rows are refused before any thinning.
    const auto r = runSystemFlow(s, std::nullopt, true, 72, kNo, rng, none);
    EXPECT_EQ(r.message, workbench_message::kFullTooLarge);
    EXPECT_FALSE(r.produced);
    EXPECT_TRUE(r.rows.empty());
}

TEST(WorkbenchSystemFlow, EightyOneRowsExactOrThinnedToSeventyTwo) {
    const WorkbenchSettings s = settingsFor(boardWith(4));
    std::mt19937_64 rng(1);
    Progress none;
    const SystemChoice special{};
    // Four three-ways give 3^4 = 81 rows, exactly the wanted number, so the full system is
    // returned unchanged.
    const auto exact = runSystemFlow(s, special, false, 81, kNo, rng, none);
    EXPECT_EQ(exact.how, RunOutcome::Full);
    EXPECT_EQ(exact.message, workbench_message::kFullExact);
    EXPECT_EQ(exact.rows, fullSystem(structureOf(s.crosses)));

    // 100 rows are more than the board can hold, so all 81 come back with a message instead of
    // being padded.
    const auto fewer = runSystemFlow(s, special, false, 100, kNo, rng, none);
    EXPECT_EQ(fewer.message, workbench_message::kFullFewer);
    EXPECT_EQ(fewer.rows.size(), 81u);

    const auto thinned = runSystemFlow(s, special, false, 72, kNo, rng, none);
    EXPECT_EQ(thinned.how, RunOutcome::Thinned);
    EXPECT_TRUE(thinned.busy);
    ASSERT_TRUE(thinned.fit.has_value());
    EXPECT_EQ(thinned.fit->passes, 20u);
    EXPECT_EQ(thinned.rows.size(), 72u);
    // The size alone would also be met with repeated rows.
    EXPECT_EQ(distinctCount(thinned.rows), 72u);
    EXPECT_TRUE(onBoard(thinned.rows, s.crosses));

    // System 10 (3 two-ways, 4 three-ways, 72 rows) on this board: 81 lies within 30 % of 72, so the
    // full system is thinned before the structures are compared.
    const auto near = runSystemFlow(s, SystemChoice{10, false}, false, 0, kNo, rng, none);
    EXPECT_EQ(near.how, RunOutcome::Thinned);
    EXPECT_EQ(near.rows.size(), 72u);
}

TEST(WorkbenchSystemFlow, ChoicesSystemsAndTheQuestionOfAMismatch) {
    WorkbenchSettings s = settingsFor(boardWith(4));
    // Fixes which board column each system column lands on, so the rows can be compared with a
    // direct expansion below.
    s.storedOrder = true;
    std::mt19937_64 rng(1);
    Progress none;
    EXPECT_EQ(runSystemFlow(s, std::nullopt, false, 72, kNo, rng, none).message,
              workbench_message::kChooseSystem);
    const auto incomplete =
        runSystemFlow(settingsFor(boardWith(4) - gameMask(1)), SystemChoice{2}, false, 0, kNo, rng, none);
    EXPECT_EQ(incomplete.message, workbench_message::kIncompleteBoard);
    // The special system has no row count of its own, so it cannot run without a wanted size.
    EXPECT_EQ(runSystemFlow(s, SystemChoice{}, false, 0, kNo, rng, none).message,
              workbench_message::kWantedMissing);

    // System 2 fits: applied in stored column order.
    const auto applied = runSystemFlow(s, SystemChoice{2}, false, 0, kNo, rng, none);
    EXPECT_EQ(applied.how, RunOutcome::System);
    const BoardStructure board = structureOf(s.crosses);
    EXPECT_EQ(applied.rows, expandSystem(*loadSystem(2), board, storedColumnOrder(board)));

    // System 1 (five two-ways, 8 rows) does not: the question, No makes nothing, Yes the full system.
    std::string asked;
    // 81 rows are far from the system's 8, so the thinning shortcut does not apply and the
    // question is reached. The callback copies the text into a string because the view need not
    // outlive the call.
    const auto no = runSystemFlow(
        s, SystemChoice{1}, false, 0,
        [&](std::string_view q) {
            asked = q;
            return false;
        },
        rng, none);
    EXPECT_EQ(asked, workbench_message::kStructureMismatch);
    EXPECT_EQ(no.how, RunOutcome::None);
    EXPECT_FALSE(no.produced);
    const auto yes = runSystemFlow(
        s, SystemChoice{1}, false, 0, [](std::string_view) { return true; }, rng, none);
    // A Yes also reports the full system as ticked, so the caller can show the switch that now
    // applies.
    EXPECT_TRUE(yes.fullTicked);
    EXPECT_EQ(yes.how, RunOutcome::Full);
    EXPECT_EQ(yes.rows.size(), 81u);
}

TEST(WorkbenchSystemFlow, TheSmallerCodeOfSystemNinetyHoldsElevenWith549Rows) {
    const WorkbenchSettings s = settingsFor(boardWith(10));
    std::mt19937_64 rng(3);
    Progress none;
    const auto r = runSystemFlow(s, SystemChoice{90, true}, false, 0, kNo, rng, none);
    EXPECT_EQ(r.how, RunOutcome::System);
    ASSERT_EQ(r.rows.size(), 549u);
    const RowScore score = scoreRows(s.crosses, r.rows);
    // With no entry from 0 to 10 hits, only 11, 12 and 13 remain: the 549 rows keep the guarantee
    // of eleven.
    for (int h = 0; h <= 10; ++h) EXPECT_EQ(score.hits[static_cast<std::size_t>(h)], 0u) << h;
}

TEST(WorkbenchSystemFlow, SpecialSystemsAreFittedToTheWantedSize) {
    const WorkbenchSettings s = settingsFor(boardWith(6));
    std::mt19937_64 rng(5);
    Progress none;
    // Six three-ways allow 3^6 = 729 rows, so each wanted size is well below the full system.
    for (const int wanted : {81, 100, 50}) {
        const auto r = runSystemFlow(s, SystemChoice{}, false, wanted, kNo, rng, none);
        EXPECT_EQ(r.how, RunOutcome::Special) << wanted;
        EXPECT_EQ(r.rows.size(), static_cast<std::size_t>(wanted));
        EXPECT_TRUE(onBoard(r.rows, s.crosses));
    }
}

TEST(WorkbenchRankReduction, SystemSixForTheFirstDegreeOnFiveThreeWays) {
    const WorkbenchSettings s = settingsFor(boardWith(5));
    std::mt19937_64 rng(1);
    Progress none;
    // The wanted size may be 0 here because the flag before it is off. The 27 rows come straight
    // from the system, so there is no fit and the run is not marked busy.
    const auto r = runRankReduction(s, 1, false, 0, rng, none);
    ASSERT_TRUE(r.system.has_value());
    EXPECT_EQ(r.system->number, 6);
    EXPECT_EQ(r.rows.size(), 27u);
    EXPECT_FALSE(r.busy);
    EXPECT_FALSE(r.fit.has_value());

    EXPECT_EQ(runRankReduction(s, 0, false, 0, rng, none).message, workbench_message::kChooseDegree);
    EXPECT_EQ(runRankReduction(settingsFor(boardWith(5) - gameMask(9)), 1, false, 0, rng, none).message,
              workbench_message::kIncompleteBoard);
    // "auf Wunschgröße" without a wanted size would thin towards nothing: refused.
    const auto zero = runRankReduction(s, 1, true, 0, rng, none);
    EXPECT_EQ(zero.message, workbench_message::kWantedMissing);
    EXPECT_FALSE(zero.produced);

    // To 30 rows: the tolerance search takes system 6 (27 rows), filled up to 30.
    const auto wanted = runRankReduction(s, 1, true, 30, rng, none);
    EXPECT_EQ(wanted.system->number, 6);
    EXPECT_TRUE(wanted.busy);
    EXPECT_EQ(wanted.rows.size(), 30u);
    EXPECT_EQ(distinctCount(wanted.rows), 30u);

    // No system of the degree for the board: nothing changes.
    const auto none3 = runRankReduction(settingsFor(boardWith(4)), 3, false, 0, rng, none);
    EXPECT_FALSE(none3.produced);
    EXPECT_FALSE(none3.system.has_value());
    EXPECT_TRUE(none3.message.empty());
}

TEST(WorkbenchAdjustment, ThinsFillsOrStartsFromASystem) {
    const WorkbenchSettings s = settingsFor(boardWith(4));
    const TPufM full = fullSystem(structureOf(s.crosses));
    // The first nine of the 81 rows serve as a short list that can be filled up.
    const TPufM nine(full.begin(), full.begin() + 9);
    std::mt19937_64 rng(2);
    Progress none;

    // Without a wanted size the list's own length is the target. For an empty list that is 0,
    // which is refused.
    EXPECT_EQ(runAdjustment(s, {}, false, 0, false, rng, none).message, workbench_message::kWantedMissing);

    const auto same = runAdjustment(s, nine, false, 0, false, rng, none);  // at its own size: nothing to do
    EXPECT_EQ(same.rows, nine);
    EXPECT_FALSE(same.busy);
    EXPECT_FALSE(same.fileLabelCleared);

    const auto filled = runAdjustment(s, nine, true, 12, false, rng, none);
    EXPECT_TRUE(filled.busy);
    EXPECT_TRUE(filled.fileLabelCleared);
    ASSERT_EQ(filled.rows.size(), 12u);
    // Filling appends three rows and leaves the given nine in front, in their order.
    EXPECT_EQ(TPufM(filled.rows.begin(), filled.rows.begin() + 9), nine);

    const auto thinned = runAdjustment(s, full, true, 40, false, rng, none);
    EXPECT_EQ(thinned.rows.size(), 40u);

    // From a system: the tolerance search for 9 rows on four three-ways finds system 2.
    const auto fromSystem = runAdjustment(s, full, true, 9, true, rng, none);
    ASSERT_TRUE(fromSystem.system.has_value());
    EXPECT_EQ(fromSystem.system->number, 2);
    EXPECT_EQ(fromSystem.rows.size(), 9u);
    // Each row is at most one miss away from 1 + 4·2 = 9 board rows, so nine rows can just cover
    // all 81. No result may therefore drop to 11 hits.
    EXPECT_EQ(scoreRows(s.crosses, fromSystem.rows).hits[11], 0u);
}

TEST(WorkbenchLimit, ZeroBecomesOne) {
    // Only the zero is replaced. Other text passes through unchanged, even when it is not a
    // number.
    EXPECT_EQ(startingLimitText("0"), "1");
    EXPECT_EQ(startingLimitText("12"), "12");
    EXPECT_EQ(startingLimitText("x"), "x");
}

}  // namespace
}  // namespace velmora
