// Making and unmaking moves, and the null move. Both run at every node: fixed
// array writes only, with the undo data kept in the ply record of the move's
// ply.
//
// Make and the null move write the history entry of the new game ply and the
// saved key of their ply together. The attack maps rely on it: a history
// entry whose key is the board's, below a ply whose maps carry that ply's
// saved key, names the move that led from those maps' position to this one.
#include "board/board.h"
#include "board/debug_checks.h"
#include "board/ply_stack.h"
#include "board/rays.h"

namespace vorpent {

// Undo data; the saved key goes with the history entry that make writes.
static inline void save_undo_data(PlyRecord& rec) {
    rec.saved_ep = static_cast<int16_t>(board.ep);
    rec.saved_castle = static_cast<int16_t>(board.castle);
    rec.saved_fifty = static_cast<int16_t>(board.fifty);
    rec.saved_key = board.key;
    rec.saved_pawn_key = board.pawn_key;
    rec.saved_occupied = board.occupied;
}

// Key, material, side to move, game ply and history: the entry and the
// saved key of this ply together, as the file's head says.
static inline void finish_move(Move m, int32_t P, HashKey key, int32_t material) {
    board.key = key;
    stack.plies[P + 1].material = material;
    board.side ^= 1;
    board.xside ^= 1;
    board.ply++;
    board.history[board.ply] = {m, key};
    VORPENT_CHECK(board_is_ok());
}

// The king and the rook of a castling go from their squares to the others.
// In Chess960 either may land where the other stood, so both leave before
// either arrives; each keeps its place in its list.
static void move_king_and_rook(Square king_from, Square king_to, Square rook_from, Square rook_to) {
    uint8_t* sq = board.squares;
    ListPair* l = board.lists;
    const uint8_t king = sq[king_from], rook = sq[rook_from];
    const ListPair king_links = l[king_from], rook_links = l[rook_from];
    sq[king_from] = sq[rook_from] = EMPTY;
    l[king_from] = l[rook_from] = {0, 0};
    sq[king_to] = king;
    sq[rook_to] = rook;
    l[king_to] = king_links;
    l[king_links.prev].next = static_cast<uint8_t>(king_to);
    l[king_links.next].prev = static_cast<uint8_t>(king_to);
    l[rook_to] = rook_links;
    l[rook_links.prev].next = static_cast<uint8_t>(rook_to);
    l[rook_links.next].prev = static_cast<uint8_t>(rook_to);
}

// Castling, apart from the other moves: it moves two pieces, captures
// nothing and always gives up the king's rights.
static int32_t make_castle(Move m) {
    const int32_t P = stack.ply;
    PlyRecord& rec = stack.plies[P];
    save_undo_data(rec);
    const Castling& c = castling_of(m);
    const int32_t king = board.squares[c.king_from], rook = board.squares[c.rook_from];
    stack.ply = P + 1;
    board.fifty++;
    board.ep = NO_EP;
    rec.captured = EMPTY;

    move_king_and_rook(c.king_from, c.king_to, c.rook_from, c.rook_to);
    board.occupied = (board.occupied & ~(square_bit(c.king_from) | square_bit(c.rook_from))) |
                     square_bit(c.king_to) | square_bit(c.rook_to);

    const int32_t rights = board.castle & castle_rules.keep_from[c.king_from];
    const HashKey key = board.key ^ ZobristSide ^ zobrist_piece(king, c.king_from) ^ zobrist_piece(king, c.king_to) ^
                        zobrist_piece(rook, c.rook_from) ^ zobrist_piece(rook, c.rook_to) ^
                        castle_rules.key[board.castle] ^ castle_rules.key[rights];
    board.castle = rights;
    finish_move(m, P, key, rec.material);
    return 0;
}

// A promotion is made as the pawn's plain move and put right here: as a
// branch of make_move it held registers that every move then saved and
// restored. The pawn leaves its list and the new piece joins the head of its
// own. Returns the material it adds.
[[gnu::noinline]] static int32_t promote(Move m, Square t, int32_t us) {
    const int32_t n = us * 8 + promo_type(m);
    list_remove(t);
    list_insert(n, t);
    board.squares[t] = static_cast<uint8_t>(n);
    return PieceValue[n] - PieceValue[PAWN];
}

// Promotions and en-passant captures are unmade here, apart from the common
// move for the same reason.
[[gnu::noinline]] static void unmake_special(Move m, Square f, Square t, int32_t captured) {
    board.squares[f] = board.squares[t];
    board.squares[t] = EMPTY;
    list_move(t, f);
    if (m & MOVE_PROMO) {
        const int32_t pawn = board.side * 8 + PAWN;
        list_remove(f);
        list_insert(pawn, f);
        board.squares[f] = static_cast<uint8_t>(pawn);
    }
    if (m & MOVE_CAPTURE) {
        const Square taken = captured_square(m);
        board.squares[taken] = static_cast<uint8_t>(captured);
        list_insert(captured, taken);
    }
}

int32_t make_move(Move m) {
    if (m & MOVE_CASTLE) return make_castle(m);
    const int32_t P = stack.ply;
    PlyRecord& rec = stack.plies[P];
    const Square f = move_from(m), t = move_to(m);
    const int32_t us = board.side;
    save_undo_data(rec);
    int32_t material = rec.material;

    // The mover and the fifty counter.
    const int32_t p = board.squares[f];
    stack.ply = P + 1;
    board.fifty = (m & (MOVE_CAPTURE | MOVE_PAWN)) ? 0 : board.fifty + 1;

    // The keys as words, so that they stay in one register each.
    uint64_t key = key_word(board.key) ^ key_bits(ZobristSide) ^ zobrist_word(p, f);
    uint64_t pawn_key = key_word(board.pawn_key);
    uint64_t occupancy_change = square_bit(f) | square_bit(t);
    // The pawn key follows the pawn moves, by a mask: pawn or not, the move
    // ahead follows no pattern. A promotion leaves no pawn on t.
    const uint64_t pawn_change = zobrist_word(p, f) ^ ((m & MOVE_PROMO) ? 0 : zobrist_word(p, t));
    pawn_key ^= pawn_change & unpredictable_mask((p & 7) == PAWN);

    // Remove the captured piece. Without a capture, captured is the EMPTY
    // that t held, which unmake puts back.
    const Square taken = captured_square(m);
    const int32_t victim = board.squares[taken];
    rec.captured = static_cast<int16_t>(victim);
    if (m & MOVE_CAPTURE) {
        occupancy_change ^= square_bit(taken);  // t stays occupied; taken, if apart, empties
        list_remove(taken);
        board.squares[taken] = EMPTY;
        key ^= zobrist_word(victim, taken);
        if ((victim & 7) == PAWN) pawn_key ^= zobrist_word(victim, taken);
        material -= PieceValue[victim];
    }

    // Move the piece.
    board.squares[t] = static_cast<uint8_t>(p);
    board.squares[f] = EMPTY;
    list_move(f, t);
    if (m & MOVE_PROMO) material += promote(m, t, us);
    key ^= zobrist_word(board.squares[t], t);

    // En-passant square after every double step, chosen without a branch:
    // whether a move is one follows no pattern.
    const bool double_step = ((m & MOVE_PAWN) != 0) & ((t - f == 32) | (f - t == 32));
    board.ep = select_unpredictable(double_step, static_cast<int32_t>((f + t) / 2), NO_EP);

    // Castling rights.
    if (board.castle) {
        const int32_t rights = board.castle & castle_rules.keep_from[f] & castle_rules.keep_to[t];
        if (rights != board.castle) {
            key ^= key_word(castle_rules.key[board.castle]) ^ key_word(castle_rules.key[rights]);
            board.castle = rights;
        }
    }

    board.pawn_key = bit_cast<HashKey>(pawn_key);
    board.occupied ^= occupancy_change;
    finish_move(m, P, bit_cast<HashKey>(key), material);
    return 0;
}

int32_t unmake_move(Move m) {
    const int32_t P = --stack.ply;
    const PlyRecord& rec = stack.plies[P];
    const Square f = move_from(m), t = move_to(m);
    board.ply--;
    board.side ^= 1;
    board.xside ^= 1;
    board.ep = rec.saved_ep;
    board.castle = rec.saved_castle;
    board.fifty = rec.saved_fifty;
    board.key = rec.saved_key;
    board.pawn_key = rec.saved_pawn_key;
    board.occupied = rec.saved_occupied;

    if (m & MOVE_CASTLE) {
        const Castling& c = castling_of(m);
        move_king_and_rook(c.king_to, c.king_from, c.rook_to, c.rook_from);
        VORPENT_CHECK(board_is_ok());
        return 0;
    }

    if (m & (MOVE_PROMO | MOVE_EP)) {
        unmake_special(m, f, t, rec.captured);
        VORPENT_CHECK(board_is_ok());
        return 0;
    }
    // What stood on t goes back, EMPTY after a move that took nothing.
    board.squares[f] = board.squares[t];
    list_move(t, f);
    board.squares[t] = static_cast<uint8_t>(rec.captured);
    if (m & MOVE_CAPTURE) list_insert(rec.captured, t);

    VORPENT_CHECK(board_is_ok());
    return 0;
}

void make_null_move() {
    const int32_t P = stack.ply;
    PlyRecord& rec = stack.plies[P];
    rec.saved_ep = static_cast<int16_t>(board.ep);
    rec.saved_castle = static_cast<int16_t>(board.castle);
    rec.saved_fifty = static_cast<int16_t>(board.fifty);
    rec.saved_key = board.key;  // with the history entry below
    rec.captured = 0;
    stack.plies[P + 1].material = rec.material;

    board.ep = NO_EP;
    board.key ^= ZobristSide;
    board.fifty++;
    stack.ply = P + 1;
    board.side ^= 1;
    board.xside ^= 1;
    board.ply++;
    board.history[board.ply] = {0, board.key};
}

// The pawn key and the occupancy word are left alone by the pass; so are the
// squares and lists.
void unmake_null_move() {
    const PlyRecord& rec = stack.plies[--stack.ply];
    board.side ^= 1;
    board.xside ^= 1;
    board.ply--;
    board.ep = rec.saved_ep;
    board.castle = rec.saved_castle;
    board.fifty = rec.saved_fifty;
    board.key = rec.saved_key;
    VORPENT_CHECK(board_is_ok());
}

}  // namespace vorpent
