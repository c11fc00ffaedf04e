/*
 * Checks how the board is cleared, filled from FEN text and printed, how move codes become text,
 * and that a checking build aborts on corrupted state. The tests share the global board and search
 * stack, so those that read them set them up first. Squares carry the rank in the high hex digit
 * and the file in the low one, so 0x24 is e3. The FEN tests go from the fields read_fen sets,
 * through the counters read after it, to input that it rejects part way.
 */
#include <gtest/gtest.h>

#include "board/board.h"
#include "board/debug_checks.h"
#include "frontend/frontend.h"
#include "movegen/movegen.h"
#include "search/poll.h"
#include "search/scores.h"
#include "search/search.h"
#include "support/engine.h"

namespace vorpent {
namespace {

// Follows the links from the list's first square until a value reaches LIST_END, which must
// therefore be above every real square. The order is kept, because the tests compare it, and an
// empty list gives an empty vector.
std::vector<int> list_of(int code) {
    std::vector<int> l;
    for (int s = list_first(code); s < LIST_END; s = list_next(s)) l.push_back(s);
    return l;
}

TEST(ClearBoard, EmptiesSquaresListsAndState) {
    test::init_engine();
    clear_board();
    // The 256 entries are the 128 board indices and 64 more on either side. Only 64 of them are
    // real squares, and the range test comes first so that on_board is asked about indices 0 to
    // 127 alone.
    for (int i = -64; i < 192; i++) {
        const bool real = i >= 0 && i < 128 && on_board(i);
        EXPECT_EQ(board.squares[i], real ? EMPTY : OFFBOARD) << i;
    }
    for (int code = 0; code < 16; code++) EXPECT_EQ(list_first(code), LIST_END);
    EXPECT_EQ(board.ep, 0xc0);
    EXPECT_EQ(board.side, 0);
    EXPECT_EQ(board.xside, 1);
}

TEST(ReadFen, StartPositionListsRunInReverseReadingOrder) {
    test::setup(START_FEN);
    // FEN text runs from a8 to h1 and each piece read goes to the front of its list, so the last
    // one read comes first: h2 (0x17) leads the white pawns and a2 (0x10) ends them.
    EXPECT_EQ(list_of(WPAWN), (std::vector<int>{0x17, 0x16, 0x15, 0x14, 0x13, 0x12, 0x11, 0x10}));
    EXPECT_EQ(list_of(BPAWN), (std::vector<int>{0x67, 0x66, 0x65, 0x64, 0x63, 0x62, 0x61, 0x60}));
    EXPECT_EQ(list_of(WKING), (std::vector<int>{E1}));
    EXPECT_EQ(list_of(WKNIGHT), (std::vector<int>{G1, B1}));
    EXPECT_EQ(board.castle, 15);
    EXPECT_EQ(board.ply, 0);
    EXPECT_TRUE(board_is_ok());
}

struct FenCase {
    const char* fen;
    int result, side, castle, ep;
};

TEST(ReadFen, Fields) {
    // Castling rights are the bits K 1, Q 2, k 4 and q 8, so "Kq" gives 9. A dash drops the rights
    // read before it, which leaves 12 from "K-kq", and a repeated letter changes nothing. Missing
    // fields mean White to move, no rights and no en-passant square, and half a square name such
    // as "e" counts as none. The clock of 5 in the second case must not reach board.fifty, which
    // read_fen leaves at 0.
    const FenCase cases[] = {
        {"8/8/8/8/8/8/8/K6k b - e3 0 1", 0, 1, 0, 0x24},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w Kq - 5 40", 0, 0, 9, NO_EP},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w K-kq - 0 1", 0, 0, 12, NO_EP},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkqKQ e6 0 1", 0, 0, 15, 0x54},
        {"8/8/8", 0, 0, 0, NO_EP},
        {"8/8/8/8/8/8/8/K6k", 0, 0, 0, NO_EP},
        {"8/8/8/8/8/8/8/K6k b", 0, 1, 0, NO_EP},
        {"8/8/8/8/8/8/8/K6k w KQ e", 0, 0, 3, NO_EP},
    };
    for (const FenCase& c : cases) {
        test::init_engine();
        EXPECT_EQ(read_fen(c.fen), c.result) << c.fen;
        EXPECT_EQ(board.side, c.side) << c.fen;
        EXPECT_EQ(board.xside, 1 - c.side) << c.fen;
        EXPECT_EQ(board.castle, c.castle) << c.fen;
        EXPECT_EQ(board.ep, c.ep) << c.fen;
        EXPECT_EQ(board.fifty, 0) << c.fen;
        EXPECT_EQ(board.ply, 0) << c.fen;
        EXPECT_TRUE(board_is_ok()) << c.fen;
    }
}

// The counters read_fen leaves out: the half-move clock, up to the rule's
// limit, and the set-up position as history entry 0 (which read_fen itself
// clears, so that a plain set-up never finds an older game's entry).
TEST(ReadFen, CountersForTheFiftyMoveRule) {
    // Extra spaces between fields are skipped, and a number too long for 32 bits still ends at the
    // limit of 100. A negative clock, a missing one, or a word such as "moves" in its place gives
    // 0.
    const struct {
        const char* fen;
        int32_t fifty;
    } cases[] = {
        {"8/8/8/8/8/8/8/K6k w - - 37 80", 37},
        {"8/8/8/8/8/8/8/K6k  b  -  e3  99 1", 99},
        {"8/8/8/8/8/8/8/K6k w - - 100 1", 100},
        {"8/8/8/8/8/8/8/K6k w - - 12345678901234 1", 100},
        {"8/8/8/8/8/8/8/K6k w - - -5 1", 0},
        {"8/8/8/8/8/8/8/K6k w - - moves a1a2", 0},
        {"8/8/8/8/8/8/8/K6k w", 0},
    };
    for (const auto& c : cases) {
        test::init_engine();
        read_fen(c.fen);
        // This takes the whole FEN again and must follow read_fen, since the history entry it
        // fills holds the key of the position just set up.
        read_fen_counters(c.fen);
        EXPECT_EQ(board.fifty, c.fifty) << c.fen;
        EXPECT_EQ(board.ply, 0) << c.fen;
        EXPECT_EQ(board.history[0].key, board.key) << c.fen;
        EXPECT_EQ(board.history[0].move, 0u) << c.fen;
        // Entry 0 now holds a real key, so finding zeros after this second read shows that
        // read_fen cleared it.
        read_fen(c.fen);
        EXPECT_EQ(board.history[0].key, (HashKey{0, 0})) << c.fen;
    }
}

TEST(ReadFen, EmptyBoardKeyIsTheNoRightsCastleKey) {
    test::setup("8/8/8");
    // With no pieces and White to move nothing else enters the key, so even a board without
    // castling rights has a key taken from the table.
    EXPECT_EQ(board.key, ZobristCastle[0]);
}

TEST(ReadFen, BadCharacterKeepsPartialBoardWithItsKeys) {
    test::init_engine();
    EXPECT_EQ(read_fen("rnbqkbnr/ppppxppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"), -1);
    int pieces = 0;
    for (Square s = 0; s < 128; s++)
        if (on_board(s) && board.squares[s] != EMPTY) pieces++;
    // Eight pieces of the first rank and four pawns come before the bad character: d7 (0x63) is
    // the last square filled, and e7 (0x64) stays empty. Reading stops there, so the rights in the
    // text are never reached and castle stays 0.
    EXPECT_EQ(pieces, 12);
    EXPECT_EQ(board.squares[0x63], BPAWN);
    EXPECT_EQ(board.squares[0x64], EMPTY);
    EXPECT_EQ(board.castle, 0);
    // The keys, the occupancy and the ply's material describe what was read.
    EXPECT_TRUE(board_is_ok());
    EXPECT_NE(board.key, (HashKey{0, 0}));
    EXPECT_EQ(stack.plies[stack.ply].material, board_material());
}

TEST(ReadFen, RankOfMoreThanEightSquaresIsAnErrorAndStaysOnItsRank) {
    // The ninth square may come from a piece after a full count, from digits that fit singly (4 +
    // 4, then a pawn), from nine pieces, or from one digit that is too large.
    const char* fens[] = {"8p/8/8/8/8/8/8/8 w - -", "44p/8/8/8/8/8/8/8 w - -", "ppppppppp/8 w - -",
                          "7/8/8/8/8/8/8/7pp w - -", "9/8 w - -"};
    for (const char* fen : fens) {
        test::init_engine();
        EXPECT_EQ(read_fen(fen), -1) << fen;
        // A ninth piece on the top rank would land on 0x78, just past h8, and one on the bottom
        // rank on 0x08. Such a write would destroy the border marks, so every index off the board
        // must still read OFFBOARD after the error.
        for (int i = -64; i < 192; i++)
            if (!(i >= 0 && i < 128 && on_board(i))) {
                EXPECT_EQ(board.squares[i], OFFBOARD) << fen << " " << i;
            }
    }
}

TEST(MoveText, Conversions) {
    // The low byte is the target square and the next one the origin: 0x1434 is 0x14 (e2) to 0x34
    // (e4). In the byte above, 1, 2, 4 and 8 add n, b, r and q, while 0x40 alone adds no letter.
    EXPECT_STREQ(move_to_text(0x1434), "e2e4");
    EXPECT_STREQ(move_to_text(0x401434), "e2e4");
    EXPECT_STREQ(move_to_text(0x486474), "e7e8q");
    EXPECT_STREQ(move_to_text(0x416474), "e7e8n");
    EXPECT_STREQ(move_to_text(0x526474), "e7e8b");
    EXPECT_STREQ(move_to_text(0x446474), "e7e8r");
    EXPECT_STREQ(move_to_text(0), "a1a1");
}

TEST(PrintBoard, StartPosition) {
    test::setup(START_FEN);
    testing::internal::CaptureStdout();
    print_board();
    char key[40];
    snprintf(key, sizeof key, "%08x%08x", board.key.hi, board.key.lo);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "The Board ...\n"
              "\n  r   n   b   q   k   b   n   r "
              "\n  p   p   p   p   p   p   p   p "
              "\n  .   .   .   .   .   .   .   . "
              "\n  .   .   .   .   .   .   .   . "
              "\n  .   .   .   .   .   .   .   . "
              "\n  .   .   .   .   .   .   .   . "
              "\n  P   P   P   P   P   P   P   P "
              "\n  R   N   B   Q   K   B   N   R \n"
              "Castle: f\nfifty: 0\nenpassant: c0\nside: 0\ntotal ply: 0\nhash key: " +
                  std::string(key) + " \n\n\n");
}

// A checking build stops at the first move made on a corrupted board, and at
// the first search node whose carried material disagrees with the board.
TEST(DebugChecks, StopAtTheFirstDisagreement) {
    if (!CHECKS) GTEST_SKIP() << "needs a build with VORPENT_CHECKS";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Move e2e4 = move_code(test::sq("e2"), test::sq("e4"), MOVE_PAWN);
    // The statement runs in a child process, so the board it corrupts is not the one later tests
    // see.
    EXPECT_DEATH(
        {
            test::setup(START_FEN);
            board.squares[test::sq("d4")] = WQUEEN;  // on the board, in no list
            make_move(e2e4);
        },
        "check failed: board_is_ok");
    // The board itself is intact here; only the material carried by ply 0 is 100 too high, so the
    // abort has to come from the search node's own comparison.
    EXPECT_DEATH(
        {
            test::setup(START_FEN);
            stack.plies[0].material += 100;
            counters.nodes = 1;  // no poll of the input
            quiesce(-SCORE_INF, SCORE_INF);
        },
        "check failed: .*ply_material_is_ok");
}

}  // namespace
}  // namespace vorpent
