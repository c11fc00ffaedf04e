// Chess960: its castling fields, its castlings where king and rook stand
// side by side, swap squares or one of them stays put, make and unmake of
// them, their keys and the attack maps derived across them. The switch is on
// only inside this file's fixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "eval/eval.h"
#include "frontend/frontend.h"
#include "movegen/movegen.h"
#include "search/perft.h"
#include "support/engine.h"

namespace vorpent {
namespace {

using Moves = std::vector<std::string>;

class Chess960 : public testing::Test {
protected:
    void SetUp() override {
        test::init_engine();
        set_chess960(true);
    }
    void TearDown() override { set_chess960(false); }
};

// The castlings the generator offers in the position set up.
Moves castlings() {
    generate_moves();
    Moves out;
    for (MoveSlot* s = stack.plies[0].first_move; s < stack.plies[1].first_move; s++)
        if (s->move & MOVE_CASTLE) out.push_back(move_to_text(s->move));
    return out;
}

// The "Castle:" line of the board print, without its head and line end.
std::string printed_rights() {
    testing::internal::CaptureStdout();
    print_board();
    const std::string out = testing::internal::GetCapturedStdout();
    const size_t at = out.find("Castle: ") + 8;
    return out.substr(at, out.find('\n', at) - at);
}

struct RightsCase {
    const char* fen;
    int32_t castle;
    const char* printed;
    Moves castlings;
};

TEST_F(Chess960, CastlingFieldsAreKeptAsReadAndCastleOnlyWhereTheBoardAllows) {
    const RightsCase cases[] = {
        // Shredder-FEN and X-FEN name the same rooks here.
        {"r3k2r/8/8/8/8/8/8/R3K2R w HAha - 0 1", 15, "HAha", {"e1h1", "e1a1"}},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", 15, "HAha", {"e1h1", "e1a1"}},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", 15, "HAha", {"e8h8", "e8a8"}},
        {"bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w KQkq - 2 9", 15, "HFhf", {}},
        // Two rooks on one side: K is the outer one, a file letter the inner.
        {"4k3/8/8/8/8/8/8/1K3R1R w K - 0 1", CASTLE_WK, "H", {}},
        {"4k3/8/8/8/8/8/8/1K3R1R w F - 0 1", CASTLE_WK, "F", {"b1f1"}},
        {"1r1rk3/8/8/8/8/8/8/4K3 b q - 0 1", CASTLE_BQ, "b", {}},
        {"1r1rk3/8/8/8/8/8/8/4K3 b d - 0 1", CASTLE_BQ, "d", {"e8d8"}},
        // A letter's side is the side of the king it stands on.
        {"4k3/8/8/8/8/8/8/RK5R w AH - 0 1", CASTLE_WK | CASTLE_WQ, "HA", {"b1h1", "b1a1"}},
        // Rights the board does not support are kept, and never castle: no
        // rook on the file, no rook on that side, no king on the first rank,
        // the king's own file.
        {"4k3/8/8/8/8/8/8/R3K2R w B - 0 1", CASTLE_WQ, "B", {}},
        {"4k3/8/8/8/8/8/8/R3K3 w KQ - 0 1", CASTLE_WK | CASTLE_WQ, "HA", {"e1a1"}},
        {"4k3/8/8/8/8/8/4K3/R6R w HA - 0 1", CASTLE_WK | CASTLE_WQ, "HA", {}},
        {"4k3/8/8/8/8/8/8/R3K2R w E - 0 1", CASTLE_WK, "E", {}},
        // A second letter for the same right replaces the first.
        {"4k3/8/8/8/8/8/8/4K1RR w HG - 0 1", CASTLE_WK, "G", {"e1g1"}},
        {"4k3/8/8/8/8/8/8/R3K2R w KQ-h - 0 1", CASTLE_BK, "h", {}},
        {"4k3/8/8/8/8/8/8/R3K2R w - - 0 1", 0, "-", {}},
    };
    for (const RightsCase& c : cases) {
        test::setup(c.fen);
        EXPECT_EQ(board.castle, c.castle) << c.fen;
        EXPECT_EQ(printed_rights(), c.printed) << c.fen;
        EXPECT_EQ(castlings(), c.castlings) << c.fen;
        EXPECT_TRUE(board_is_ok()) << c.fen;
    }
}

// With the switch off, only KQkq and '-' mean anything, and the print is
// the number it always was.
TEST(Chess960Off, FieldsReadAsStandardChess) {
    test::setup("r3k2r/8/8/8/8/8/8/R3K2R w HAha - 0 1");
    EXPECT_EQ(board.castle, 0);
    test::setup("4k3/8/8/8/8/8/8/1K3R1R w K - 0 1");
    EXPECT_EQ(board.castle, CASTLE_WK);
    EXPECT_EQ(castlings(), Moves{});
    EXPECT_EQ(printed_rights(), "1");
}

HashKey key_of(const char* fen) {
    test::setup(fen);
    return board.key;
}

TEST_F(Chess960, RightsAreKeyedByTheirRooks) {
    // The same pieces and right bits, other rooks: other keys.
    EXPECT_NE(key_of("4k3/8/8/8/8/8/8/RR2K3 w A - 0 1"), key_of("4k3/8/8/8/8/8/8/RR2K3 w B - 0 1"));
    EXPECT_NE(key_of("4k3/8/8/8/8/8/8/4K1RR w H - 0 1"), key_of("4k3/8/8/8/8/8/8/4K1RR w G - 0 1"));
    EXPECT_NE(key_of("rr2k3/8/8/8/8/8/8/4K3 b a - 0 1"), key_of("rr2k3/8/8/8/8/8/8/4K3 b b - 0 1"));
    // The same rooks written either way: the same key.
    EXPECT_EQ(key_of("4k3/8/8/8/8/8/8/1K3R1R w K - 0 1"), key_of("4k3/8/8/8/8/8/8/1K3R1R w H - 0 1"));
    EXPECT_EQ(key_of("bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w KQkq - 2 9"),
              key_of("bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9"));
    // Rooks in the corners keep the standard keys, before and after castling.
    const char* fen = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
    const HashKey rights = key_of(fen);
    Move m = text_to_move("e1h1");
    make_move(m);
    const HashKey castled = board.key;
    set_chess960(false);
    EXPECT_EQ(key_of(fen), rights);
    m = text_to_move("e1g1");
    make_move(m);
    EXPECT_EQ(board.key, castled);
}

// Positions whose castlings test one awkward geometry each. The first-ply
// lists are counted by hand; the leaf counts are the reference's.
struct PerftCase {
    const char* fen;
    Moves first_ply;  // sorted
    int32_t depth;
    uint64_t leaves;
};

const PerftCase PerftCases[] = {
    // King and rook side by side: the rook passes the king's square and its target.
    {"1k6/8/8/8/8/8/8/RK6 w A - 0 1",
     {"a1a2", "a1a3", "a1a4", "a1a5", "a1a6", "a1a7", "a1a8", "b1a1", "b1a2", "b1b2", "b1c1", "b1c2"}, 4, 3507},
    // King and rook side by side, each landing on the other's square.
    {"2rk4/8/8/8/8/8/8/4K3 b c - 0 1",
     {"c8a8", "c8b8", "c8c1", "c8c2", "c8c3", "c8c4", "c8c5", "c8c6", "c8c7", "d8c7", "d8c8", "d8d7", "d8e7", "d8e8"},
     4, 6173},
    // The rook stands on the king's target.
    {"4k3/8/8/8/8/8/8/4K1R1 w G - 0 1",
     {"e1d1", "e1d2", "e1e2", "e1f1", "e1f2", "e1g1", "g1f1", "g1g2", "g1g3", "g1g4", "g1g5", "g1g6", "g1g7", "g1g8",
      "g1h1"},
     4, 6539},
    // The king already stands on its target: only the rook moves.
    {"4k3/8/8/8/8/8/8/6KR w H - 0 1",
     {"g1f1", "g1f2", "g1g2", "g1h1", "g1h2", "h1h2", "h1h3", "h1h4", "h1h5", "h1h6", "h1h7", "h1h8"}, 4, 5571},
    {"4k3/8/8/8/8/8/8/1RK5 w B - 0 1",
     {"b1a1", "b1b2", "b1b3", "b1b4", "b1b5", "b1b6", "b1b7", "b1b8", "c1b1", "c1b2", "c1c2", "c1d1", "c1d2"}, 4, 6094},
    // The king castles out through the rook's square and path.
    {"4k3/8/8/8/8/8/8/1KR5 w C - 0 1",
     {"b1a1", "b1a2", "b1b2", "b1c1", "b1c2", "c1c2", "c1c3", "c1c4", "c1c5", "c1c6", "c1c7", "c1c8", "c1d1", "c1e1",
      "c1f1", "c1g1", "c1h1"},
     4, 7087},
    // ... but not over a square an enemy rook watches.
    {"3rk3/8/8/8/8/8/8/1KR5 w C - 0 1",
     {"b1a1", "b1a2", "b1b2", "b1c2", "c1c2", "c1c3", "c1c4", "c1c5", "c1c6", "c1c7", "c1c8", "c1d1", "c1e1", "c1f1",
      "c1g1", "c1h1"},
     4, 46068},
    // The rook at home shields the king's target from the queen: no castling.
    {"7k/8/8/8/8/8/8/qR3K2 w B - 0 1", {"b1a1", "b1c1", "b1d1", "b1e1", "f1e1", "f1e2", "f1f2", "f1g1", "f1g2"}, 4,
     40036},
    // The king's target watched along a file: no castling.
    {"rk6/8/8/8/8/8/8/2R3K1 b a - 0 1", {"a8a1", "a8a2", "a8a3", "a8a4", "a8a5", "a8a6", "a8a7", "b8a7", "b8b7"}, 4,
     32878},
    // A start position of the 960, a few moves on.
    {"bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9",
     {"a2b4", "a2c1", "a2c3", "a3a4", "b1c1", "b2b3", "b2b4", "c2c3", "c2c4", "d3d4", "e1f3",
      "e2e3", "e2e4", "f1f2", "f1f3", "f4f5", "g1f2", "g2g3", "g2g4", "h2h3", "h2h4"},
     3, 12189},
};

TEST_F(Chess960, DivideOfTheAwkwardCastlings) {
    static DivideLine lines[MAX_MOVES_PER_PLY];
    for (const PerftCase& c : PerftCases) {
        test::setup(c.fen);
        const int32_t n = divide(1, lines);
        Moves first;
        for (int32_t i = 0; i < n; i++) first.push_back(move_to_text(lines[i].move));
        std::sort(first.begin(), first.end());
        EXPECT_EQ(first, c.first_ply) << c.fen;
        const int32_t m = divide(c.depth, lines);
        uint64_t leaves = 0;
        for (int32_t i = 0; i < m; i++) leaves += lines[i].leaves;
        EXPECT_EQ(leaves, c.leaves) << c.fen;
        EXPECT_TRUE(board_is_ok()) << c.fen;
    }
}

// Every move two plies down, castlings of both sides among them: make keeps
// the key exact and unmake restores everything; a castling puts the king on
// the g- or c-file and the rook beside it, and costs both of the mover's rights.
TEST_F(Chess960, MakeAndUnmakeOfCastlingsRestoreTheBoard) {
    int32_t castled = 0;
    for (const PerftCase& c : PerftCases) {
        test::setup(c.fen);
        const test::Snapshot before = test::snapshot();
        generate_moves();
        const std::vector<MoveSlot> moves(stack.plies[0].first_move, stack.plies[1].first_move);
        for (const MoveSlot& slot : moves) {
            const Move m = slot.move;
            const char* text = move_to_text(m);
            const int32_t mover = board.side, rights = board.castle;
            make_move(m);
            EXPECT_TRUE(board_is_ok()) << c.fen << " " << text;
            if (m & MOVE_CASTLE) {
                castled++;
                const Square back = mover == WHITE ? A1 : A8;
                const bool king_side = move_to(m) > move_from(m);
                EXPECT_EQ(board.squares[back + (king_side ? 6 : 2)], mover * 8 + KING) << c.fen << " " << text;
                EXPECT_EQ(board.squares[back + (king_side ? 5 : 3)], mover * 8 + ROOK) << c.fen << " " << text;
                const int32_t own = mover == WHITE ? CASTLE_WK | CASTLE_WQ : CASTLE_BK | CASTLE_BQ;
                EXPECT_EQ(board.castle, rights & ~own) << c.fen << " " << text;
            }
            generate_moves();
            const std::vector<MoveSlot> replies(stack.plies[1].first_move, stack.plies[2].first_move);
            const test::Snapshot middle = test::snapshot();
            for (const MoveSlot& r : replies) {
                make_move(r.move);
                EXPECT_TRUE(board_is_ok()) << c.fen << " " << text << " " << move_to_text(r.move);
                unmake_move(r.move);
                ASSERT_EQ(test::snapshot(), middle) << c.fen << " " << text << " " << move_to_text(r.move);
            }
            unmake_move(m);
            ASSERT_EQ(test::snapshot(), before) << c.fen << " " << text;
        }
    }
    EXPECT_GE(castled, 7);
}

// Each castling of the table's positions: the maps derived across it equal
// the reference builder's.
TEST_F(Chess960, MapsDerivedAcrossACastlingEqualTheReference) {
    int32_t compared = 0;
    for (const PerftCase& c : PerftCases) {
        test::setup(c.fen);
        evaluate();
        generate_moves();
        const std::vector<MoveSlot> moves(stack.plies[0].first_move, stack.plies[1].first_move);
        for (const MoveSlot& slot : moves) {
            if (!(slot.move & MOVE_CASTLE)) continue;
            make_move(slot.move);
            const PieceTotals derived = update_attack_maps();
            uint8_t maps[2][128];
            for (int32_t side = 0; side < 2; side++) memcpy(maps[side], maps_at(1)[side], 128);
            EXPECT_TRUE(derived == build_reference_maps()) << c.fen << " " << move_to_text(slot.move);
            for (int32_t side = 0; side < 2; side++)
                for (Square s = 0; s < 128; s++) {
                    if (!on_board(s)) continue;
                    ASSERT_EQ(maps[side][s], maps_at(1)[side][s]) << c.fen << " " << move_to_text(slot.move);
                }
            unmake_move(slot.move);
            compared++;
        }
    }
    EXPECT_GE(compared, 7);
}

// Castling text is the king taking its rook, read and written alike.
TEST_F(Chess960, CastlingTextIsKingTakesRook) {
    test::setup("4k3/8/8/8/8/8/8/6KR w H - 0 1");
    const Move m = text_to_move("g1h1");
    ASSERT_NE(m, 0u);
    EXPECT_TRUE(m & MOVE_CASTLE);
    EXPECT_STREQ(move_to_text(m), "g1h1");
    EXPECT_EQ(text_to_move("g1g1"), 0u);
    make_move(m);
    EXPECT_EQ(board.squares[G1], WKING);
    EXPECT_EQ(board.squares[F1], WROOK);
    EXPECT_EQ(board.squares[H1], EMPTY);
}

}  // namespace
}  // namespace vorpent
