/*
 * Plays moves, takes them back and compares the global board and search stack with what they were.
 * The round trips run over every generated move and reply, checking the incrementally kept keys
 * against a full recomputation; the narrower tests pin down list order, castling rights,
 * en-passant squares, material and the null move. Moves must be unmade in the reverse order of
 * making, with the same move code. The last test replays whole games through the position command.
 */
#include <gtest/gtest.h>

#include "board/board.h"
#include "frontend/frontend.h"
#include "movegen/movegen.h"
#include "support/engine.h"

namespace vorpent {
namespace {

// Positions that hold every kind of move: quiet moves, captures, double
// steps, en passant for both colours, all promotions with and without
// capture, and all four castlings.
const char* const RoundTripPositions[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R b KQkq - 0 1",
    "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
    "rnbqkbnr/pppp1ppp/8/8/3PpP2/8/PPP1P1PP/RNBQKBNR b KQkq f3 0 3",
    "r1n1k2r/1P4P1/8/8/8/8/1p4p1/R1N1K2R w KQkq - 0 1",
    "r1n1k2r/1P4P1/8/8/8/8/1p4p1/R1N1K2R b KQkq - 0 1",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
};

TEST(MakeUnmake, EveryMoveRestoresTheBoardAndKeepsTheKeyExact) {
    for (const char* fen : RoundTripPositions) {
        test::setup(fen);
        const test::Snapshot before = test::snapshot();
        generate_moves();
        // A ply's moves lie between its own first_move and that of the next ply. The copy keeps
        // the loop independent of the move store, into which the replies are generated below.
        const std::vector<MoveSlot> moves(stack.plies[0].first_move, stack.plies[1].first_move);
        ASSERT_FALSE(moves.empty()) << fen;
        for (const MoveSlot& slot : moves) {
            make_move(slot.move);
            const char* text = move_to_text(slot.move);
            // Both keys are saved first because compute_hash_key overwrites them in place. When
            // they agree, the recomputation has changed nothing and the unmake below starts from
            // the right state.
            const HashKey incremental = board.key, pawns = board.pawn_key;
            compute_hash_key();
            EXPECT_EQ(board.key, incremental) << fen << " " << text;
            EXPECT_EQ(board.pawn_key, pawns) << fen << " " << text;
            EXPECT_TRUE(board_is_ok()) << fen << " " << text;
            // The entry at the new ply holds the move that led there and the key after it, so the
            // first move of a game is in entry 1, not 0.
            EXPECT_EQ(board.history[board.ply].move, slot.move);
            EXPECT_EQ(board.history[board.ply].key, board.key);
            // One more ply below, so that captures of captures unwind too.
            generate_moves();
            const std::vector<MoveSlot> replies(stack.plies[1].first_move, stack.plies[2].first_move);
            const test::Snapshot middle = test::snapshot();
            for (const MoveSlot& r : replies) {
                make_move(r.move);
                EXPECT_TRUE(board_is_ok()) << fen << " " << text << " " << move_to_text(r.move);
                unmake_move(r.move);
                // This stops the test at once: the next reply would start from a board that was
                // not restored, and its failures would mean nothing.
                ASSERT_EQ(test::snapshot(), middle) << fen << " " << move_to_text(r.move);
            }
            unmake_move(slot.move);
            ASSERT_EQ(test::snapshot(), before) << fen << " " << move_to_text(slot.move);
        }
    }
}

// Puts the current ply's list at the start of the move store before the text is looked up. Call it
// on the position the move is to be played from; a result of 0 stands for no move found.
Move find_move(const char* text) {
    stack.plies[stack.ply].first_move = stack.moves;
    return text_to_move(text);
}

std::vector<int> list_of(int code) {
    std::vector<int> l;
    for (int s = list_first(code); s < LIST_END; s = list_next(s)) l.push_back(s);
    return l;
}

TEST(MakeUnmake, CapturedPieceAndPromotingPawnReturnAtTheFrontOfTheirLists) {
    // Black rooks read a8 first, then h8: the list runs h8, a8.
    test::setup("r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1");
    ASSERT_EQ(list_of(BROOK), (std::vector<int>{H8, A8}));
    Move m = find_move("h1h8");
    make_move(m);
    unmake_move(m);
    // The h8 rook was already at the front, so this order alone would not show where a captured
    // piece is put back.
    EXPECT_EQ(list_of(BROOK), (std::vector<int>{H8, A8}));  // the first comes back first
    m = find_move("a1a8");
    make_move(m);
    unmake_move(m);
    // The a8 rook was at the back, and its return to the front swaps the two. Unmaking a capture
    // thus restores which squares are in a list but not always their order.
    EXPECT_EQ(list_of(BROOK), (std::vector<int>{A8, H8}));  // the second comes back first too

    test::setup("4k3/1P6/8/8/8/8/P6P/4K3 w - - 0 1");
    // The b7 pawn (0x61) is read first and so stands last, which makes its move to the front
    // visible once the promotion is unmade.
    ASSERT_EQ(list_of(WPAWN), (std::vector<int>{0x17, 0x10, 0x61}));
    m = find_move("b7b8q");
    make_move(m);
    EXPECT_EQ(list_of(WQUEEN), (std::vector<int>{0x71}));
    unmake_move(m);
    EXPECT_EQ(list_of(WPAWN), (std::vector<int>{0x61, 0x17, 0x10}));
}

// The rights and the en-passant square are the values expected after the move, while the material
// is the difference between ply 1 and ply 0.
struct StateCase {
    const char* fen;
    const char* move;
    int castle, ep, material_change;
};

TEST(MakeMove, RightsEnPassantAndMaterial) {
    // Material is the sum of both sides, so a capture lowers it whoever makes it: 530 for a rook,
    // 330 for a knight. Promotion adds 950, the queen less the pawn's 100, and taking the b8 rook
    // as well leaves 950 - 530 = 420. A rook that takes a rook in its corner ends a right of each
    // side, here 15 - 2 - 8 = 5. In the en-passant case the pawn counted off stands on d5, not on
    // the target square.
    const StateCase cases[] = {
        {START_FEN, "e2e4", 15, 0x24, 0},
        {START_FEN, "e2e3", 15, NO_EP, 0},
        {"4k3/8/8/8/8/8/P7/4K3 w - - 0 1", "a2a4", 0, 0x20, 0},  // set with no pawn near
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "h1h2", 14, NO_EP, 0},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "a1a8", 15 & ~(CASTLE_WQ | CASTLE_BQ), NO_EP, -530},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1e2", 12, NO_EP, 0},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8g8", 3, NO_EP, 0},
        {"4k3/8/8/3n4/8/8/8/3RK3 w - - 0 1", "d1d5", 0, NO_EP, -330},
        {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8q", 0, NO_EP, 950},
        {"1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7b8q", 0, NO_EP, 420},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", 0, NO_EP, -100},
    };
    for (const StateCase& c : cases) {
        test::setup(c.fen);
        const int material = stack.plies[0].material;
        const Move m = find_move(c.move);
        ASSERT_NE(m, 0u) << c.fen << " " << c.move;
        make_move(m);
        EXPECT_EQ(board.castle, c.castle) << c.move;
        EXPECT_EQ(board.ep, c.ep) << c.move;
        EXPECT_EQ(stack.plies[1].material - material, c.material_change) << c.move;
        EXPECT_EQ(board.ply, 1);
        EXPECT_EQ(stack.ply, 1);
    }
}

// The pass clears the en-passant square, flips the side and its key bit,
// writes the history entry with the key, carries the material and the
// pieces over untouched; its unmake restores everything, whatever the
// position's rights, en-passant square and fifty counter.
TEST(NullMove, PassesAndComesBackExactly) {
    for (const char* fen : RoundTripPositions) {
        test::setup(fen);
        // A counter other than 0 shows that the pass adds one to it, giving 8, and that the unmake
        // brings back 7 instead of clearing it.
        board.fifty = 7;
        const test::Snapshot before = test::snapshot();
        const HashKey key = board.key;
        make_null_move();
        EXPECT_EQ(board.ep, NO_EP) << fen;
        EXPECT_EQ(board.fifty, 8) << fen;
        EXPECT_EQ(board.side, before.position.side ^ 1) << fen;
        EXPECT_EQ(stack.ply, 1) << fen;
        EXPECT_EQ(stack.plies[1].material, stack.plies[0].material) << fen;
        EXPECT_EQ(stack.plies[0].captured, 0) << fen;
        const HashKey passed = board.key;
        compute_hash_key();
        EXPECT_EQ(board.key, passed) << fen;
        // Two of the positions have an en-passant square, f6 and f3, which the pass clears, yet
        // the key differs by the side's key alone. The en-passant square is therefore no part of
        // board.key.
        EXPECT_EQ(board.key, key ^ ZobristSide) << fen;
        EXPECT_EQ(board.history[board.ply].move, 0u) << fen;
        EXPECT_EQ(board.history[board.ply].key, board.key) << fen;
        EXPECT_TRUE(board_is_ok()) << fen;
        // A real move below the pass unwinds through it.
        generate_moves();
        // The pass took the stack to ply 1, so the other side's moves start there, and this one
        // must be unmade before the pass is.
        const Move m = stack.plies[1].first_move->move;
        make_move(m);
        unmake_move(m);
        unmake_null_move();
        EXPECT_EQ(test::snapshot(), before) << fen;
    }
}

TEST(PositionCommand, KnightsThereAndBackGiveTheStartKey) {
    test::setup(START_FEN);
    const HashKey start = board.key;
    char line[] = "startpos moves g1f3 g8f6 f3g1 f6g8";
    position_command(line);
    // Four knight moves bring back the same pieces, rights and side to move, so the key must
    // repeat exactly while the ply and fifty counters run on to 4.
    EXPECT_EQ(board.key, start);
    EXPECT_EQ(board.ply, 4);
    EXPECT_EQ(board.fifty, 4);
    char line2[] = "startpos moves e2e4 e7e5";
    position_command(line2);
    EXPECT_EQ(board.side, WHITE);
    // The count is 2 and not 6, since each command sets the position up anew before playing its
    // moves. The pawn moves put the fifty counter back to 0, and e7e5 leaves e6 (0x54) as the
    // en-passant square.
    EXPECT_EQ(board.ply, 2);
    EXPECT_EQ(board.fifty, 0);
    EXPECT_EQ(board.ep, 0x54);
    char line3[] = "startpos";
    position_command(line3);
    // With no moves given, entry 0 must be blank even though games were played on this board just
    // before.
    EXPECT_EQ(board.history[0].move, 0u);
    EXPECT_EQ(board.history[0].key, (HashKey{0, 0}));
}

}  // namespace
}  // namespace vorpent
