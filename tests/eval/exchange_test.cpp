// Exchange table, capture values and hanging material.
#include <gtest/gtest.h>

#include "eval_fixture.h"

namespace vorpent {
namespace {

using evaltest::eval_fen;
using evaltest::sq;

TEST(EvalExchange, AttackByteTables) {
    const struct {
        uint8_t byte, without, lowest;
    } cases[] = {
        {0x0a, 0x09, 1},    // two pawns: a pawn remains
        {0x1a, 0x11, 1},    // pawn and minor: the minor remains
        {0x2b, 0x2a, 1},    // two pawns and a rook
        {0x32, 0x21, 3},    // minor and rook
        {0x33, 0x32, 3},    // three attacks of minors and a rook
        {0x81, 0x00, 100},  // the king alone
        {0x03, 0x02, 10},   // no kind flag: the count drops, units 10
        {0xff, 0x00, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithoutLowestAttacker[c.byte], c.without) << int(c.byte);
        EXPECT_EQ(LowestAttackerUnits[c.byte], c.lowest) << int(c.byte);
    }
}

TEST(EvalExchange, TableEntries) {
    evaltest::init_tables_once();
    const struct {
        int32_t type;
        uint8_t hi, lo;
        int32_t expected;
    } cases[] = {
        {PAWN, 0x09, 0x09, 0},     // pawn attacked and defended by a pawn
        {KNIGHT, 0x09, 0x11, 2},   // knight attacked by a pawn, defended by a knight
        {ROOK, 0x11, 0x21, 2},     // rook attacked by a knight, defended by a rook
        {ROOK, 0x12, 0x11, 5},     // rook attacked by two minors, defended by one
        {QUEEN, 0x12, 0x09, 8},    // queen attacked by two minors, defended by a pawn
        {QUEEN, 0x41, 0x81, 0},    // queen attacked by a queen, defended by the king
        {KING, 0x09, 0x00, 100},   // undefended king attacked by a pawn
        {BISHOP, 0x00, 0x12, 0},   // nobody attacks
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExchangeTable[c.type][(c.hi << 8) | c.lo], c.expected)
            << c.type << " " << int(c.hi) << " " << int(c.lo);
}

// Every entry agrees with the exchange recursion played out move by move.
TEST(EvalExchange, TableMatchesRecursion) {
    evaltest::init_tables_once();
    for (int32_t t = PAWN; t <= KING; t++) {
        const int32_t v = PieceUnits[t];
        for (int32_t hi = 0; hi < 256; hi++)
            for (int32_t lo = 0; lo < 256; lo++) {
                int32_t e = 0;
                if (hi & ATK_COUNT) {
                    e = v;
                    if (lo & ATK_COUNT) {
                        e = v - exchange_reply(lo, WithoutLowestAttacker[hi], LowestAttackerUnits[hi]);
                        if (e < 0) e = 0;
                    }
                }
                ASSERT_EQ(ExchangeTable[t][(hi << 8) | lo], e) << t << " " << hi << " " << lo;
            }
    }
}

TEST(EvalExchange, Reply) {
    EXPECT_EQ(exchange_reply(0x00, 0x09, 5), 0);
    EXPECT_EQ(exchange_reply(0x09, 0x00, 5), 5);
    // Pawn takes a rook, a knight retakes, nothing more: 5 - 1.
    EXPECT_EQ(exchange_reply(0x09, 0x11, 5), 4);
    // Queen takes a pawn defended by a pawn: the side declines.
    EXPECT_EQ(exchange_reply(0x41, 0x09, 1), 0);
}

static Move capture(const char* from, const char* to, Move flags = 0) {
    return static_cast<Move>(sq(from) << 8 | sq(to)) | MOVE_CAPTURE | flags;
}

struct CaptureCase {
    const char* fen;
    Move move;
    int32_t expected;
};

TEST(EvalExchange, CaptureValue) {
    const CaptureCase cases[] = {
        // Pawn takes a knight that a pawn defends: 3 - 1.
        {"4k3/8/4p3/3n4/4P3/8/8/4K3 w - -", capture("e4", "d5", MOVE_PAWN), 2},
        // A knight of the capturing side also bears on d5: 3 - 0.
        {"4k3/8/4p3/3n4/1N2P3/8/8/4K3 w - -", capture("e4", "d5", MOVE_PAWN), 3},
        // Queen, the only attacker, takes a pawn that a pawn defends: 1 - 10.
        {"4k3/8/4p3/3p4/8/8/3Q4/4K3 w - -", capture("d2", "d5"), -9},
        // Undefended rook: its full units.
        {"4k3/8/8/3r4/8/8/3Q4/4K3 w - -", capture("d2", "d5"), 5},
        // En passant onto an unguarded square: 0; onto one the black king
        // guards, with no other white piece on it: -1.
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6", capture("e5", "d6", MOVE_PAWN | MOVE_EP), 0},
        {"8/4k3/8/3pP3/8/8/8/4K3 w - d6", capture("e5", "d6", MOVE_PAWN | MOVE_EP), -1},
        // The capturing pawn leaves the queen behind it as White's only
        // defender of d5: Black wins the pawn (1) because the queen cannot
        // retake the knight under the rook, so 3 - 1.
        {"3r3k/8/5n2/3n4/4P3/8/8/3Q3K w - -", capture("e4", "d5", MOVE_PAWN), 2},
        // The king takes a pawn that a pawn defends: 1 - 100.
        {"4k3/8/8/8/8/3p4/4p3/4K3 w - -", capture("e1", "e2"), -99},
        // Black's captures read Black's bytes: bishop takes a knight that a
        // pawn defends, 3 - 3.
        {"4k3/8/2b5/8/4N3/5P2/8/4K3 b - -", capture("c6", "e4"), 0},
    };
    for (const CaptureCase& c : cases) {
        eval_fen(c.fen);
        EXPECT_EQ(capture_value(c.move), c.expected) << c.fen;
    }
}

TEST(EvalExchange, HangingValue) {
    eval_fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -");
    EXPECT_EQ(hanging_value(WHITE), 0);
    EXPECT_EQ(hanging_value(BLACK), 0);
    // Knight d4 attacked by the e5 pawn and defended by the e3 pawn: 2 units.
    eval_fen("4k3/8/8/4p3/3N4/4P3/8/4K3 w - -");
    EXPECT_EQ(hanging_value(WHITE), 200);
    EXPECT_EQ(hanging_value(BLACK), 0);
    // Each piece is judged alone: an undefended queen (10) and rook (5) both
    // attacked by one knight.
    eval_fen("4k3/8/8/5r2/3N4/1q6/8/4K3 b - -");
    EXPECT_EQ(hanging_value(BLACK), 1500);
}

}  // namespace
}  // namespace vorpent
