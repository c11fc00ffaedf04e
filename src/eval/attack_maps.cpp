// The attack maps of each ply, with the attack counts and the sliders'
// mobility behind them. A node's maps are derived from its parent's: copied,
// then patched for the attacks the move took away or added and for the rays
// it opened or cut short. A position whose parent maps are not at hand (the
// root, a console command) builds them afresh.
#include "eval/attack_maps.h"

#include <cstring>

#include "board/debug_checks.h"
#include "board/rays.h"
#include "movegen/movegen.h"

namespace vorpent {

constinit PER_THREAD AttackMaps attack_maps{};

PlyMaps newest_maps() { return maps_at(attack_maps.newest_ply); }

void reset_attack_maps() {
    memset(attack_maps.maps, 0, sizeof attack_maps.maps);
    memset(attack_maps.counts, 0, sizeof attack_maps.counts);
    attack_maps.newest_ply = 0;
}

// ---- Marking -------------------------------------------------------------------

// The maps and counts being written, and the squares they are read from.
struct Marker {
    const uint8_t* sq;
    uint8_t* maps[2];
    uint16_t* counts[2];
    AttackCounts* state;
};

static Marker marker_of(AttackCounts& state, uint8_t* white_map, uint8_t* black_map) {
    Marker k;
    k.sq = board.squares;
    k.state = &state;
    k.maps[WHITE] = white_map + MAP_MARGIN;
    k.maps[BLACK] = black_map + MAP_MARGIN;
    k.counts[WHITE] = state.counts[WHITE] + MAP_MARGIN;
    k.counts[BLACK] = state.counts[BLACK] + MAP_MARGIN;
    return k;
}

static Marker marker_of(int32_t ply) {
    return marker_of(attack_maps.counts[ply], attack_maps.maps[ply][WHITE], attack_maps.maps[ply][BLACK]);
}

// Adds `unit` to the counts of a square, or takes it away when `unit` is a
// unit's negative, and sets the square's byte from the counts: the byte
// table reads the sum before it is cut to 16 bits (attack_maps.h). The
// callers keep the arrays in locals: every store here is a narrow store that
// the compiler must assume could change a pointer it would otherwise reuse.
static inline void mark(uint16_t* counts, uint8_t* map, Square s, int64_t unit) {
    const int64_t sum = counts[s] + unit;
    counts[s] = static_cast<uint16_t>(sum);
    map[s] = MapByteOf[sum];
}

static inline int64_t signed_unit(uint16_t unit, int32_t sign) { return sign > 0 ? unit : -int64_t{unit}; }

// By piece code (up to OFFBOARD): the lines a slider slides along, as the
// geometry's kinds (bishop diagonals, rook ranks and files, queen both), and
// the unit its marks carry; none for every other code.
struct SliderTables {
    uint16_t lines[64];
    uint16_t unit[64];
};
constexpr SliderTables make_slider_tables() {
    SliderTables t{};
    for (int32_t side = 0; side < 2; side++) {
        const int32_t code = side * 8;
        t.lines[code + BISHOP] = KIND_BISHOP;
        t.lines[code + ROOK] = KIND_ROOK;
        t.lines[code + QUEEN] = KIND_BISHOP | KIND_ROOK;
        for (int32_t type = BISHOP; type <= QUEEN; type++) t.unit[code + type] = count_unit(map_kind_of(type));
    }
    return t;
}
constexpr SliderTables Sliders = make_slider_tables();

static inline bool has_mobility(int32_t code) { return (code & 7) == BISHOP || (code & 7) == ROOK; }
static inline int32_t mobility_value(int32_t code, int32_t n) {
    return (code & 7) == BISHOP ? BishopMobility[n] : RookMobility[n];
}

// Marks every square the rays of a slider on q reach with `unit`; returns
// the empty ones. The directions are unrolled, so only the walks over the
// empty squares are loops.
template <size_t N>
static inline int32_t slider_attacks(uint16_t* counts, uint8_t* map, const uint8_t* sq, Square q,
                                     const int32_t (&steps)[N], int64_t unit) {
    int32_t empties = 0;
#pragma GCC unroll 8
    for (size_t i = 0; i < N - 1; i++) {
        const int32_t step = steps[i];
        Square t = q + step;
        while (sq[t] == EMPTY) {
            mark(counts, map, t, unit);
            empties++;
            t += step;
        }
        mark(counts, map, t, unit);
    }
    return empties;
}

// Marks (sign +1) or unmarks (sign -1) every attack of the piece `code` on
// square q as the board stands; returns the empty squares its rays reach.
static int32_t piece_attacks(const Marker& k, int32_t code, Square q, int32_t sign) {
    const int32_t side = code >> 3;
    uint16_t* counts = k.counts[side];
    uint8_t* map = k.maps[side];
    // The pawns', knights' and king's marks go through pointers to q, so that
    // each step is an offset in the instruction instead of a square index
    // formed and widened anew for every mark.
    uint16_t* const counts_at_q = counts + q;
    uint8_t* const map_at_q = map + q;
    switch (code & 7) {
        case PAWN: {
            const int64_t u = signed_unit(COUNT_PAWN, sign);
            if (side == WHITE) {
                mark(counts_at_q, map_at_q, 15, u);
                mark(counts_at_q, map_at_q, 17, u);
            } else {
                mark(counts_at_q, map_at_q, -17, u);
                mark(counts_at_q, map_at_q, -15, u);
            }
            return 0;
        }
        case KNIGHT: {
            const int64_t u = signed_unit(COUNT_MINOR, sign);
#pragma GCC unroll 8
            for (int32_t i = 0; i < 8; i++) mark(counts_at_q, map_at_q, KnightSteps[i], u);
            return 0;
        }
        case BISHOP: return slider_attacks(counts, map, k.sq, q, BishopSteps, signed_unit(COUNT_MINOR, sign));
        case ROOK: return slider_attacks(counts, map, k.sq, q, RookSteps, signed_unit(COUNT_ROOK, sign));
        case QUEEN: return slider_attacks(counts, map, k.sq, q, QueenSteps, signed_unit(COUNT_QUEEN, sign));
        default: {
            const int64_t u = signed_unit(COUNT_KING, sign);
#pragma GCC unroll 8
            for (int32_t i = 0; i < 8; i++) mark(counts_at_q, map_at_q, KingSteps[i], u);
            return 0;
        }
    }
}

static void add_piece(const Marker& k, int32_t code, Square q) {
    const int32_t n = piece_attacks(k, code, q, 1);
    PieceTotals& totals = k.state->totals;
    totals.placement[code >> 3] += PiecePlacement.v[code][q];
    totals.count[code >> 3][code & 7]++;
    if (has_mobility(code)) {
        k.state->mobility[q] = static_cast<uint8_t>(n);
        k.state->totals.mobility[code >> 3] += mobility_value(code, n);
    }
}

static void remove_piece(const Marker& k, int32_t code, Square q) {
    const int32_t n = piece_attacks(k, code, q, -1);
    PieceTotals& totals = k.state->totals;
    totals.placement[code >> 3] -= PiecePlacement.v[code][q];
    totals.count[code >> 3][code & 7]--;
    if (has_mobility(code)) {
        VORPENT_CHECK(n == k.state->mobility[q]);
        k.state->totals.mobility[code >> 3] -= mobility_value(code, n);
    }
}

// The slider on square a, whose ray runs from a in direction d through x,
// gains (sign +1) or loses (sign -1) the cells beyond x up to and including
// the ray's end at b, of which `between` are empty.
static void patch_ray(const Marker& k, Square a, Square x, int32_t d, Square b, int32_t between, int32_t sign) {
    const int32_t code = k.sq[a];
    const int32_t side = code >> 3;
    const int64_t u = signed_unit(Sliders.unit[code], sign);
    uint16_t* counts = k.counts[side];
    uint8_t* map = k.maps[side];
    for (Square t = x + d;; t += d) {
        mark(counts, map, t, u);
        if (t == b) break;
    }
    if (has_mobility(code)) {
        // x itself turns from the ray's end into an empty square reached, or back.
        const int32_t before = k.state->mobility[a];
        const int32_t after = before + sign * (1 + between);
        k.state->mobility[a] = static_cast<uint8_t>(after);
        k.state->totals.mobility[side] += mobility_value(code, after) - mobility_value(code, before);
    }
}

// The line through x along Up (one of the four raising steps) and its
// opposite: the sliders at either end of what is now the ray through x gain
// or lose the part beyond x.
template <int32_t Up>
static inline void line_changed(const Marker& k, Square x, int32_t sign, uint64_t occupied) {
    constexpr int32_t line = RAY_STEPS[Up];
    constexpr uint16_t kind = line == 1 || line == 16 ? KIND_ROOK : KIND_BISHOP;
    const Square a = first_piece(Up + 4, x, occupied), b = first_piece(Up, x, occupied);
    const int32_t before_x = static_cast<int32_t>((x - a) / line - 1), beyond_x = static_cast<int32_t>((b - x) / line - 1);
    if (Sliders.lines[k.sq[a]] & kind) patch_ray(k, a, x, line, b, beyond_x, sign);
    if (Sliders.lines[k.sq[b]] & kind) patch_ray(k, b, x, -line, a, before_x, sign);
}

// Square x has just been emptied (sign +1) or occupied (sign -1): every ray
// that reaches x now runs on beyond it, or stops there. `occupied` is the
// occupancy of the squares as they now stand.
static void square_changed(const Marker& k, Square x, int32_t sign, uint64_t occupied) {
    VORPENT_CHECK(occupied == occupancy_of_squares(k.sq));
    // A ray that reaches x marks it, so the counts at x tell which lines can
    // hold one: ranks and files need a rook or queen attack there, diagonals
    // a bishop (counted with the knights) or queen attack.
    constexpr uint16_t ORTHOGONAL = count_field(MAP_ROOK) | count_field(MAP_QUEEN);
    constexpr uint16_t DIAGONAL = count_field(MAP_MINOR) | count_field(MAP_QUEEN);
    const uint16_t attacks = k.counts[WHITE][x] | k.counts[BLACK][x];
    if (attacks & ORTHOGONAL) {
        line_changed<RAY_E>(k, x, sign, occupied);
        line_changed<RAY_N>(k, x, sign, occupied);
    }
    if (attacks & DIAGONAL) {
        line_changed<RAY_NW>(k, x, sign, occupied);
        line_changed<RAY_NE>(k, x, sign, occupied);
    }
}

// ---- Building and deriving ---------------------------------------------------------

static void build_afresh(const Marker& k) {
    AttackCounts& state = *k.state;
    memset(state.counts, 0, sizeof state.counts);
    memset(k.maps[WHITE], 0, 128);
    memset(k.maps[BLACK], 0, 128);
    state.totals = PieceTotals{};
    for (int32_t code = WPAWN; code <= BKING; code++)
        for (Square q = list_first(code); q < LIST_END; q = list_next(q)) add_piece(k, code, q);
}

// A placeholder for a square that is occupied while its piece's attacks are
// out of the counts: it stops rays like any piece but slides along nothing.
// It stands on the board only while the derivation runs.
constexpr uint8_t VACANT_PIECE = 7;

// The derivation for a castling, whose king and rook both move. In Chess960
// either may land where the other stood, or the king stay where it is: a
// square that holds one of them before and after changes no ray. `sq` is
// the board's squares after the move, `occupied` the occupancy before it.
static void derive_castle(const Marker& k, uint8_t* sq, const Castling& c, uint64_t occupied) {
    const int32_t king = sq[c.king_to], rook = sq[c.rook_to];
    const uint64_t before = square_bit(c.king_from) | square_bit(c.rook_from);
    const uint64_t after = square_bit(c.king_to) | square_bit(c.rook_to);

    // The position before the move, the two pieces' attacks taken out.
    sq[c.king_to] = sq[c.rook_to] = EMPTY;
    sq[c.king_from] = static_cast<uint8_t>(king);
    sq[c.rook_from] = static_cast<uint8_t>(rook);
    remove_piece(k, king, c.king_from);
    remove_piece(k, rook, c.rook_from);
    sq[c.king_from] = sq[c.rook_from] = VACANT_PIECE;

    // Squares emptied, then squares filled.
    const Square left[2] = {c.king_from, c.rook_from}, entered[2] = {c.king_to, c.rook_to};
    for (const Square x : left)
        if (!(after & square_bit(x))) {
            sq[x] = EMPTY;
            occupied &= ~square_bit(x);
            square_changed(k, x, 1, occupied);
        }
    for (const Square x : entered)
        if (!(before & square_bit(x))) {
            sq[x] = VACANT_PIECE;
            occupied |= square_bit(x);
            square_changed(k, x, -1, occupied);
        }

    // The pieces on their new squares: the board is as it was.
    sq[c.king_to] = static_cast<uint8_t>(king);
    add_piece(k, king, c.king_to);
    sq[c.rook_to] = static_cast<uint8_t>(rook);
    add_piece(k, rook, c.rook_to);
}

// By line (a direction of board/rays.h modulo 4: ranks, files, the 15 and
// the 17 diagonals): the steps off it of a rook, a bishop and a queen,
// zero-ended like the geometry's. A rook has no steps along the diagonals,
// a bishop none along ranks and files.
constexpr int32_t RookOffLine[2][3] = {{16, -16, 0}, {1, -1, 0}};
constexpr int32_t BishopOffLine[2][3] = {{17, -17, 0}, {15, -15, 0}};
constexpr int32_t QueenOffLine[4][7] = {
    {16, -16, 15, 17, -15, -17, 0}, {1, -1, 15, 17, -15, -17, 0},
    {1, -1, 16, -16, 17, -17, 0},   {1, -1, 16, -16, 15, -15, 0},
};

// The marks of the slider `code` on q along its rays off `line`, as
// slider_attacks makes them; returns the empty squares they reach.
static int32_t off_line_attacks(uint16_t* counts, uint8_t* map, const uint8_t* sq, Square q, int32_t code,
                                int32_t line, int64_t unit) {
    switch ((code & 7) * 4 + line) {
        case BISHOP * 4 + 2: return slider_attacks(counts, map, sq, q, BishopOffLine[0], unit);
        case BISHOP * 4 + 3: return slider_attacks(counts, map, sq, q, BishopOffLine[1], unit);
        case ROOK * 4 + 0: return slider_attacks(counts, map, sq, q, RookOffLine[0], unit);
        case ROOK * 4 + 1: return slider_attacks(counts, map, sq, q, RookOffLine[1], unit);
        case QUEEN * 4 + 0: return slider_attacks(counts, map, sq, q, QueenOffLine[0], unit);
        case QUEEN * 4 + 1: return slider_attacks(counts, map, sq, q, QueenOffLine[1], unit);
        case QUEEN * 4 + 2: return slider_attacks(counts, map, sq, q, QueenOffLine[2], unit);
        default: return slider_attacks(counts, map, sq, q, QueenOffLine[3], unit);
    }
}

// The derivation for a bishop, rook or queen that went from f to t, taking
// `captured` there or nothing (EMPTY). It moved along one of its own lines,
// and its rays along that line end where they ended before: only f and t
// trade places (it attacked t and now attacks f), and a capture opens the
// ray beyond t. So those rays stay in the counts, and only its rays off the
// line are taken out at f and marked again at t: a rook or bishop walks two
// rays of its four, a queen six of eight. The rays along the line add no
// empty square reached but f and those opened beyond t. Every count and
// mobility is checked against a build afresh after each derivation, and
// the tests hold the derivation of every kind of move against the
// reference builder.
static void derive_slider_move(const Marker& k, uint8_t* sq, Square f, Square t, int32_t code, int32_t captured,
                               uint64_t occupied) {
    const int32_t side = code >> 3;
    const int32_t d = delta(f - t).step;  // from f toward t
    const int32_t line = Rays.dir_of_step[d + 17] & 3;
    const int64_t unit = Sliders.unit[code];
    uint16_t* counts = k.counts[side];
    uint8_t* map = k.maps[side];

    // The position before the move; the slider's rays off the line and the
    // captured piece's attacks taken out, placeholders in their place.
    sq[f] = static_cast<uint8_t>(code);
    sq[t] = static_cast<uint8_t>(captured);
    const int32_t off_before = off_line_attacks(counts, map, sq, f, code, line, -unit);
    if (captured != EMPTY) {
        remove_piece(k, captured, t);
        sq[t] = VACANT_PIECE;
    }

    // f empties; t fills unless a piece stood there. The slider itself is
    // off the board meanwhile, so no patch touches its rays.
    sq[f] = EMPTY;
    occupied &= ~square_bit(f);
    square_changed(k, f, 1, occupied);
    if (captured == EMPTY) {
        sq[t] = VACANT_PIECE;
        occupied |= square_bit(t);
        square_changed(k, t, -1, occupied);
    }
    sq[t] = static_cast<uint8_t>(code);

    // Along the line: t for f, and after a capture the ray beyond t.
    mark(counts, map, t, -unit);
    mark(counts, map, f, unit);
    int32_t gained = 0;
    if (captured != EMPTY) {
        gained = 1;  // f, now an empty square on the ray
        Square x = t + d;
        for (; sq[x] == EMPTY; x += d, gained++) mark(counts, map, x, unit);
        mark(counts, map, x, unit);
    }
    const int32_t off_after = off_line_attacks(counts, map, sq, t, code, line, unit);

    PieceTotals& totals = k.state->totals;
    totals.placement[side] += PiecePlacement.v[code][t] - PiecePlacement.v[code][f];
    if (has_mobility(code)) {
        const int32_t before = k.state->mobility[f];
        const int32_t after = before - off_before + off_after + gained;
        k.state->mobility[t] = static_cast<uint8_t>(after);
        totals.mobility[side] += mobility_value(code, after) - mobility_value(code, before);
    }
}

// The counts of ply p from those of ply p - 1 and the move m made there.
// The board's squares are taken back to the position before m square by
// square, and brought forward again one occupancy change at a time. They
// are the board's own, not a copy (which cost 14 instructions a node): the
// derivation leaves them as it found them, which the debug build checks.
static void derive_squares_from_parent(int32_t p, Move m);
static void derive_from_parent(int32_t p, Move m) {
    if constexpr (CHECKS) {
        uint8_t before[128];
        memcpy(before, board.squares, sizeof before);
        derive_squares_from_parent(p, m);
        VORPENT_CHECK(memcmp(before, board.squares, sizeof before) == 0);
    } else {
        derive_squares_from_parent(p, m);
    }
}

static void derive_squares_from_parent(int32_t p, Move m) {
    const int32_t parent = p - 1;
    AttackCounts& state = attack_maps.counts[p];
    const AttackCounts& from_state = attack_maps.counts[parent];
    // The counts of the board's squares, rank by rank; the off-board cells
    // between the ranks keep what they held, like the maps' margins.
    for (int32_t side = 0; side < 2; side++)
        for (Square rank = 0; rank < 128; rank += 16)
            memcpy(state.counts[side] + MAP_MARGIN + rank, from_state.counts[side] + MAP_MARGIN + rank,
                   8 * sizeof(uint16_t));
    copy_bytes<sizeof state.mobility>(state.mobility, from_state.mobility);
    state.totals = from_state.totals;
    copy_bytes<128>(attack_maps.maps[p][WHITE] + MAP_MARGIN, attack_maps.maps[parent][WHITE] + MAP_MARGIN);
    copy_bytes<128>(attack_maps.maps[p][BLACK] + MAP_MARGIN, attack_maps.maps[parent][BLACK] + MAP_MARGIN);
    if (m == 0) return;  // a null move changes no attack

    uint8_t* sq = board.squares;
    const Marker k = marker_of(p);
    uint64_t occupied = stack.plies[parent].saved_occupied;
    if (m & MOVE_CASTLE) {
        derive_castle(k, sq, castling_of(m), occupied);
        return;
    }
    const Square f = move_from(m), t = move_to(m);
    const int32_t us = board.xside;
    const int32_t arrived = sq[t];
    const int32_t left = (m & MOVE_PROMO) ? us * 8 + PAWN : arrived;
    const int32_t captured = (m & MOVE_CAPTURE) ? stack.plies[parent].captured : EMPTY;
    const Square taken = captured_square(m);
    if (Sliders.lines[left]) {
        derive_slider_move(k, sq, f, t, arrived, captured, occupied);
        return;
    }

    // The position before the move, and the attacks of the pieces that left
    // their squares taken out. Its occupancy is the one make saved;
    // placeholders count as occupied.
    // A pawn, knight or king that keeps its type keeps its count, and has
    // no mobility: only its attacks and its placement change, and it is
    // spared the totals of a removal and an addition.
    const bool same_piece = left == arrived;
    sq[f] = static_cast<uint8_t>(left);
    sq[t] = EMPTY;
    if (captured != EMPTY) sq[taken] = static_cast<uint8_t>(captured);
    if (same_piece)
        piece_attacks(k, left, f, -1);
    else
        remove_piece(k, left, f);
    if (captured != EMPTY) remove_piece(k, captured, taken);
    sq[f] = VACANT_PIECE;
    if (captured != EMPTY) sq[taken] = VACANT_PIECE;

    // Squares emptied, then squares filled.
    sq[f] = EMPTY;
    occupied &= ~square_bit(f);
    square_changed(k, f, 1, occupied);
    if (m & MOVE_EP) {
        sq[taken] = EMPTY;
        occupied &= ~square_bit(taken);
        square_changed(k, taken, 1, occupied);
    }
    if (sq[t] == EMPTY) {
        sq[t] = VACANT_PIECE;
        occupied |= square_bit(t);
        square_changed(k, t, -1, occupied);
    }

    // The piece on its new square: the board is as it was.
    sq[t] = static_cast<uint8_t>(arrived);
    if (same_piece) {
        piece_attacks(k, arrived, t, 1);
        k.state->totals.placement[us] += PiecePlacement.v[arrived][t] - PiecePlacement.v[arrived][f];
    } else {
        add_piece(k, arrived, t);
    }
}

// Whether ply p - 1 holds the counts of the position before the move that
// led to this one, and which move that was (0 for a null move).
static bool parent_at_hand(int32_t p, Move& m) {
    const AttackCounts& parent = attack_maps.counts[p - 1];
    if (!parent.valid || !(parent.key == stack.plies[p - 1].saved_key)) return false;
    // Make and the null move write the history entry and the saved key
    // together (board/make_move.cpp says so where they write them); an entry
    // that does not lead to this board is someone else's. Entry 0 is written
    // by no move: a position just set up has no parent, even above console
    // moves whose records are still on the ply stack.
    const HistoryEntry& h = board.history[board.ply];
    if (board.ply == 0 || !(h.key == board.key)) return false;
    m = h.move;
    return true;
}

const PieceTotals& update_attack_maps() {
    const int32_t p = stack.ply;
    attack_maps.newest_ply = p;
    AttackCounts& state = attack_maps.counts[p];
    Move m = 0;
    if (p > 0 && parent_at_hand(p, m))
        derive_from_parent(p, m);
    else
        build_afresh(marker_of(p));
    state.key = board.key;
    state.valid = true;
    VORPENT_CHECK(attack_counts_are_ok());
    return state.totals;
}

// By map kind: its field in the attack counts, and its piece types as bits
// 1 << type.
struct KindFieldTable {
    uint16_t field[MAP_KINDS];
    uint32_t types[MAP_KINDS];
};
constexpr KindFieldTable make_kind_fields() {
    KindFieldTable t{};
    for (int32_t k = 0; k < MAP_KINDS; k++) t.field[k] = count_field(k);
    for (int32_t type = PAWN; type <= KING; type++) t.types[map_kind_of(type)] |= 1u << type;
    return t;
}
constexpr KindFieldTable KindFields = make_kind_fields();

// The squares of two ranks side by side, a byte each, and the counts of
// one rank, eight squares at once.
using TwoRanks = uint8_t __attribute__((vector_size(16)));
using RankWords = uint64_t __attribute__((vector_size(16)));
using RankCounts = uint16_t __attribute__((vector_size(16)));

uint32_t capturing_types(int32_t side) {
    // The counts of every square that holds an enemy piece, or-ed together,
    // two ranks at once: no list walk whose end a branch predictor must
    // guess. The pieces are told apart as bytes, sixteen squares to an
    // instruction, and only the mask is widened to the counts' lanes (each
    // byte twice): a widening of the squares themselves took half again
    // as many instructions.
    const uint16_t* counts = attack_maps.counts[stack.ply].counts[side] + MAP_MARGIN;
    // A piece's colour is bit 3 of its code, and the bits above it are
    // clear; an empty square (16) matches neither colour.
    const uint8_t enemy = static_cast<uint8_t>((side ^ 1) * 8);
    RankCounts hits = {};
    for (Square rank = 0; rank < 128; rank += 32) {
        const RankWords words = {load_bytes(board.squares + rank), load_bytes(board.squares + rank + 16)};
        const TwoRanks pieces = reinterpret_cast<TwoRanks>(words);
        RankCounts low_counts, high_counts;
        memcpy(&low_counts, counts + rank, sizeof low_counts);
        memcpy(&high_counts, counts + rank + 16, sizeof high_counts);
        const TwoRanks enemies = reinterpret_cast<TwoRanks>((pieces & 0xf8) == enemy);
        const TwoRanks low = __builtin_shufflevector(enemies, enemies, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7);
        const TwoRanks high =
            __builtin_shufflevector(enemies, enemies, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14, 15, 15);
        hits |= (low_counts & reinterpret_cast<RankCounts>(low)) | (high_counts & reinterpret_cast<RankCounts>(high));
    }
    // The eight lanes folded into one as two words, then halves of a word:
    // a loop over the lanes by index compiles to WebAssembly as the vectors
    // stored to memory and reread lane by lane on every turn.
    const RankWords words = reinterpret_cast<RankWords>(hits);
    uint64_t folded = words[0] | words[1];
    folded |= folded >> 32;
    folded |= folded >> 16;
    const uint16_t attacks = static_cast<uint16_t>(folded);
    uint32_t types = 0;
#pragma GCC unroll 5
    for (int32_t k = 0; k < MAP_KINDS; k++)
        if (attacks & KindFields.field[k]) types |= KindFields.types[k];
    return types;
}

PieceTotals build_reference_maps() {
    const int32_t p = stack.ply;
    attack_maps.newest_ply = p;
    attack_maps.counts[p].valid = false;
    return mark_reference_maps(map_for_writing(p, WHITE), map_for_writing(p, BLACK));
}

void set_attack_counts_valid(bool valid) { attack_maps.counts[stack.ply].valid = valid; }

void forget_attack_parents() {
    for (AttackCounts& state : attack_maps.counts) state.valid = false;
}

bool attack_counts_are_ok() {
    AttackCounts fresh{};
    uint8_t fresh_maps[2][MAP_CELLS]{};
    build_afresh(marker_of(fresh, fresh_maps[WHITE], fresh_maps[BLACK]));
    const int32_t p = stack.ply;
    const AttackCounts& state = attack_maps.counts[p];
    if (!(state.totals == fresh.totals)) return false;
    for (int32_t side = 0; side < 2; side++)
        for (Square q = 0; q < 128; q++) {
            if (!on_board(q)) continue;
            if (state.counts[side][MAP_MARGIN + q] != fresh.counts[side][MAP_MARGIN + q]) return false;
            if (attack_maps.maps[p][side][MAP_MARGIN + q] != fresh_maps[side][MAP_MARGIN + q]) return false;
        }
    for (Square q = 0; q < 128; q++)
        if (on_board(q) && has_mobility(board.squares[q]) && state.mobility[q] != fresh.mobility[q]) return false;
    return true;
}

}  // namespace vorpent
