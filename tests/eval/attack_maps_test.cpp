// The attack maps module: the encoding of bytes and counts, the derivation
// held against the reference builder, the one in-check test, and what the
// derivation leaves alone.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "eval_fixture.h"
#include "search/perft.h"

namespace vorpent {
namespace {

using evaltest::set_position;

// Positions with moves of every kind two plies down: captures of every
// piece, castling on both wings, en passant, promotions with and without
// capture, discovered and double checks, and squares under eight attacks.
const char* const DeriveFens[] = {
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
    "r1n1k2r/1P4P1/8/8/8/8/1p4p1/R1N1K2R w KQkq - 0 1",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "4k3/8/2N1N3/1NQ1QN2/2PBP3/1N1R1N2/2N1N3/4K3 w - - 0 1",
    "4k3/8/8/8/4B3/4R3/8/4K3 w - - 0 1",
};

// The byte of every set of attack counts is the one that marking that many
// attacks of each kind, cheapest kind first, leaves: the count fields, the
// flags and the byte table speak of the same kinds.
TEST(AttackMaps, ByteOfEveryCountSetIsTheMarkedByte) {
    for (int32_t c = 0; c <= COUNT_MASK; c++) {
        uint8_t byte = 0;
        int32_t rest = c;
        for (int32_t k = 0; k < MAP_KINDS; k++) {
            const int32_t n = (c & count_field(k)) / count_unit(k);
            for (int32_t i = 0; i < n; i++) mark_attack(&byte, 0, atk_flag(k));
            rest -= n * count_unit(k);
        }
        ASSERT_EQ(rest, 0) << c;  // the fields tile the 14 bits
        ASSERT_EQ(MapByteOf[c], byte) << c;
    }
    // A mark's sum, below 0 or above 14 bits, reads the byte of the count
    // it stores, as the cells off the board reach it.
    for (int64_t sum = -MAP_BYTE_BELOW; sum < MAP_BYTE_SUMS - MAP_BYTE_BELOW; sum++)
        ASSERT_EQ(MapByteOf[sum], MapByteOf[static_cast<uint16_t>(sum) & COUNT_MASK]) << sum;
}

// Every piece type has the flag of its kind, and knights and bishops share one.
TEST(AttackMaps, KindsOfThePieceTypes) {
    const uint8_t expected[8] = {0, ATK_PAWN, ATK_MINOR, ATK_MINOR, ATK_ROOK, ATK_QUEEN, ATK_KING, 0};
    for (int32_t type = 0; type < 8; type++) EXPECT_EQ(AttackFlag[type], expected[type]) << type;
    EXPECT_EQ(PieceUnits[WKNIGHT], PieceUnits[BBISHOP]);
    EXPECT_EQ(PieceUnits[BQUEEN], 10);
}

// Each position two plies down: its maps and piece totals, derived from the
// parent's, equal the reference builder's; the board, the lists and the
// occupancy come through the derivation unchanged; and the in-check test
// read from the maps agrees with the attack test.
TEST(AttackMaps, DerivedMapsEqualTheReferenceAndLeaveTheBoardAlone) {
    for (const char* fen : DeriveFens) {
        set_position(fen);
        evaluate();
        generate_moves();
        const std::vector<MoveSlot> moves(stack.plies[0].first_move, stack.plies[1].first_move);
        int32_t compared = 0;
        for (const MoveSlot& slot : moves) {
            make_move(slot.move);
            if (!in_check(board.xside)) {
                const test::Snapshot before = test::snapshot();
                const PieceTotals derived = update_attack_maps();
                EXPECT_EQ(test::snapshot(), before) << fen << " " << move_to_text(slot.move);
                EXPECT_EQ(node_in_check(1), in_check(board.side) != 0) << fen << " " << move_to_text(slot.move);
                uint8_t maps[2][128];
                for (int32_t side = 0; side < 2; side++) memcpy(maps[side], maps_at(1)[side], 128);
                const PieceTotals reference = build_reference_maps();
                EXPECT_TRUE(derived == reference) << fen << " " << move_to_text(slot.move);
                for (int32_t side = 0; side < 2; side++)
                    for (Square s = 0; s < 128; s++) {
                        if (!on_board(s)) continue;
                        ASSERT_EQ(maps[side][s], maps_at(1)[side][s])
                            << fen << " " << move_to_text(slot.move) << " side " << side << " square " << s;
                    }
                compared++;
            }
            unmake_move(slot.move);
            // The reference build left ply 1 unfit to derive from; ply 0 is
            // untouched and serves the next move.
        }
        EXPECT_GT(compared, 0) << fen;
    }
}

// A null move changes no attack: the child's maps are the parent's.
TEST(AttackMaps, NullMoveChildKeepsTheParentsMaps) {
    set_position(DeriveFens[0]);
    evaluate();
    make_null_move();
    evaluate();
    for (int32_t side = 0; side < 2; side++)
        for (Square s = 0; s < 128; s++) {
            if (!on_board(s)) continue;
            ASSERT_EQ(maps_at(1)[side][s], maps_at(0)[side][s]) << side << " " << s;
        }
    EXPECT_TRUE(attack_counts_are_ok());
    unmake_null_move();
}

// A position set up above a move still on the ply stack has no parent: the
// history entry of its game ply 0 names no move, even where it holds the
// position's key (a full-UCI set-up, or the zero key of a FEN that failed).
TEST(AttackMaps, PositionJustSetUpIsBuiltAfresh) {
    set_position(DeriveFens[0]);
    evaluate();
    generate_moves();
    make_move(stack.plies[0].first_move->move);
    const char* fen = "4k3/8/8/8/8/8/8/R3K3 w - - 0 1";
    read_fen(fen);
    read_fen_counters(fen);
    stack.plies[stack.ply].material = board_material();
    const PieceTotals built = update_attack_maps();
    uint8_t maps[2][128];
    for (int32_t side = 0; side < 2; side++) memcpy(maps[side], maps_at(1)[side], 128);
    EXPECT_TRUE(built == build_reference_maps());
    for (int32_t side = 0; side < 2; side++)
        for (Square s = 0; s < 128; s++) {
            if (!on_board(s)) continue;
            ASSERT_EQ(maps[side][s], maps_at(1)[side][s]) << side << " " << s;
        }
    stack.ply = 0;
}

// The newest maps are those of the last build, at whatever ply.
TEST(AttackMaps, NewestMapsFollowTheLastBuild) {
    set_position(DeriveFens[0]);
    evaluate();
    EXPECT_EQ(newest_maps()[WHITE], maps_at(0)[WHITE]);
    generate_moves();
    make_move(stack.plies[0].first_move->move);
    evaluate();
    EXPECT_EQ(newest_maps()[BLACK], maps_at(1)[BLACK]);
    unmake_move(stack.plies[0].first_move->move);
    build_reference_maps();
    EXPECT_EQ(newest_maps()[BLACK], maps_at(0)[BLACK]);
    // Divide walks below the root and leaves the root's maps the newest.
    static DivideLine lines[MAX_MOVES_PER_PLY];
    divide(2, lines);
    EXPECT_EQ(newest_maps()[WHITE], maps_at(0)[WHITE]);
}

}  // namespace
}  // namespace vorpent
