// Development pass: home minors and castling rights, central pawn control,
// rooks shut in by their own king.
#include <gtest/gtest.h>

#include "eval_fixture.h"

namespace vorpent {
namespace {

struct DevelopmentCase {
    const char* fen;
    int32_t white, black;  // middle-game points the pass gives each side
};

const DevelopmentCase DevelopmentCases[] = {
    // Five undeveloped items each.
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", -100, -100},
    // 1.e4 e5 2.Nf3 Nc6 3.Bc4 Bc5: three items each (-41), two central
    // squares of the other half under pawn control each (+10).
    {"r1bqk1nr/pppp1ppp/2n5/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq -", -31, -31},
    // After White castles (king g1, rook f1) only b1 and c1 remain; Black
    // has c8 and its rights.
    {"r1bqk2r/pppp1ppp/2n2n2/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQ1RK1 b kq -", -11, -11},
    // A knight of the other colour on a home square does not count.
    {"r2qk2r/8/8/8/8/8/8/Rn1QK2R w - -", 0, 0},
    // Trapped rooks: king f1 or g1 with a rook on g1 or h1, king c1 or d1
    // with a rook on a1 or b1.
    {"r2qk2r/8/8/8/8/8/8/R2Q1K1R w - -", -60, 0},
    {"r2qk2r/8/8/8/8/8/8/R2Q1KR1 w - -", -60, 0},
    {"r2qk2r/8/8/8/8/8/8/R1KQ3R w - -", -60, 0},
    {"r2qk2r/8/8/8/8/8/4Q3/1R1K3R w - -", -60, 0},
    {"r2q2kr/8/8/8/8/8/8/R2QK2R w - -", 0, -60},
    {"1rkq3r/8/8/8/8/8/8/R2QK2R w - -", 0, -60},
    // King e1 or b1: no trap.
    {"r2qk2r/8/8/8/8/8/8/R2QK2R w - -", 0, 0},
    {"r2qk2r/8/8/8/8/8/8/RK1Q3R w - -", 0, 0},
    // Black's centre is c4 to f4: a pawn on d5 covers c4 and e4.
    {"r2qk2r/8/8/3p4/8/8/8/R2QK2R w - -", 0, 10},
    // Rights alone count one item.
    {"r2qk2r/8/8/8/8/8/8/R2QK2R w Kq -", -10, -10},
    // At 2730 the pass does nothing, rights or not.
    {"qq6/8/8/8/8/8/1P6/K1k2R2 w KQkq -", 0, 0},
};

TEST(EvalDevelopment, PassTotals) {
    for (const DevelopmentCase& c : DevelopmentCases) {
        const evaltest::PassScores s = evaltest::run_pass(c.fen, evaltest::DEVELOPMENT);
        EXPECT_EQ(s.mg_white, c.white) << c.fen;
        EXPECT_EQ(s.mg_black, c.black) << c.fen;
        EXPECT_EQ(s.eg_white + s.eg_black, 0) << c.fen;
    }
}

}  // namespace
}  // namespace vorpent
