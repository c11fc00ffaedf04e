// The attack maps: for every search ply and side, a byte per square telling
// how many attacks that side has on it and of which kinds, with the attack
// counts behind the bytes. This module is their one owner: the per-ply
// stores, the encoding of bytes and counts, the derivation of a node's maps
// from its parent's, and the reference builder that the derivation is
// compared with. Everything else reads the maps through maps_at.
#pragma once
#include <cstdint>

#include "board/board.h"
#include "board/debug_checks.h"
#include "board/ply_stack.h"
#include "eval/piece_values.h"
#include "movegen/movegen.h"

namespace vorpent {

// ---- Attacker kinds ---------------------------------------------------------------

// The maps tell five kinds of attacker apart, cheapest first: the geometry's
// kinds (movegen.h's KIND_ bits) with both colours' pawns as one (each side
// has its own map) and knights and bishops as one (both are worth 3 units).
enum MapKind : int32_t { MAP_PAWN, MAP_MINOR, MAP_ROOK, MAP_QUEEN, MAP_KING, MAP_KINDS };

struct MapKindInfo {
    uint16_t members;    // the KIND_ bits of its pieces
    int32_t units;       // exchange units of an attacker of the kind
    int32_t count_bits;  // width of its field in the attack counts
};
// The widths hold the most attacks of a kind one square can take.
constexpr MapKindInfo MapKinds[MAP_KINDS] = {
    {KIND_WPAWN | KIND_BPAWN, 1, 2},    // two pawns
    {KIND_KNIGHT | KIND_BISHOP, 3, 4},  // eight knights and four bishops
    {KIND_ROOK, 5, 3},                  // one rook a direction
    {KIND_QUEEN, 10, 4},                // one queen a direction
    {KIND_KING, 100, 1},
};

// The kind of a piece type; MAP_KINDS for none.
constexpr int32_t map_kind_of(int32_t type) {
    for (int32_t k = 0; k < MAP_KINDS; k++)
        if (MapKinds[k].members & PieceKindBit[type & 7]) return k;
    return MAP_KINDS;
}

// ---- The map byte -------------------------------------------------------------------

// The attack count in bits 0..2, then a flag per kind, cheapest lowest.
constexpr uint8_t ATK_COUNT = 0x07;
constexpr uint8_t atk_flag(int32_t kind) { return static_cast<uint8_t>(0x08 << kind); }
constexpr uint8_t ATK_PAWN = atk_flag(MAP_PAWN);
constexpr uint8_t ATK_MINOR = atk_flag(MAP_MINOR);
constexpr uint8_t ATK_ROOK = atk_flag(MAP_ROOK);
constexpr uint8_t ATK_QUEEN = atk_flag(MAP_QUEEN);
constexpr uint8_t ATK_KING = atk_flag(MAP_KING);
static_assert(ATK_PAWN == 0x08 && ATK_KING == 0x80, "the flags fill the byte above the count");

// The flag of each piece type (none for 0 and 7).
struct TypeFlagTable {
    uint8_t v[8];
};
constexpr TypeFlagTable make_type_flags() {
    TypeFlagTable t{};
    for (int32_t type = PAWN; type <= KING; type++) t.v[type] = atk_flag(map_kind_of(type));
    return t;
}
inline constexpr TypeFlagTable AttackFlagData = make_type_flags();
inline constexpr const uint8_t* AttackFlag = AttackFlagData.v;

// Marking one attack of kind F on a square: (byte | F) + 1, in 8 bits.
inline void mark_attack(uint8_t* map, Square s, uint8_t flag) {
    map[s] = static_cast<uint8_t>((map[s] | flag) + 1);
}

// What the exchange reads from a byte: the cheapest attacker kind present and
// the byte once that attacker has been used.
struct AttackByteTables {
    uint8_t lowest_units[256];    // units of the cheapest attacker kind present
    uint8_t without_lowest[256];  // the byte once that attacker has been used
};
constexpr AttackByteTables make_attack_byte_tables() {
    AttackByteTables t{};
    for (int32_t b = 0; b < 256; b++) {
        int32_t low = -1, others = 0;
        for (int32_t k = 0; k < MAP_KINDS; k++) {
            if (!(b & atk_flag(k))) continue;
            if (low < 0) low = k;
            else others++;
        }
        t.lowest_units[b] = static_cast<uint8_t>(low < 0 ? 10 : MapKinds[low].units);
        const int32_t count = b & ATK_COUNT;
        if (count == 0) continue;
        int32_t rest = b - 1;
        // Drop the kind once no further attacker of it can remain.
        if (low >= 0 && count - 1 <= others) rest -= atk_flag(low);
        t.without_lowest[b] = static_cast<uint8_t>(b == 0xff ? 0 : rest);
    }
    return t;
}
inline constexpr AttackByteTables AttackByteData = make_attack_byte_tables();
inline constexpr const uint8_t* LowestAttackerUnits = AttackByteData.lowest_units;
inline constexpr const uint8_t* WithoutLowestAttacker = AttackByteData.without_lowest;

// ---- The attack counts ----------------------------------------------------------------

// Besides each byte the module keeps the number of attacks of each kind on
// the square, a field per kind, cheapest lowest, 14 bits in all. Marking is
// (byte | F) + 1 with the kinds always in the order pawns, knights and
// bishops, rooks, queens, king, so the byte is a function of these counts
// alone, overflow of the 3-bit count included; but the counts, unlike the
// byte, can also be taken back.
constexpr int32_t count_shift(int32_t kind) {
    int32_t shift = 0;
    for (int32_t k = 0; k < kind; k++) shift += MapKinds[k].count_bits;
    return shift;
}
// One attack of a kind, and every attack of it.
constexpr uint16_t count_unit(int32_t kind) { return static_cast<uint16_t>(1 << count_shift(kind)); }
constexpr uint16_t count_field(int32_t kind) {
    return static_cast<uint16_t>(((1 << MapKinds[kind].count_bits) - 1) << count_shift(kind));
}
constexpr uint16_t COUNT_PAWN = count_unit(MAP_PAWN);
constexpr uint16_t COUNT_MINOR = count_unit(MAP_MINOR);
constexpr uint16_t COUNT_ROOK = count_unit(MAP_ROOK);
constexpr uint16_t COUNT_QUEEN = count_unit(MAP_QUEEN);
constexpr uint16_t COUNT_KING = count_unit(MAP_KING);
constexpr uint16_t COUNT_MASK = static_cast<uint16_t>((1 << count_shift(MAP_KINDS)) - 1);
static_assert(COUNT_MASK == (1 << 14) - 1, "the byte table is indexed by 14 bits");

// The byte table is indexed by the sum a mark forms, a 16-bit count plus or
// minus one unit, before it is cut to 16 bits: a mark then needs neither a
// mask nor a widening of the cut count, one instruction fewer for each of
// the some 24 marks of a node's maps. Entries beyond the 14 bits of the
// fields repeat those of the bits within, which only the cells off the
// board, which nobody reads, ever reach; the tests check the repetition.
constexpr int32_t MAP_BYTE_BELOW = COUNT_KING;                   // the sum of 0 less the largest unit
constexpr int32_t MAP_BYTE_SUMS = MAP_BYTE_BELOW + (1 << 16) + COUNT_KING;  // up to 0xffff plus it
struct MapByteTable {
    uint8_t v[MAP_BYTE_SUMS];
    // The byte of a sum of a count and a unit, or of a count alone.
    constexpr uint8_t operator[](int64_t sum) const { return v[sum + MAP_BYTE_BELOW]; }
};
constexpr MapByteTable make_map_byte_table() {
    // The last mark on a square is one of its highest kind present, so the
    // byte of a set of counts is that mark applied to the byte of the set
    // with one attack of that kind fewer, which has a smaller index.
    uint8_t fields[COUNT_MASK + 1] = {};
    for (int32_t c = 1; c <= COUNT_MASK; c++)
        for (int32_t k = MAP_KINDS - 1; k >= 0; k--)
            if (c & count_field(k)) {
                fields[c] = static_cast<uint8_t>((fields[c - count_unit(k)] | atk_flag(k)) + 1);
                break;
            }
    MapByteTable t{};
    for (int32_t i = 0; i < MAP_BYTE_SUMS; i++) t.v[i] = fields[(i - MAP_BYTE_BELOW) & COUNT_MASK];
    return t;
}
// The map byte of a set of attack counts: MapByteOf[counts].
inline constexpr MapByteTable MapByteOf = make_map_byte_table();

// ---- The stores -------------------------------------------------------------------------

// Each map covers the indexes -64..191 so that marks that fall off the board
// (down to -33 and up to 152) land in slack cells nobody reads for meaning.
constexpr int32_t MAP_MARGIN = 64;
constexpr int32_t MAP_CELLS = 256;
constexpr int32_t MAP_PLIES = MAX_PLY;

// What the piece pass sums over a side's knights, bishops, rooks and queens
// independently of the pawns: kept alongside the attack counts of each ply.
struct PieceTotals {
    int32_t mobility[2];   // BishopMobility and RookMobility of each bishop and rook
    int32_t placement[2];  // material and square-table value of each piece
    uint8_t count[2][8];   // pieces by type: bytes, as a child copies the totals at every node
    bool operator==(const PieceTotals&) const = default;
};

// What stands behind the maps of one ply. Cells off the board take marks like
// the maps' margins and mean nothing: a child copies and a check compares the
// counts and bytes of the 64 squares only.
struct AttackCounts {
    uint16_t counts[2][MAP_CELLS];  // attacks by kind, packed as the COUNT_ units say
    uint8_t mobility[128];          // empty squares reached by the bishop or rook standing there
    PieceTotals totals;
    HashKey key;                    // the position they belong to
    bool valid;
};

// The attack maps of one search thread (search/search_thread.h):
// one pair of maps per search ply, so that a node's maps survive its
// children, with the counts behind them. Written by this module alone (and
// by tests through map_for_writing); read through maps_at.
struct AttackMaps {
    uint8_t maps[MAP_PLIES][2][MAP_CELLS];
    AttackCounts counts[MAP_PLIES];
    int32_t newest_ply;  // the ply of the maps built last, for newest_maps
};
constinit extern PER_THREAD AttackMaps attack_maps;

// The two maps of one ply; maps[side][square], square 0 first: White's map
// from its square 0, and Black's a map's size further on.
struct PlyMaps {
    const uint8_t* white;
    const uint8_t* operator[](int32_t side) const { return white + side * MAP_CELLS; }
};
// Valid from the evaluation at that ply until the next one there.
inline PlyMaps maps_at(int32_t ply) { return {&attack_maps.maps[ply][WHITE][MAP_MARGIN]}; }

// The side to move is in check: the other side's byte at its king is not
// zero. With the kings never side by side no byte that counts an attack
// wraps round to zero. Asked after this ply's evaluation.
inline bool node_in_check(int32_t ply) {
    const bool checked = maps_at(ply)[board.xside][king_square(board.side)] != 0;
    VORPENT_CHECK(checked == (in_check(board.side) != 0));
    return checked;
}

// The maps built last, whatever position they belong to: the console's
// "evasions" runs without an evaluation and reads these.
PlyMaps newest_maps();

// For the tests, which write maps by hand.
inline uint8_t* map_for_writing(int32_t ply, int32_t side) { return attack_maps.maps[ply][side] + MAP_MARGIN; }

// Every ply's maps and counts cleared, as at start-up; ply 0's the newest.
void reset_attack_maps();
// A board set up afresh: no ply's counts may serve as a parent any more, so
// the next evaluation at every ply builds its maps afresh. The parent test
// alone would trust a key and a ply record that the set-up did not write.
void forget_attack_parents();

// ---- Building -------------------------------------------------------------------------------

// This ply's maps and attack counts, derived from the parent ply's when
// those are at hand and built afresh otherwise, with the piece totals.
const PieceTotals& update_attack_maps();

// The reference builder, the oracle the checks build and the tests hold the
// maps against: this ply's two maps cleared and marked byte by byte as the
// maps are defined, each side's pawns, knights, bishops, rooks, queens and
// king in turn, with the piece totals counted from the lists. The trace runs
// on it. Its maps have no counts behind them, so no child derives from them.
PieceTotals build_reference_maps();
// Its marking, into any pair of maps (square 0 of each; cells 0..127 are
// cleared first) from the board as it stands.
PieceTotals mark_reference_maps(uint8_t* white_map, uint8_t* black_map);

// Bits 1 << type of the piece types of `side` that attack an enemy piece in
// this ply's position, read from its attack counts (knights and bishops
// count together): the types that have a capture.
uint32_t capturing_types(int32_t side);

// The attack counts and mobility of this ply agree with a build afresh.
bool attack_counts_are_ok();
// Whether this ply's maps may serve its children: not once they have been
// written otherwise than from its attack counts.
void set_attack_counts_valid(bool valid);

}  // namespace vorpent
