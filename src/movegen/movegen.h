// Move generation and attack detection: geometry tables, attack and check
// tests, the generators of all moves, captures and check evasions.
#pragma once
#include <cstdint>

#include "board/board.h"
#include "board/debug_checks.h"
#include "board/ply_stack.h"
#include "board/rays.h"

namespace vorpent {

// ---- Constants ------------------------------------------------------------

// The kinds of attacker the geometry tells apart, a bit each: what can attack
// across a square difference (DeltaTable) and what each piece is
// (PieceKindBit). The attack maps group them into their own five kinds.
constexpr uint16_t KIND_BPAWN = 0x01, KIND_WPAWN = 0x02, KIND_KNIGHT = 0x04, KIND_BISHOP = 0x08,
                   KIND_ROOK = 0x10, KIND_QUEEN = 0x20, KIND_KING = 0x40;

// ---- Records --------------------------------------------------------------

struct DeltaEntry {
    uint16_t kinds;  // piece kinds that attack across this difference
    int16_t step;    // unit step from a toward b, 0 when not on a line
};

// ---- Tables -----------------------------------------------------------------

extern uint8_t DistanceTable[128];
extern DeltaEntry DeltaTable[256];  // entry of d = a - b at d + 128
inline const DeltaEntry& delta(Square d) { return DeltaTable[d + 128]; }
inline int32_t distance(Square a, Square b) { return DistanceTable[a > b ? a - b : b - a]; }

// The kind bit of each piece code: knights, bishops, rooks, queens and kings
// alike in both colours, the pawns by colour.
constexpr int32_t PieceKindBit[16] = {0, KIND_WPAWN, KIND_KNIGHT, KIND_BISHOP, KIND_ROOK, KIND_QUEEN, KIND_KING, 0,
                                      0, KIND_BPAWN, KIND_KNIGHT, KIND_BISHOP, KIND_ROOK, KIND_QUEEN, KIND_KING, 0};

constexpr int32_t KnightSteps[] = {14, 31, 33, 18, -14, -31, -33, -18, 0};
constexpr int32_t BishopSteps[] = {15, 17, -15, -17, 0};
constexpr int32_t RookSteps[] = {-1, 1, 16, -16, 0};
constexpr int32_t QueenSteps[] = {-1, 1, 16, -16, 15, 17, -15, -17, 0};
constexpr int32_t KingSteps[] = {-1, 1, 16, -16, 15, 17, -15, -17, 0};
constexpr int32_t WhitePawnSteps[3] = {15, 17, 16};
constexpr int32_t BlackPawnSteps[3] = {-17, -15, -16};

constexpr const int32_t* PieceSteps[16] = {
    nullptr, WhitePawnSteps, KnightSteps, BishopSteps, RookSteps, QueenSteps, KingSteps, nullptr,
    nullptr, BlackPawnSteps, KnightSteps, BishopSteps, RookSteps, QueenSteps, KingSteps, nullptr};

struct RelativeRankTable {
    int32_t v[2][128];
};
constexpr RelativeRankTable make_relative_rank() {
    RelativeRankTable t{};
    for (int32_t s = 0; s < 128; s++) {
        if (s & 0x88) continue;
        t.v[WHITE][s] = s >> 4;
        t.v[BLACK][s] = 7 - (s >> 4);
    }
    return t;
}
constexpr RelativeRankTable RelativeRankData = make_relative_rank();
inline constexpr int32_t relative_rank(int32_t side, Square s) { return RelativeRankData.v[side][s]; }

// Squares that hold a checking piece or lie between it and the king. The
// margins let the evasion generator read any index from -64 to 191.
// Per search thread; CheckMap[s] reads the thread's own from square 0.
constinit extern PER_THREAD uint8_t CheckMapCells[256];
struct CheckMapView {
    operator uint8_t*() const { return CheckMapCells + 64; }
};
inline constexpr CheckMapView CheckMap{};

// ---- Prototypes -------------------------------------------------------------

void init_distance_table();
void init_delta_table();

int32_t square_attacked(int32_t side, Square s);
int32_t in_check(int32_t side);

// The legality test after make_move(m): 1 when the mover's king is attacked.
// The caller tells whether the mover stood in check before the move. If it
// did not, and the move is no king move, no castling (whose code need not
// name the king's target) and no en-passant capture, only the line from the
// king through the vacated from-square can have opened, so that line alone
// is looked at instead of every enemy piece.
inline int32_t king_attacked_after(Move m, bool was_in_check) {
    const Square K = king_square(board.xside);
    if (was_in_check || (m & (MOVE_EP | MOVE_CASTLE)) || move_to(m) == K) return square_attacked(board.side, K);
    const DeltaEntry& line = delta(K - move_from(m));
    const uint16_t sliders = line.kinds & (KIND_BISHOP | KIND_ROOK | KIND_QUEEN);
    int32_t attacked = 0;
    if (sliders) {
        const int32_t piece = board.squares[nearest_piece_by_step(line.step, K, board.occupied)];
        attacked = (piece >> 3) == board.side && (PieceKindBit[piece] & sliders) ? 1 : 0;
    }
    VORPENT_CHECK(attacked == square_attacked(board.side, K));
    return attacked;
}
// king_attacked_after for a move made and taken back at once: a full test.
int32_t exposes_king_when_made(Move m);

// The same question asked before a quiet move (no capture, promotion or
// castling) is made, from a position not in check, so that a move the search
// would only count can be judged without making it. A king move asks about
// its target square: no enemy ray runs through the king's square, which is
// not attacked, so the king's leaving it opens none. For any other piece only
// the line from the king through its from-square can open, and the piece
// closes it again if it stays on that line.
inline int32_t quiet_move_exposes_king(Move m) {
    const Square K = king_square(board.side);
    const Square f = move_from(m), t = move_to(m);
    const uint8_t* sq = board.squares;
    int32_t attacked = 0;
    if (f == K) {
        attacked = square_attacked(board.xside, t);
    } else {
        const DeltaEntry& line = delta(K - f);
        const uint16_t sliders = line.kinds & (KIND_BISHOP | KIND_ROOK | KIND_QUEEN);
        if (sliders) {
            // The board as it would stand: f empty, t occupied.
            const uint64_t occupied = (board.occupied & ~square_bit(f)) | square_bit(t);
            const Square s = nearest_piece_by_step(line.step, K, occupied);
            const int32_t piece = sq[s];
            attacked = s != t && (piece >> 3) == board.xside && (PieceKindBit[piece] & sliders) ? 1 : 0;
        }
    }
    VORPENT_CHECK(attacked == exposes_king_when_made(m));
    return attacked;
}

// The move, not yet made, checks the enemy king: directly, or by opening
// the line of a slider behind it. Inline: the search asks it of every move.
inline int32_t gives_check(Move m) {
    const Square K = king_square(board.xside);
    const Square from = move_from(m), to = move_to(m);
    const uint8_t* sq = board.squares;
    const uint64_t occupied = board.occupied & ~square_bit(from);  // the mover has left

    // The piece that stands on `to` after the move.
    const int32_t piece = (m & MOVE_PROMO) ? promo_type(m) : sq[from];

    // Direct check.
    if (PieceKindBit[piece] & delta(K - to).kinds) {
        const int32_t type = piece & 7;
        if (type == PAWN || type == KNIGHT || type == KING) return 1;
        if (nearest_piece_by_step(delta(to - K).step, to, occupied) == K) return 1;
    }

    // The piece stays on the same ray from K (or neither square is on one).
    const int32_t ray = delta(K - from).step;
    if (delta(K - to).step == ray) return 0;

    // Discovered check along the line the piece leaves.
    const int32_t k = delta(K - from).kinds;
    const int32_t own = board.side * 8;
    if (k & KIND_BISHOP) {
        const int32_t behind = sq[nearest_piece_by_step(ray, K, occupied)];
        return (behind == own + BISHOP || behind == own + QUEEN) ? 1 : 0;
    }
    if (k & KIND_ROOK) {
        const int32_t behind = sq[nearest_piece_by_step(ray, K, occupied)];
        return (behind == own + ROOK || behind == own + QUEEN) ? 1 : 0;
    }
    return 0;
}

int32_t find_checkers();

// 1 when the engine may generate, make moves or search here: exactly one king
// per side and the side not to move not in check.
int32_t board_is_playable();

int32_t generate_moves();
int32_t generate_captures();
// The same list from a caller that knows which piece types capture nothing:
// bits 1 << type of the types to look at (pawns always give their en-passant
// captures and promotions).
int32_t generate_captures_of(uint32_t types);
// Reads the enemy's attack map of this position (zero or not per square),
// which the evaluation builds.
int32_t generate_evasions(const uint8_t* enemy_map);

// ---- The moves of a position, one at a time ---------------------------------

// The first move of this position's list, in generation order, that `test`
// takes; 0 for none. The one walk over a list for a move it names, a legal
// one or one a text stands for. The list is generated at the stack's ply.
template <class Test>
inline Move first_generated_move(Test test) {
    generate_moves();
    const MoveSlot* const end = stack.plies[stack.ply + 1].first_move;
    for (const MoveSlot* slot = stack.plies[stack.ply].first_move; slot < end; slot++)
        if (test(slot->move)) return slot->move;
    return 0;
}
// A move of this position's list that leaves its own king safe: a legal one.
inline bool is_legal(Move m) { return !exposes_king_when_made(m); }
// The side to move has a legal move.
inline bool has_legal_move() { return first_generated_move(is_legal) != 0; }
// A move from elsewhere (the table, say) is one of this position's moves and
// a legal one.
inline bool is_legal_move(Move m) {
    return first_generated_move([m](Move g) { return g == m; }) != 0 && is_legal(m);
}

}  // namespace vorpent
