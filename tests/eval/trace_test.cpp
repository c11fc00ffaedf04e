// The evaluation trace: each pass's share as the pass alone adds it, and the
// final score exactly what evaluate returns.
#include <gtest/gtest.h>

#include <string>

#include "eval_fixture.h"

namespace vorpent {
namespace {

using evaltest::eval_fen;
using evaltest::run_pass;
using evaltest::set_position;

// Between them they give every pass something to add.
const char* const TracePositions[] = {
    // Uncastled kings with castling rights: development and king safety.
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
    "r1bqk1nr/pppp1ppp/2n5/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq -",
    // Castled kings, on the same wing and on opposite wings.
    "r1bq1rk1/pppp1ppp/2n2n2/2b1p3/2B1P3/2NP1N2/PPP2PPP/R1BQ1RK1 w - -",
    "2kr3r/ppp2ppp/2n5/3q4/3P4/2P2N2/PP3PPP/R2Q1RK1 b - -",
    // Pawn endings: passed, doubled, isolated and backward pawns.
    "8/5k2/3p4/2pP4/2P3P1/8/5K2/8 w - -",
    "8/8/1k6/p1p5/P1P1p3/4P3/4P1K1/8 b - -",
    // The pure end game, material between the thresholds, and above full
    // material after promotions.
    "6k1/3R4/8/8/8/8/5PPP/6K1 w - -",
    "qqq1k3/8/8/8/8/8/8/6K1 w - -",
    "7k/6pp/8/8/8/QQQQQQQ1/PPPPPPPP/RNBQKBNR w KQ -",
    // Insufficient material: the blend is not the score.
    "4k3/8/8/8/8/8/8/4KN2 w - -",
    "4k1n1/8/8/8/8/8/8/2B1K3 b - -",
};

TEST(Trace, PassesAddUpToTheScoreOfEvaluate) {
    const evaltest::Pass passes[EVAL_PASSES] = {evaltest::PAWNS, evaltest::PIECES, evaltest::KING_SAFETY,
                                                evaltest::DEVELOPMENT};
    for (const char* fen : TracePositions) {
        set_position(fen);
        const EvalTrace t = trace_evaluation();
        EXPECT_EQ(t.score, eval_fen(fen)) << fen;
        EXPECT_EQ(t.material, board_material()) << fen;
        int32_t mg[2] = {0, 0}, eg[2] = {0, 0};
        for (int32_t p = 0; p < EVAL_PASSES; p++) {
            const evaltest::PassScores alone = run_pass(fen, passes[p]);
            EXPECT_EQ((evaltest::PassScores{t.mg[p][WHITE], t.eg[p][WHITE], t.mg[p][BLACK], t.eg[p][BLACK]}), alone)
                << fen << " pass " << p;
            for (int32_t side = 0; side < 2; side++) mg[side] += t.mg[p][side], eg[side] += t.eg[p][side];
        }
        for (int32_t side = 0; side < 2; side++) {
            EXPECT_EQ(t.mg_total[side], mg[side]) << fen;
            EXPECT_EQ(t.eg_total[side], eg[side]) << fen;
        }
        EXPECT_EQ(t.score, t.drawn ? 0 : board.side == WHITE ? t.blended : -t.blended) << fen;
    }
}

TEST(Trace, PhaseWeightAndDrawFlag) {
    set_position("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -");
    EXPECT_EQ(trace_evaluation().phase, MATERIAL_FULL - MATERIAL_ENDGAME);
    set_position("qq6/8/8/8/8/8/1P6/K1k2R2 w - -");  // material exactly 2730
    EXPECT_EQ(trace_evaluation().phase, 0);
    set_position("qqq1k3/8/8/8/8/8/8/6K1 w - -");
    EXPECT_EQ(trace_evaluation().phase, 3150 - MATERIAL_ENDGAME);
    set_position("4k3/8/8/8/8/8/8/4KN2 w - -");
    const EvalTrace t = trace_evaluation();
    EXPECT_TRUE(t.drawn);
    EXPECT_NE(t.blended, 0);
    EXPECT_EQ(t.score, 0);
}

}  // namespace
}  // namespace vorpent
