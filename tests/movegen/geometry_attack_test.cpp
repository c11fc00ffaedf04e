#include <gtest/gtest.h>

#include "movegen/movegen.h"
#include "support/engine.h"

namespace vorpent {
namespace {

TEST(Geometry, DistanceAndDeltaEntries) {
    test::init_engine();
    const int distances[][2] = {{0, 0}, {1, 1}, {15, 1}, {16, 1}, {17, 1}, {9, 7}, {119, 7}, {8, 0}};
    for (auto [index, d] : distances) EXPECT_EQ(DistanceTable[index], d) << index;
    struct {
        int d, kinds, step;
    } deltas[] = {{1, 0x70, -1},  {15, 0x6A, -15}, {-15, 0x69, 15}, {16, 0x70, -16},
                  {17, 0x6A, -17}, {32, 0x30, -16}, {33, 0x04, 0},   {119, 0x28, -17}};
    for (auto e : deltas) {
        EXPECT_EQ(delta(e.d).kinds, e.kinds) << e.d;
        EXPECT_EQ(delta(e.d).step, e.step) << e.d;
    }
    // Every line between two squares: opposite steps, and the step walks to b.
    for (Square a = 0; a < 128; a++)
        for (Square b = 0; b < 128; b++) {
            if (!on_board(a) || !on_board(b) || a == b || !delta(a - b).step) continue;
            EXPECT_EQ(delta(a - b).step, -delta(b - a).step);
            Square t = a;
            while (t != b && on_board(t)) t += delta(a - b).step;
            EXPECT_EQ(t, b);
        }
    EXPECT_EQ(relative_rank(WHITE, 0x10), 1);
    EXPECT_EQ(relative_rank(WHITE, 0x60), 6);
    EXPECT_EQ(relative_rank(BLACK, 0x10), 6);
    EXPECT_EQ(relative_rank(BLACK, 0x60), 1);
}

struct AttackCase {
    const char* fen;
    int side;
    Square square;
    int expected;
};

using test::sq;

TEST(SquareAttacked, Cases) {
    const AttackCase cases[] = {
        {"7k/8/8/8/B7/8/8/R6K w - -", WHITE, sq("a5"), 0},  // the bishop blocks the rook
        {"7k/8/8/8/B7/8/8/R6K w - -", WHITE, sq("a3"), 1},
        {"7k/8/8/8/B7/8/8/R6K w - -", WHITE, sq("a4"), 1},  // own piece, defended
        {"7k/8/8/8/4P3/8/8/K7 w - -", WHITE, sq("d5"), 1},
        {"7k/8/8/8/4P3/8/8/K7 w - -", WHITE, sq("f5"), 1},
        {"7k/8/8/8/4P3/8/8/K7 w - -", WHITE, sq("e5"), 0},
        {"8/8/8/3k4/3K4/8/8/8 w - -", BLACK, sq("d4"), 1},
        {"8/8/8/3k4/3K4/8/8/8 w - -", WHITE, sq("d5"), 1},
        {"7k/8/8/8/8/8/8/N6K w - -", WHITE, sq("b3"), 1},
        {"7k/8/8/8/8/8/8/N6K w - -", WHITE, sq("b2"), 0},
        {"7k/8/8/8/8/8/p7/7K w - -", BLACK, sq("b1"), 1},
        {"7k/8/8/2q5/8/8/8/7K w - -", BLACK, sq("h5"), 1},
        {"7k/8/8/2q5/8/8/8/7K w - -", BLACK, sq("f8"), 1},
    };
    for (const AttackCase& c : cases) {
        test::setup(c.fen);
        EXPECT_EQ(square_attacked(c.side, c.square), c.expected) << c.fen << " " << c.square;
    }
}

struct CheckCase {
    const char* fen;
    const char* move;
    int expected;
};

TEST(GivesCheck, DirectDiscoveredPromotionAndBlindSpots) {
    const CheckCase cases[] = {
        {"4k3/8/8/8/8/8/8/1N2K3 w - -", "b1d2", 0},
        {"4k3/8/8/8/8/8/8/4K1N1 w - -", "g1f3", 0},
        {"4k3/8/8/1N6/8/8/8/4K3 w - -", "b5d6", 1},         // knight jump
        {"4k3/8/8/8/8/8/8/R3K3 w - -", "a1a8", 1},          // rook along the rank
        {"3k4/8/3R4/8/8/8/8/4K3 w - -", "d6d2", 1},         // the vacated square counts as empty
        {"3k4/8/8/8/3p4/8/3R4/4K3 w - -", "d2d3", 0},       // blocked
        {"7k/8/8/8/3N4/8/1B6/K7 w - -", "d4f5", 1},         // discovered by the bishop
        {"7k/8/8/8/3N4/8/1B6/K7 w - -", "d4e6", 1},         // discovered
        {"7k/8/8/8/8/8/1B6/K7 w - -", "b2c3", 1},           // checks by itself
        {"7k/6p1/8/8/8/8/1B6/K7 w - -", "b2c3", 0},         // stays on the ray
        {"7k/6p1/8/8/8/8/1B6/K7 w - -", "b2a3", 0},
        {"k7/2P5/8/8/8/8/8/4K3 w - -", "c7c8q", 1},         // queen on the king's rank
        {"8/2P5/k7/8/8/8/8/4K3 w - -", "c7c8n", 0},
        {"8/2P5/1k6/8/8/8/8/4K3 w - -", "c7c8n", 1},        // knight jump after promotion
        {"5k2/8/8/8/8/8/8/4K2R w K -", "e1g1", 0},          // the castling rook is not seen
        {"7k/8/8/3Pp3/8/8/8/B3K3 w - e6", "d5e6", 0},      // nor the square an ep capture clears
        {"8/8/8/8/8/3k4/8/2K5 w - -", "c1c2", 1},           // a king step next to the king: direct
    };
    for (const CheckCase& c : cases) {
        test::setup(c.fen);
        stack.plies[0].first_move = stack.moves;
        generate_moves();
        Move m = 0;
        for (MoveSlot* s = stack.plies[0].first_move; s < stack.plies[1].first_move; s++)
            if (std::string(move_to_text(s->move)) == c.move) m = s->move;
        ASSERT_NE(m, 0u) << c.fen << " " << c.move;
        EXPECT_EQ(gives_check(m), c.expected) << c.fen << " " << c.move;
    }
}

TEST(FindCheckers, RayMarksAndDoubleCheck) {
    test::setup("4k3/8/8/8/4r3/8/8/4K3 w - -");  // rook four squares away
    EXPECT_EQ(find_checkers(), 1);
    int marked = 0;
    for (int s = 0; s < 128; s++) marked += CheckMap[s] != 0;
    EXPECT_EQ(marked, 3);
    test::setup("4k3/4r3/8/8/8/8/8/4K3 w - -");
    EXPECT_EQ(find_checkers(), 1);
    marked = 0;
    for (int s = 0; s < 128; s++) marked += CheckMap[s] != 0;
    EXPECT_EQ(marked, 6);
    test::setup("4k3/8/8/b7/8/3n4/8/4K3 w - -");  // knight and bishop
    EXPECT_EQ(find_checkers(), 2);
    test::setup("4k3/8/8/8/8/8/3p4/4K3 w - -");
    EXPECT_EQ(find_checkers(), 1);
    EXPECT_NE(CheckMap[sq("d2")], 0);
}

// The shortcut legality tests agree with the full attack test after every
// pseudo-legal move: pins on files, ranks and diagonals, a pinned piece moving
// along its pin, king moves, castling, en passant
// that uncovers the rank, and positions in check. The test before the move
// answers for the quiet moves of positions not in check.
TEST(KingAttackedAfter, AgreesWithTheFullTest) {
    const char* const fens[] = {
        "4k3/4r3/8/8/8/8/4N3/4K3 w - - 0 1",
        "4k3/8/8/8/q7/8/2B5/4K3 w - - 0 1",
        "4k3/8/8/8/8/8/8/r2RK3 w - - 0 1",
        "4k3/8/8/8/4R3/8/8/4K3 b - - 0 1",
        "8/8/8/K2pP2r/8/8/8/4k3 w - d6 0 1",
        "6b1/8/8/3pP3/8/8/K7/4k3 w - d6 0 1",
        "8/8/8/8/k2pP2R/8/8/4K3 b - e3 0 1",
        "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1",
        "4k3/8/8/b7/8/8/3P4/4K2r w - - 0 1",
        "4k3/8/8/8/8/8/r7/4K3 w - - 0 1",
        "4k3/8/8/8/8/1b6/8/4K3 w - - 0 1",
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    };
    for (const char* fen : fens) {
        test::setup(fen);
        const bool checked = in_check(board.side) != 0;
        generate_moves();
        const std::vector<MoveSlot> moves(stack.plies[0].first_move, stack.plies[1].first_move);
        for (const MoveSlot& slot : moves) {
            const bool quiet = !checked && !(slot.move & (MOVE_CAPTURE | MOVE_PROMO | MOVE_CASTLE));
            const int32_t before = quiet ? quiet_move_exposes_king(slot.move) : 0;
            make_move(slot.move);
            const int32_t attacked = square_attacked(board.side, king_square(board.xside));
            EXPECT_EQ(king_attacked_after(slot.move, checked), attacked) << fen << " " << move_to_text(slot.move);
            if (quiet) {
                EXPECT_EQ(before, attacked) << fen << " " << move_to_text(slot.move);
            }
            unmake_move(slot.move);
        }
    }
}

}  // namespace
}  // namespace vorpent
