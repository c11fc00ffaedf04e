// The FEN reader.
#include "board/board.h"
#include "board/debug_checks.h"
#include "board/ply_stack.h"
#include "board/rays.h"

namespace vorpent {

static int32_t piece_code(char c) {
    switch (c) {
        case 'P': return WPAWN;
        case 'N': return WKNIGHT;
        case 'B': return WBISHOP;
        case 'R': return WROOK;
        case 'Q': return WQUEEN;
        case 'K': return WKING;
        case 'p': return BPAWN;
        case 'n': return BKNIGHT;
        case 'b': return BBISHOP;
        case 'r': return BROOK;
        case 'q': return BQUEEN;
        case 'k': return BKING;
        default: return 0;
    }
}

// The caller says so: the board keeps what was read before the error.
static int32_t fen_error() { return -1; }

// The rook files of the castling rights read; the corners unless a Chess960
// field names others.
static int32_t rook_file[4];

static int32_t read_fen_fields(const char* fen) {
    clear_board();
    for (int32_t i = 0; i < 4; i++) rook_file[i] = file_of(Castlings[i].rook_from);
    const char* p = fen;
    int32_t rank = 7, file = 0, separators = 0;

    // Piece placement; the eighth separator is the blank after the first rank.
    for (;;) {
        const char c = *p;
        if (c == 0) return 0;
        p++;
        if (c == ' ' || c == '/') {
            if (++separators == 8) break;
            rank--;
            file = 0;
        } else if (c >= '1' && c <= '8') {
            // A rank that describes more than eight squares is refused rather
            // than spilling into the next rank.
            if (file + (c - '0') > 8) return fen_error();
            for (int32_t i = 0; i < c - '0'; i++) board.squares[rank * 16 + file++] = EMPTY;
        } else if (const int32_t code = piece_code(c)) {
            if (file > 7) return fen_error();
            const Square s = rank * 16 + file++;
            board.squares[s] = static_cast<uint8_t>(code);
            list_insert(code, s);
        } else {
            return fen_error();
        }
    }

    // Side to move.
    if (*p == 0) return 0;
    if (*p == 'b') {
        board.side = 1;
        board.xside = 0;
    }
    p++;

    // Castling rights, starting after one separator.
    if (*p != 0) {
        p++;
        const bool chess960 = chess960_enabled();
        for (int32_t i = 0; i < 4 && *p != 0 && *p != ' '; i++, p++) {
            if (chess960) {
                read_chess960_right(*p, rook_file);
                continue;
            }
            switch (*p) {
                case 'K': board.castle |= CASTLE_WK; break;
                case 'Q': board.castle |= CASTLE_WQ; break;
                case 'k': board.castle |= CASTLE_BK; break;
                case 'q': board.castle |= CASTLE_BQ; break;
                case '-': board.castle = 0; break;
                default: break;
            }
        }
        // The en-passant field follows the blank that ends the castling field.
        while (*p != 0 && *p != ' ') p++;
        if (*p == ' ') {
            p++;
            if (*p != 0 && *p != '-' && p[1] != 0) board.ep = (p[1] - '1') * 16 + (p[0] - 'a');
        }
    }
    return 0;
}

// A refused FEN leaves the squares read so far. Whatever is derived from the
// squares (the keys, the occupancy word, the material of the current ply)
// follows them either way, so that a board left by an error is as sound as
// any other. History entry 0 is never written by a move: a new position
// clears what a game that kept it left there.
int32_t read_fen(const char* fen) {
    const int32_t result = read_fen_fields(fen);
    set_castle_rules(rook_file, chess960_enabled());
    compute_hash_key();
    board.occupied = occupancy_of_squares();
    stack.plies[stack.ply].material = board_material();
    board.history[0] = {0, {0, 0}};
    VORPENT_CHECK(board_is_ok());
    return result;
}

void read_fen_counters(const char* fen) {
    // The half-move clock is the fifth blank-separated field.
    const char* p = fen;
    for (int32_t field = 0; field < 4; field++) {
        while (*p == ' ') p++;
        while (*p && *p != ' ') p++;
    }
    while (*p == ' ') p++;
    int32_t clock = 0;
    for (; *p >= '0' && *p <= '9' && clock < FIFTY_MOVE_PLIES; p++) clock = clock * 10 + (*p - '0');
    board.fifty = clock < FIFTY_MOVE_PLIES ? clock : FIFTY_MOVE_PLIES;
    board.history[0] = {0, board.key};
}

}  // namespace vorpent
