// Pawn pass: shape tables by king placement, structure terms, passed pawns.
#include <gtest/gtest.h>

#include <iterator>

#include "eval_fixture.h"

namespace vorpent {
namespace {

using evaltest::PassScores;
using evaltest::run_pass;
using evaltest::set_position;
using evaltest::sq;

struct PawnCase {
    const char* fen;
    PassScores expected;  // mg white, eg white, mg black, eg black
};

// Worked out term by term from the pawn rules.
const PawnCase PawnCases[] = {
    // White king on the king side, black on the queen side: h4 reads the
    // king-side table (4), h5 the mirrored queen-side one (-6); both isolated.
    {"1k6/8/8/7p/7P/8/8/6K1 w - -", {87, 86, 77, 86}},
    // Wings swapped: the tables swap too.
    {"6k1/8/8/7p/7P/8/8/1K6 w - -", {77, 86, 87, 86}},
    // Both kings on the same wing: the central table (-3 each).
    {"6k1/8/8/7p/7P/8/8/6K1 w - -", {80, 86, 80, 86}},
    // Isolated, passed e2: base 5, king distances 6 and 1 give +3, so v = 8.
    {"4k3/8/8/8/8/8/4P3/4K3 w - -", {77, 86, 0, 0}},
    // Doubled passers e4 and e5: e4 is blocked by its own pawn (20 / 2), e5
    // gets its full 35; king distances cancel.
    {"k7/8/8/4P3/4P3/8/8/K7 w - -", {203, 207, 0, 0}},
    // a7: no backward penalty on the seventh rank; v = 90 + 36 - 54 = 72.
    {"4k3/P7/8/8/8/8/8/4K3 w - -", {128, 184, 0, 0}},
    // a6 pays it; v = 55 + 22 - 27 = 50.
    {"4k3/8/P7/8/8/8/8/4K3 w - -", {108, 144, 0, 0}},
    // d5 beside e5: both are passed (v = 31 for d5, 22 for e5).
    {"4k3/8/8/3Pp3/8/8/8/4K3 w - -", {106, 121, 109, 108}},
    // With the black pawn on e6 neither is passed.
    {"4k3/8/4p3/3P4/8/8/8/4K3 w - -", {91, 90, 83, 82}},
};

TEST(EvalPawns, PassTotals) {
    for (const PawnCase& c : PawnCases) EXPECT_EQ(run_pass(c.fen, evaltest::PAWNS), c.expected) << c.fen;
}

// The first three cases share their pawns: whichever comes second is served
// by the cached entry, and must still choose its shape table by the kings.
// Passed pawns keep their bonus by the board of the moment (kings, blockers).
TEST(EvalPawns, CachedEntriesGiveTheSameTotals) {
    const uint32_t hits = eval.pawn_cache_hits;
    for (int32_t round = 0; round < 2; round++)
        for (int32_t i = static_cast<int32_t>(std::size(PawnCases)) - 1; i >= 0; i--)
            EXPECT_EQ(run_pass(PawnCases[i].fen, evaltest::PAWNS), PawnCases[i].expected) << PawnCases[i].fen;
    EXPECT_GE(eval.pawn_cache_hits - hits, std::size(PawnCases) + 2);
    set_position("4k3/8/8/3Pp3/8/8/8/4K3 w - -");
    PawnEntry fresh;
    build_pawn_entry(fresh);
    EXPECT_TRUE(probe_pawn_cache() == fresh);
}

TEST(EvalPawns, PawnKeyFollowsThePawnsOnly) {
    set_position("4k3/8/8/3Pp3/8/8/8/4K3 w - -");
    const HashKey pawns = board.pawn_key;
    set_position("r3k3/8/8/3Pp3/8/8/8/R3K3 b - -");
    EXPECT_EQ(board.pawn_key, pawns);
    set_position("4k3/8/8/8/8/8/8/4K3 w - -");
    EXPECT_EQ(board.pawn_key, PawnKeySeed);
    EXPECT_NE(board.pawn_key, (HashKey{0, 0}));
}

TEST(EvalPawns, CountsFilesAndMarks) {
    run_pass("4k3/p7/8/8/3P4/3P1P2/7P/4K3 w - -", evaltest::PAWNS);
    EXPECT_EQ(stack.plies[0].pawn_count[WHITE], 4);
    EXPECT_EQ(stack.plies[0].pawn_count[BLACK], 1);
    EXPECT_EQ(eval.file_pawns[WHITE][4], 2);  // d-file
    EXPECT_EQ(eval.file_pawns[WHITE][8], 1);  // h-file
    EXPECT_EQ(eval.file_pawns[WHITE][0] + eval.file_pawns[WHITE][9] + eval.file_pawns[BLACK][0] + eval.file_pawns[BLACK][9], 0);
    EXPECT_EQ(eval.rear_pawn_rank[WHITE][4], 2);
    EXPECT_EQ(eval.rear_pawn_rank[WHITE][1], 6);
    EXPECT_EQ(eval.rear_pawn_rank[BLACK][1], 6);
    EXPECT_EQ(eval.rear_pawn_rank[BLACK][4], 1);
    // d3 and f3 both hit e4; d4 alone hits e5, d3 alone c4.
    EXPECT_EQ(maps_at(0)[WHITE][sq("e4")], 0x0a);
    EXPECT_EQ(maps_at(0)[WHITE][sq("c4")], 0x09);
    EXPECT_EQ(maps_at(0)[WHITE][sq("e5")], 0x09);
    EXPECT_EQ(maps_at(0)[WHITE][sq("g3")], 0x09);
    EXPECT_EQ(maps_at(0)[BLACK][sq("b6")], 0x09);
    EXPECT_EQ(maps_at(0)[BLACK][sq("a5")], 0x00);
}

struct BonusCase {
    const char* fen;
    const char* square;
    int32_t material;  // overrides the board's, to switch the king term
    int32_t expected;
};

const BonusCase BonusCases[] = {
    // b2 with an empty b1: the walk ends at the margin.
    {"7k/8/8/8/8/8/1P6/7K w - -", "b2", 100, 5},
    {"7k/8/8/8/8/8/1P6/1r5K w - -", "b2", 630, -15},
    {"7k/8/8/8/8/8/1P6/1R5K w - -", "b2", 630, 25},
    // c5 protected from b4 and flanked by d5: 35 + 70 + 70; d5 gets 35 + 70.
    {"7k/8/8/2PP4/1P6/8/8/7K w - -", "c5", 3000, 175},
    {"7k/8/8/2PP4/1P6/8/8/7K w - -", "d5", 3000, 105},
    {"7k/8/8/2PP4/1P6/8/8/7K w - -", "b4", 3000, 20},
    // King distances truncate separately: 55 * 1 / 10 - 55 * 2 / 10 = 5 - 11.
    {"8/3k4/4P3/8/4K3/8/8/8 w - -", "e6", 100, 49},
    // Exactly 2730: no king term.
    {"8/3k4/4P3/8/4K3/8/8/8 w - -", "e6", 2730, 55},
    // Black d3: own pawn e4 diagonally behind, own rook d8 behind, kings 4 and 5 away.
    {"k2r4/8/8/8/4p3/3p4/8/7K b - -", "d3", 730, 180},
};

TEST(EvalPawns, PassedPawnBonus) {
    for (const BonusCase& c : BonusCases) {
        set_position(c.fen);
        stack.plies[0].material = c.material;
        const Square s = sq(c.square);
        EXPECT_EQ(passed_pawn_bonus(board.squares[s] >> 3, s), c.expected) << c.fen << " " << c.square;
    }
}

// An enemy rook behind the passer costs 20 in the end game and, through the
// truncated halving (5 / 2 = 2 against -15 / 2 = -7), 9 in the middle game.
TEST(EvalPawns, RookBehindHalvesTowardZero) {
    const PassScores free_pawn = run_pass("7k/8/8/8/8/8/1P6/7K w - -", evaltest::PAWNS);
    const PassScores held_pawn = run_pass("7k/8/8/8/8/8/1P6/1r5K w - -", evaltest::PAWNS);
    EXPECT_EQ(free_pawn.eg_white - held_pawn.eg_white, 20);
    EXPECT_EQ(free_pawn.mg_white - held_pawn.mg_white, 9);
}

TEST(EvalPawns, PawnsOnTheEdgeRanksAreScored) {
    // A set-up position may put pawns on their first or last rank; they use
    // the end-game values -12 and 16 and no read leaves the tables.
    const PassScores s = run_pass("P3k3/8/8/8/8/8/8/p3K3 w - -", evaltest::PAWNS);
    EXPECT_EQ(s.eg_white - s.eg_black, 0);
    const PassScores first_rank = run_pass("4k3/8/8/8/8/8/8/P3K3 w - -", evaltest::PAWNS);
    EXPECT_EQ(first_rank.mg_white, 90 - 7);
    EXPECT_EQ(first_rank.eg_white, 100 - 12 - 14);
}

}  // namespace
}  // namespace vorpent
