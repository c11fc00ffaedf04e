#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "eval/eval.h"
#include "frontend/frontend.h"
#include "movegen/movegen.h"
#include "support/engine.h"

namespace vorpent {
namespace {

using Moves = std::vector<std::string>;

// The evasion generator as the search calls it, with the enemy map of the
// evaluation at ply 0.
int32_t evasions() { return generate_evasions(maps_at(0)[board.xside]); }

Moves generated(int32_t (*generator)(), const char* fen) {
    test::setup(fen);
    if (generator != generate_moves) evaluate();  // the maps the other generators read
    generator();
    return test::current_list();
}

bool contains(const Moves& moves, const char* m) { return std::find(moves.begin(), moves.end(), m) != moves.end(); }

TEST(GenerateMoves, OrderOfTheListedCases) {
    EXPECT_EQ(generated(generate_moves, START_FEN),
              (Moves{"h2h3", "h2h4", "g2g3", "g2g4", "f2f3", "f2f4", "e2e3", "e2e4", "d2d3", "d2d4",
                     "c2c3", "c2c4", "b2b3", "b2b4", "a2a3", "a2a4", "g1f3", "g1h3", "b1a3", "b1c3"}));
    EXPECT_EQ(generated(generate_moves, "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1"),
              (Moves{"e1d1", "e1f1", "e1e2", "e1d2", "e1f2", "e1g1", "e1c1", "h1g1", "h1f1",
                     "h1h2", "h1h3", "h1h4", "h1h5", "h1h6", "h1h7", "h1h8", "a1b1", "a1c1",
                     "a1d1", "a1a2", "a1a3", "a1a4", "a1a5", "a1a6", "a1a7", "a1a8"}));
    EXPECT_EQ(generated(generate_moves, "2r1k3/1P6/8/8/8/8/8/4K3 w - - 0 1"),
              (Moves{"e1d1", "e1f1", "e1e2", "e1d2", "e1f2", "b7c8q", "b7c8n", "b7c8r", "b7c8b",
                     "b7b8q", "b7b8n", "b7b8r", "b7b8b"}));
    // Black: pawn steps toward the a-file first, and castling both ways.
    EXPECT_EQ(generated(generate_moves, "r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1").size(), 26u);
    // Blocked pawns: no push at all, or only the single step.
    EXPECT_EQ(generated(generate_moves, "4k3/8/8/8/8/4p3/4P3/K7 w - - 0 1"),
              (Moves{"a1b1", "a1a2", "a1b2"}));
    EXPECT_EQ(generated(generate_moves, "4k3/8/8/8/4p3/8/4P3/K7 w - - 0 1"),
              (Moves{"a1b1", "a1a2", "a1b2", "e2e3"}));
}

TEST(GenerateMoves, FlagsOfEachKind) {
    test::setup("4k2r/6P1/8/3pP3/8/8/8/4K2R w K d6 0 1");
    generate_moves();
    std::map<std::string, Move> moves;
    for (MoveSlot* s = stack.plies[0].first_move; s < stack.plies[1].first_move; s++) moves[move_to_text(s->move)] = s->move;
    EXPECT_EQ(moves["e1f1"], 0x0405u);
    EXPECT_EQ(moves["e1g1"], 0x800406u);
    EXPECT_EQ(moves["e5d6"], 0x704453u);
    EXPECT_EQ(moves["e5e6"], 0x404454u);
    EXPECT_EQ(moves["g7h8q"], 0x586677u);
    EXPECT_EQ(moves["g7g8n"], 0x416676u);
    EXPECT_EQ(moves["h1h8"], 0x100777u);
    // En passant takes the capture slot on its side: before the push.
    const Moves list = test::current_list();
    EXPECT_LT(std::find(list.begin(), list.end(), "e5d6"), std::find(list.begin(), list.end(), "e5e6"));
}

struct CastleCase {
    const char* fen;
    bool king_side, queen_side;
};

TEST(GenerateMoves, CastlingConditions) {
    const CastleCase cases[] = {
        {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, true},
        {"4k3/8/8/8/8/8/8/R3K2R w - - 0 1", false, false},
        {"4k3/8/8/8/8/8/4r3/R3K2R w KQ - 0 1", false, false},  // in check
        {"4kr2/8/8/8/8/8/8/R3K2R w KQ - 0 1", false, true},    // f1 attacked
        {"3rk3/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, false},    // d1 attacked
        {"4k1r1/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, true},    // only g1 attacked
        {"1r2k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, true},    // b1 attacked: irrelevant
        {"4k3/8/8/8/8/8/8/RN2K2R w KQ - 0 1", true, false},    // b1 occupied
        {"4k3/8/8/8/8/8/8/4K3 w KQkq - 0 1", false, false},    // rights without rooks
        {"4k3/8/8/8/8/8/8/R4K1R w KQ - 0 1", false, false},    // rights without the king at home
        {"4k3/8/8/8/8/8/8/R3K2N w KQ - 0 1", false, true},     // a knight where the rook should be
    };
    for (const CastleCase& c : cases) {
        const Moves moves = generated(generate_moves, c.fen);
        EXPECT_EQ(contains(moves, "e1g1") && moves[5] == "e1g1", c.king_side) << c.fen;
        EXPECT_EQ(contains(moves, "e1c1"), c.queen_side) << c.fen;
    }
}

TEST(GenerateMoves, EnPassantOnlyWhereTheBoardSupportsIt) {
    struct {
        const char* fen;
        bool expected;
    } cases[] = {
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", true},
        {"4k3/8/8/3nP3/8/8/8/4K3 w - d6 0 1", false},  // a knight stands in front of the square
        {"4k3/8/8/4P3/8/8/8/4K3 w - d6 0 1", false},   // nothing stepped past it
        {"4k3/8/3p4/4P3/8/8/8/4K3 w - d6 0 1", false},  // the square is not empty
        {"7k/8/3N4/3pP3/8/8/8/4K3 w - d6 0 1", false},  // an own piece stands on the square
        {"7k/8/3n4/3pP3/8/8/8/4K3 w - d6 0 1", false},  // an enemy piece: a plain capture
        {"4k3/8/8/8/3pP3/4n3/8/K7 b - e3 0 1", false},
        {"4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1", true},
        {"4k3/8/8/8/3pN3/8/8/4K3 b - e3 0 1", false},
    };
    for (auto& c : cases) {
        test::setup(c.fen);
        generate_moves();
        const Moves moves = test::current_list();
        bool found = false;
        for (MoveSlot* s = stack.plies[0].first_move; s < stack.plies[1].first_move; s++) found |= (s->move & MOVE_EP) != 0;
        EXPECT_EQ(found, c.expected) << c.fen;
        for (int32_t (*g)() : {generate_captures, evasions}) {
            evaluate();
            g();
            bool any = false;
            for (MoveSlot* s = stack.plies[0].first_move; s < stack.plies[1].first_move; s++) any |= (s->move & MOVE_EP) != 0;
            EXPECT_EQ(any, c.expected) << c.fen;
        }
    }
}

TEST(GenerateCaptures, OrderAndQueenOnlyPromotions) {
    EXPECT_EQ(generated(generate_captures, START_FEN), Moves{});
    EXPECT_EQ(generated(generate_captures, "2r1k3/1P6/8/8/8/8/8/4K3 w - - 0 1"), (Moves{"b7c8q", "b7b8q"}));
    EXPECT_EQ(generated(generate_captures, "1r2k3/1P6/8/8/8/8/8/4K3 w - - 0 1"), Moves{});
    EXPECT_EQ(generated(generate_captures, "4k2r/8/8/3pP3/8/8/8/4K2R w - d6 0 1"), (Moves{"h1h8", "e5d6"}));
    // Pieces in generation order, pawns last; pinned and defended targets too.
    EXPECT_EQ(generated(generate_captures, "4k3/8/8/2p1q3/1P1B4/4n3/3K4/8 w - - 0 1"),
              (Moves{"d2e3", "d4c5", "d4e5", "d4e3", "b4c5"}));
}

// Asked for no pawn captures, the generator still finds every queen
// promotion: a pawn of the side to move on its seventh rank, edge files too.
TEST(GenerateCaptures, PromotionsWithoutPawnCaptures) {
    const struct {
        const char* fen;
        Moves expected;
    } cases[] = {
        {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", {"a7a8q"}},
        {"4k3/7P/8/8/8/8/8/4K3 w - - 0 1", {"h7h8q"}},
        {"4k3/8/8/8/8/8/p7/4K3 b - - 0 1", {"a2a1q"}},
        {"4k3/8/8/8/8/8/7p/4K3 b - - 0 1", {"h2h1q"}},
        {"4k3/p7/P7/8/8/8/8/4K3 w - - 0 1", {}},  // the enemy's pawn on the seventh
    };
    for (const auto& c : cases) {
        test::setup(c.fen);
        generate_captures_of(1 << KING);
        EXPECT_EQ(test::current_list(), c.expected) << c.fen;
    }
}

TEST(GenerateEvasions, OrderAndFilters) {
    struct {
        const char* fen;
        Moves expected;
    } cases[] = {
        // Rook check down a file: knight jumps onto the line, bishop takes the rook.
        {"4k3/8/8/4r3/8/6N1/1B6/R3K3 w - - 0 1", {"e1d1", "e1f1", "e1d2", "e1f2", "g3e4", "g3e2", "b2e5"}},
        // Diagonal check: a single push and a double push block it.
        {"4k3/8/8/b7/8/8/1PP5/4K3 w - - 0 1", {"e1d1", "e1f1", "e1e2", "e1f2", "c2c3", "b2b4"}},
        // The retreat along the checking rank is offered (the legality test rejects it);
        // a square another piece attacks is not.
        {"8/2n5/8/r3K3/8/8/8/4k3 w - - 0 1", {"e5f5", "e5e4", "e5d6", "e5f6", "e5f4", "e5d4"}},
        // Taking the checker on the last rank: four promotions.
        {"3rk3/4P3/8/8/8/8/8/3K4 w - - 0 1", {"d1c1", "d1e1", "d1c2", "d1e2", "e7d8q", "e7d8n", "e7d8r", "e7d8b"}},
        // A pawn that has just stepped two squares gives check: en passant answers it.
        {"4k3/8/8/3pP3/4K3/8/8/8 w - d6 0 1", {"e4d4", "e4f4", "e4e3", "e4d5", "e4f5", "e4f3", "e4d3", "e5d6"}},
        // Double check: king moves only.
        {"4k3/8/8/b7/8/3n4/1N6/4K3 w - - 0 1", {"e1d1", "e1f1", "e1e2"}},
        // Not in check at all: king moves to unattacked squares.
        {START_FEN, {}},
    };
    for (auto& c : cases) EXPECT_EQ(generated(evasions, c.fen), c.expected) << c.fen;
}

}  // namespace
}  // namespace vorpent
