// The board record, its piece lists, the "board" print and the self-check.
#include "board/board.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board/debug_checks.h"
#include "board/rays.h"

namespace vorpent {

// Each thread's position lives here as redundant views: square codes, linked piece lists, an
// occupancy word and hash keys. Clearing gives a valid empty board, which piece placement then
// fills. The self-check takes the squares as the reference, compares the lists and occupancy with
// them and recomputes the keys, so code that changes one view must change the others too.
constinit PER_THREAD Board board{};

void clear_board() {
    // The whole area becomes margin first; the loop below then opens only the 64 real squares.
    memset(board.square_area, OFFBOARD, sizeof board.square_area);
    memset(board.list_area, 0, sizeof board.list_area);
    for (Square s = 0; s < 128; s++)
        if (on_board(s)) board.squares[s] = EMPTY;
    // The heads are pairs 176 to 191 (LIST_HEAD | code). The memset left next at 0, which is A1,
    // so without this an empty list would seem to start there.
    for (int32_t h = 176; h < 192; h++) board.lists[h].next = LIST_END;
    board.xside = 1;
    board.castle = 0;
    board.side = 0;
    board.ep = NO_EP;
    board.fifty = 0;
    board.ply = 0;
    board.key = {0, 0};
    board.pawn_key = PawnKeySeed;
    board.occupied = 0;
    // In the order of the rights WK, WQ, BK, BQ: files 7, 0, 7, 0.
    constexpr int32_t corners[4] = {file_of(H1), file_of(A1), file_of(H8), file_of(A8)};
    set_castle_rules(corners, false);
}

uint64_t occupancy_of_squares(const uint8_t* squares) {
    uint64_t occupied = 0;
    for (Square s = 0; s < 128; s++)
        if (on_board(s) && squares[s] != EMPTY) occupied |= square_bit(s);
    return occupied;
}

static const char PieceLetter[16] = {'.', 'P', 'N', 'B', 'R', 'Q', 'K', '.',
                                     '.', 'p', 'n', 'b', 'r', 'q', 'k', '.'};

void print_board() {
    printf("The Board ...\n");
    for (int32_t rank = 7; rank >= 0; rank--) {
        printf("\n");
        for (int32_t file = 0; file < 8; file++) {
            const uint8_t p = board.squares[rank * 16 + file];
            // EMPTY is 16, past the end of the letter table, so it must be caught before the
            // lookup.
            if (p >= 15)
                printf("  . ");
            else
                printf("%3c ", PieceLetter[p]);
        }
    }
    printf("\n");
    // With the switch on, the rights by their rooks' files.
    if (chess960_enabled())
        print_chess960_rights();
    else
        printf("Castle: %x\n", board.castle);
    printf("fifty: %x\n", board.fifty);
    printf("enpassant: %x\n", board.ep);
    printf("side: %d\n", board.side);
    printf("total ply: %d\n", board.ply);
    printf("hash key: %08x%08x \n", board.key.hi, board.key.lo);
    printf("\n\n");
}

int32_t board_material() {
    int32_t material = 0;
    for (Square s = 0; s < 128; s++)
        if (on_board(s)) {
            const int32_t c = board.squares[s];
            // The start position gives 2 * (800 + 660 + 660 + 1060 + 1050) = 8460.
            if (c != EMPTY && (c & 7) != KING) material += PieceValue[c & 15];
        }
    return material;
}

void check_failed(const char* what, const char* file, int line) {
    fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
    abort();
}

bool board_is_ok() {
    // Covers all 256 bytes, margins included, so a stray write beside the board is found too.
    for (int32_t i = -64; i < 192; i++) {
        const bool real = i >= 0 && i < 128 && on_board(i);
        const uint8_t p = board.squares[i];
        if (!real && p != OFFBOARD) return false;
        if (real && p != EMPTY && !(p >= 1 && p <= 6) && !(p >= 9 && p <= 14)) return false;
    }
    // Every list holds exactly the squares of its code, linked both ways.
    int32_t listed = 0;
    for (int32_t code = 1; code < 15; code++) {
        // The first piece's prev must name the list head, e.g. 177 for white pawns.
        int32_t prev = LIST_HEAD | code;
        for (int32_t s = list_first(code); s < LIST_END; s = list_next(s)) {
            if (!on_board(s) || board.squares[s] != code) return false;
            if (board.lists[s].prev != prev) return false;
            prev = s;
            if (++listed > 64) return false;
        }
    }
    int32_t pieces = 0;
    for (Square s = 0; s < 128; s++)
        if (on_board(s) && board.squares[s] != EMPTY) pieces++;
    // Listed squares were matched to their codes above; equal counts then rule out a piece that
    // stands in no list.
    if (pieces != listed) return false;
    if (board.occupied != occupancy_of_squares()) return false;
    if (board.side != 0 && board.side != 1) return false;
    if (board.xside != 1 - board.side) return false;
    // compute_hash_key overwrites both keys in the board, so they are saved and put back even on a
    // mismatch.
    const HashKey saved = board.key, saved_pawns = board.pawn_key;
    compute_hash_key();
    const bool key_ok = board.key == saved && board.pawn_key == saved_pawns;
    board.key = saved;
    board.pawn_key = saved_pawns;
    return key_ok;
}

}  // namespace vorpent
