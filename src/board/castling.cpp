// The castling rules of the position on the board: the squares of each
// castling, the rights each square's move takes away and the keys of the
// rights. Standard chess has one set of them; a Chess960 position gets its
// own when it is set up.
#include <cstdio>

#include "board/board.h"
#include "board/rays.h"

namespace vorpent {

static bool chess960_switch = false;

void set_chess960(bool on) { chess960_switch = on; }
bool chess960_enabled() { return chess960_switch; }

// Every square from a to b, both included, as occupancy bits.
static uint64_t span(Square a, Square b) {
    const Square lo = a < b ? a : b, hi = a < b ? b : a;
    uint64_t bits = 0;
    for (Square s = lo; s <= hi; s++) bits |= square_bit(s);
    return bits;
}

// The king's square when it stands on its own first rank, else -1.
static Square home_king(int32_t side) {
    const Square k = king_square(side);
    const Square back = side == WHITE ? A1 : A8;
    return k < LIST_END && (k & 0xf0) == back ? k : -1;
}

void set_castle_rules(const int32_t rook_file[4], bool chess960) {
    CastleRules& r = castle_rules;
    r.chess960 = chess960;
    r.usable = chess960 ? 0 : CASTLE_WK | CASTLE_WQ | CASTLE_BK | CASTLE_BQ;
    for (Square s = 0; s < 128; s++) r.keep_from[s] = r.keep_to[s] = 15;
    for (int32_t i = 0; i < 4; i++) {
        Castling c = Castlings[i];
        if (chess960) {
            // The king where it stands on its first rank; the rook on its file.
            const int32_t side = i >> 1;
            const bool queen_side = (i & 1) != 0;
            const Square k = home_king(side);
            if (k >= 0) c.king_from = k;
            c.rook_from = (side == WHITE ? A1 : A8) + rook_file[i];
            const bool rook_beside = queen_side ? c.rook_from < c.king_from : c.rook_from > c.king_from;
            if (k >= 0 && rook_beside && board.squares[c.rook_from] == c.rook) r.usable |= c.right;
        }
        r.castling[i] = c;
        // Everything the king and the rook pass over or land on, but themselves.
        r.must_be_empty[i] = (span(c.king_from, c.king_to) | span(c.rook_from, c.rook_to)) &
                             ~square_bit(c.king_from) & ~square_bit(c.rook_from);
        // The right goes when the king leaves its square, or anything leaves
        // or lands on the rook's; arriving on the king's square costs nothing.
        r.keep_from[c.king_from] &= ~c.right;
        r.keep_from[c.rook_from] &= ~c.right;
        r.keep_to[c.rook_from] &= ~c.right;
    }
    // A right whose rook starts off the corner is keyed by its file too, so
    // that the same pieces with the same rights but other rooks differ.
    for (int32_t rights = 0; rights < 16; rights++) {
        HashKey k = ZobristCastle[rights];
        for (int32_t i = 0; i < 4; i++)
            if ((rights & Castlings[i].right) && rook_file[i] != file_of(Castlings[i].rook_from))
                k ^= ZobristCastleFile[i][rook_file[i]];
        r.key[rights] = k;
    }
}

void read_chess960_right(char c, int32_t rook_file[4]) {
    if (c == '-') {
        board.castle = 0;
        return;
    }
    const int32_t side = c >= 'a' && c <= 'z' ? BLACK : WHITE;
    const char letter = side == BLACK ? static_cast<char>(c - 'a' + 'A') : c;
    const Square back = side == WHITE ? A1 : A8;
    const Square k = home_king(side);
    const int32_t king_file = k >= 0 ? file_of(k) : file_of(E1);
    int32_t file, queen_side;
    if (letter == 'K' || letter == 'Q') {
        // X-FEN: the outermost rook on that side of the king, or the corner.
        queen_side = letter == 'Q';
        const int32_t corner = queen_side ? 0 : 7, inward = queen_side ? 1 : -1;
        file = corner;
        if (k >= 0)
            for (int32_t f = corner; f != king_file; f += inward)
                if (board.squares[back + f] == side * 8 + ROOK) {
                    file = f;
                    break;
                }
    } else if (letter >= 'A' && letter <= 'H') {
        // Shredder-FEN, or X-FEN naming an inner rook: the rook's file.
        file = letter - 'A';
        queen_side = file < king_file;
    } else {
        return;
    }
    const int32_t index = side * 2 + queen_side;
    rook_file[index] = file;
    board.castle |= Castlings[index].right;
}

void print_chess960_rights() {
    char text[5];
    int32_t n = 0;
    for (int32_t i = 0; i < 4; i++)
        if (board.castle & Castlings[i].right)
            text[n++] = static_cast<char>((i < 2 ? 'A' : 'a') + file_of(castle_rules.castling[i].rook_from));
    if (n == 0) text[n++] = '-';
    text[n] = 0;
    printf("Castle: %s\n", text);
}

}  // namespace vorpent
