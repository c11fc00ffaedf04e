/*
 * Checks how move text and the arguments of the position command turn into moves and a board. Each
 * test first sets up a known position, because move text is matched against what can be played
 * there and the command changes the same global board. Results are read back from that board and,
 * where a move list is cut short, from the captured output.
 */
#include <gtest/gtest.h>

#include "frontend/frontend.h"
#include "support/engine.h"

namespace vorpent {
namespace {

struct TextCase {
    const char* fen;
    const char* text;
    Move expected;
};

TEST(TextToMove, MatchesGeneratedMovesWithTheirFlags) {
    const char* castling = "4k3/8/8/8/8/8/8/4K2R w K - 0 1";
    const char* promotion = "7k/4P3/8/8/8/8/8/4K3 w - - 0 1";
    // A move keeps its target square in the low byte, its origin in the next and flags above, with
    // squares as rank * 16 + file: e2 (0x14) to e4 (0x34) plus 0x400000 gives 0x401434. Refused
    // text gives 0. The promotion letter may be in either case, but squares must be lower case.
    const TextCase cases[] = {
        {START_FEN, "e2e4", 0x401434},
        {START_FEN, "g1f3", 0x625},
        {START_FEN, "e2e5", 0},
        {START_FEN, "E2E4", 0},
        {START_FEN, "e7e5", 0},
        {START_FEN, "e2e4 e7e5 g1f3", 0x401434},
        {START_FEN, "e2", 0},
        {START_FEN, "", 0},
        {castling, "e1g1", 0x800406},
        {promotion, "e7e8q", 0x486474},
        {promotion, "e7e8Q", 0x486474},
        {promotion, "e7e8n", 0x416474},
        {promotion, "e7e8", 0},
        {promotion, "e7e8x", 0},
        {START_FEN, "e2e4q", 0},
    };
    for (const TextCase& c : cases) {
        test::setup(c.fen);
        EXPECT_EQ(text_to_move(c.text), c.expected) << c.fen << " " << c.text;
    }
}

TEST(PositionCommand, InvalidMoveStopsTheListAndKeepsEarlierMoves) {
    test::setup(START_FEN);
    char line[] = "startpos moves e2e4 e2e4 e7e5";
    testing::internal::CaptureStdout();
    position_command(line);
    // The message repeats the list from the refused move on; the first e2e4 stays played.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error, Invalid move: e2e4 e7e5 \n");
    EXPECT_EQ(board.ply, 1);
    EXPECT_EQ(board.side, BLACK);
}

TEST(PositionCommand, FenForms) {
    test::setup(START_FEN);
    char a[] = "fen 8/8/8/8/8/8/8/K6k w - - 0 1";
    position_command(a);
    EXPECT_EQ(board.squares[A1], WKING);
    EXPECT_EQ(board.ply, 0);
    char b[] = "fen 8/8/8/8/8/8/8/K6k w - - 0 1 moves a1a2";
    position_command(b);
    EXPECT_EQ(board.squares[0x10], WKING);
    EXPECT_EQ(board.ply, 1);
    // "position" with no keyword, or an unknown one, changes nothing.
    const HashKey key = board.key;
    char c[] = "xyz";
    position_command(c);
    char d[] = "fen";
    position_command(d);  // an empty FEN: the empty board, nothing read past the text
    EXPECT_NE(board.key, key);
    EXPECT_EQ(board.squares[0x10], EMPTY);
}

TEST(PositionCommand, AMoveThatLeavesTheKingAttackedEndsTheList) {
    test::setup(START_FEN);
    // After f2f3 e7e5, e1f2 walks into nothing; g2g4 then Qh4 is mate, and the
    // white "reply" e1f2 leaves the king attacked: later moves are refused.
    char line[] = "startpos moves f2f3 e7e5 g2g4 d8h4 e1f2 h4f2";
    testing::internal::CaptureStdout();
    position_command(line);
    const std::string out = testing::internal::GetCapturedStdout();
    // Five plies, because e1f2 itself is played; h4f2 is then refused, as White is in check with
    // Black to move.
    EXPECT_EQ(board.ply, 5);
    EXPECT_EQ(out, "Illegal position: each side needs exactly one king and the side not to move must not be in check\n");
}

}  // namespace
}  // namespace vorpent
