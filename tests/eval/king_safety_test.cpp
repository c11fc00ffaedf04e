// King-safety pass: shelter in front of the king less the square of the
// danger count.
#include <gtest/gtest.h>

#include "eval_fixture.h"

namespace vorpent {
namespace {

using evaltest::run_pass;
using evaltest::sq;

struct SafetyCase {
    const char* fen;
    int32_t side;
    int32_t expected;  // middle-game points the pass gives that side
};

// The queens only lift the material into the middle game; they stand where
// they do not touch the scored king's surroundings.
const SafetyCase SafetyCases[] = {
    // Full shelter f2 g2 h2: 54, no danger.
    {"k7/8/8/8/QQQ5/8/5PPP/6K1 w - -", WHITE, 54},
    // g3 instead of g2: 18 + 18 + 9.
    {"k7/8/8/8/QQQ5/6P1/5P1P/6K1 w - -", WHITE, 45},
    // No g-pawn: 36, one pawnless file, 36 - 1.
    {"k7/8/8/8/QQQ5/8/5P1P/6K1 w - -", WHITE, 35},
    // Corner king: the h1 square's 1 and the edge file's 1 give D = 2.
    {"k7/8/8/8/QQQ5/8/6PP/7K w - -", WHITE, 32},
    // Bare kings: the square counts 1 on the second rank, 2 on the third and
    // 3 beyond, plus 3 pawnless files.
    {"k7/8/8/8/QQQ5/8/4K3/8 w - -", WHITE, -16},
    {"k7/8/8/8/QQQ5/4K3/8/8 w - -", WHITE, -25},
    {"k7/8/8/4K3/QQQ5/8/8/8 w - -", WHITE, -36},
    {"K7/8/8/qqq5/8/4k3/8/8 w - -", BLACK, -36},
    // Black mirrors White.
    {"6k1/5ppp/8/qqq5/8/8/8/K7 w - -", BLACK, 54},
    {"6k1/5p1p/6p1/qqq5/8/8/8/K7 w - -", BLACK, 45},
    // Knight and bishop shelter: 2 and 6 next to the king, 3 halved from
    // b3 for a bishop two ranks ahead (the a-file side is off the board).
    {"k7/8/8/8/QQQ5/1B6/NB6/K7 w - -", WHITE, 2 + 6 + 3 - 16},
    // Queens hitting the king's wing: h1, g2, h2 attacked once each (+6),
    // three pawnless files (+3), f3 g3 h3 only add the queen to the pattern
    // (worth 0 alone): D = 9.
    {"qqq1k3/8/8/8/8/8/8/6K1 w - -", WHITE, -81},
    // At 2730 or below the pass does nothing.
    {"k7/8/8/8/QQ6/8/5PPP/6K1 w - -", WHITE, 0},
    {"qq6/8/8/8/8/8/1P6/K1k2R2 w - -", BLACK, 0},
};

TEST(EvalKingSafety, PassTotals) {
    for (const SafetyCase& c : SafetyCases) {
        const evaltest::PassScores s = run_pass(c.fen, evaltest::KING_SAFETY);
        EXPECT_EQ(c.side == WHITE ? s.mg_white : s.mg_black, c.expected) << c.fen;
        EXPECT_EQ(s.eg_white, 0);
        EXPECT_EQ(s.eg_black, 0);
    }
}

// The danger count read from hand-made enemy maps around a g1 king with full
// shelter (54).
struct DangerCase {
    struct Mark {
        const char* square;
        uint8_t byte;
    } marks[3];
    int32_t expected;
};

const DangerCase DangerCases[] = {
    {{{"g2", 0x41}}, 54 - 4},                               // a queen alone: 2, no pattern
    {{{"g2", 0x41}, {"h2", 0x11}}, 54 - 36},                // with a minor piece: 2 + 2 + 2
    {{{"g2", 0x11}, {"f3", 0x41}}, 54 - 16},                // f3 adds the queen to the pattern only
    {{{"f1", 0x22}, {"h2", 0x1a}}, 54 - 49},                // 3 + 3 + pattern (pawn, minor, rook) 1
    {{{"g2", 0x81}, {"f2", 0x21}}, 54 - 25},                // king and rook: 2 + 2 + 1
};

TEST(EvalKingSafety, DangerCount) {
    for (const DangerCase& c : DangerCases) {
        run_pass("k7/8/8/8/QQQ5/8/5PPP/6K1 w - -", evaltest::PIECES);
        for (int32_t s = 0; s < 128; s++) map_for_writing(0, BLACK)[s] = 0;
        for (const auto& m : c.marks)
            if (m.square) map_for_writing(0, BLACK)[sq(m.square)] = m.byte;
        eval.mg_score[WHITE] = 0;
        eval_king_safety();
        EXPECT_EQ(eval.mg_score[WHITE], c.expected) << c.marks[0].square;
    }
}

TEST(EvalKingSafety, OffBoardNeighboursAreIgnored) {
    run_pass("k7/8/8/8/QQQ5/8/6PP/7K w - -", evaltest::PIECES);
    for (int32_t s = 0; s < 128; s++) map_for_writing(0, BLACK)[s] = 0;
    // The cells right of h1, h2 and h3 lie off the board.
    map_for_writing(0, BLACK)[sq("h1") + 1] = 0x41;
    map_for_writing(0, BLACK)[sq("h2") + 1] = 0x41;
    map_for_writing(0, BLACK)[sq("h3") + 1] = 0xff;
    eval.mg_score[WHITE] = 0;
    eval_king_safety();
    EXPECT_EQ(eval.mg_score[WHITE], 32);
}

}  // namespace
}  // namespace vorpent
