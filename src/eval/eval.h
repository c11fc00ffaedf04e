// Evaluation: the driver with the game-phase blend and the per-ply attack
// maps, the pawn, piece, king-safety and development passes, and the exchange
// table with the capture values built on it.
#pragma once
#include <cstdint>

#include "board/board.h"
#include "board/ply_stack.h"

namespace vorpent {

// ---- Constants ------------------------------------------------------------

// AttackMap byte: attack count in bits 0..2, one flag per attacker kind.
constexpr uint8_t ATK_COUNT = 0x07;
constexpr uint8_t ATK_PAWN = 0x08;
constexpr uint8_t ATK_MINOR = 0x10;
constexpr uint8_t ATK_ROOK = 0x20;
constexpr uint8_t ATK_QUEEN = 0x40;
constexpr uint8_t ATK_KING = 0x80;

constexpr int32_t MATERIAL_ENDGAME = 2730;
constexpr int32_t MATERIAL_FULL = 8460;

// Each map covers the indexes -64..191 so that marks that fall off the board
// (down to -33 and up to 152) land in slack cells nobody reads for meaning.
constexpr int32_t MAP_MARGIN = 64;
constexpr int32_t MAP_CELLS = 256;
constexpr int32_t MAP_PLIES = MAX_PLY;

constexpr int32_t PieceUnits[16] = {0, 1, 3, 3, 5, 10, 100, 0, 0, 1, 3, 3, 5, 10, 100, 0};

// ---- Records and state ------------------------------------------------------

// Per-call working state of the passes.
extern int32_t mg_score[2];
extern int32_t eg_score[2];
extern int16_t file_pawns[2][10];
extern int16_t rear_pawn_rank[2][10];

// current_maps[side] points at square 0 of that side's map of the current ply.
extern uint8_t* current_maps[2];

extern int8_t ExchangeTable[7][65536];  // [target type 1..6][(hi << 8) | lo]

// What the pawn pass derives from the pawns alone: the same pawns always give
// the same entry, so it is cached under the pawn key. What also depends on
// the kings, the pieces or the material (the choice of the shape table, the
// passed pawns' bonus) is applied afresh at every evaluation.
enum { SHAPE_CENTRAL, SHAPE_KINGSIDE, SHAPE_QUEENSIDE, SHAPE_COUNT };
struct PawnEntry {
    HashKey key;
    int32_t mg[2][SHAPE_COUNT];  // middle-game points with each shape table
    int32_t eg[2];
    int16_t files[2][10];        // file_pawns
    int16_t rear[2][10];         // rear_pawn_rank
    int32_t count[2];
    uint64_t passed[2];          // passed pawns, bit rank * 8 + file
    bool operator==(const PawnEntry&) const = default;
};

// The score cache: evaluate's result for the board if cached_score finds it
// (it builds no maps then), and cache_score to keep the result of evaluate.
bool cached_score(int32_t& score);
void cache_score(int32_t score);

// Probes of the pawn cache and how many found their entry.
extern uint32_t pawn_cache_probes;
extern uint32_t pawn_cache_hits;

// ---- Square tables ------------------------------------------------------------

// A piece-square table for both colours, indexed by 0x88 square. It is written
// from White's side, rank 8 first; Black reads the vertical mirror.
struct SquareTable {
    int8_t v[2][128];
};
constexpr SquareTable make_square_table(const int8_t (&rows)[64]) {
    SquareTable t{};
    for (int32_t rank = 0; rank < 8; rank++)
        for (int32_t file = 0; file < 8; file++) {
            t.v[WHITE][rank * 16 + file] = rows[(7 - rank) * 8 + file];
            t.v[BLACK][rank * 16 + file] = rows[rank * 8 + file];
        }
    return t;
}

// ---- Exchange helpers -------------------------------------------------------

// AttackMap flag of each piece type.
constexpr uint8_t AttackFlag[8] = {0, ATK_PAWN, ATK_MINOR, ATK_MINOR, ATK_ROOK, ATK_QUEEN, ATK_KING, 0};

struct AttackByteTables {
    uint8_t lowest_units[256];    // units of the cheapest attacker kind present
    uint8_t without_lowest[256];  // the byte once that attacker has been used
};
constexpr AttackByteTables make_attack_byte_tables() {
    constexpr uint8_t kinds[5] = {ATK_PAWN, ATK_MINOR, ATK_ROOK, ATK_QUEEN, ATK_KING};
    constexpr uint8_t units[5] = {1, 3, 5, 10, 100};
    AttackByteTables t{};
    for (int32_t b = 0; b < 256; b++) {
        int32_t low = -1, others = 0;
        for (int32_t k = 0; k < 5; k++) {
            if (!(b & kinds[k])) continue;
            if (low < 0) low = k;
            else others++;
        }
        t.lowest_units[b] = low < 0 ? 10 : units[low];
        const int32_t count = b & ATK_COUNT;
        if (count == 0) continue;
        int32_t rest = b - 1;
        // Drop the kind once no further attacker of it can remain.
        if (low >= 0 && count - 1 <= others) rest -= kinds[low];
        t.without_lowest[b] = static_cast<uint8_t>(b == 0xff ? 0 : rest);
    }
    return t;
}
inline constexpr AttackByteTables AttackByteData = make_attack_byte_tables();
inline constexpr const uint8_t* LowestAttackerUnits = AttackByteData.lowest_units;
inline constexpr const uint8_t* WithoutLowestAttacker = AttackByteData.without_lowest;

// ---- Attack counts ------------------------------------------------------------

// The evaluation keeps, besides each map byte, the number of attacks of each
// kind on the square, packed in 14 bits. Marking is (byte | F) + 1 with the
// kinds always in the order pawns, knights and bishops, rooks, queens, king,
// so the byte is a function of these counts alone, overflow of the 3-bit
// count included; but the counts, unlike the byte, can also be taken back.
constexpr uint16_t COUNT_PAWN = 1 << 0;    // 2 bits: at most 2 pawns attack a square
constexpr uint16_t COUNT_MINOR = 1 << 2;   // 4 bits: at most 8 knights and 4 bishops
constexpr uint16_t COUNT_ROOK = 1 << 6;    // 3 bits: one rook per direction
constexpr uint16_t COUNT_QUEEN = 1 << 9;   // 4 bits: one queen per direction
constexpr uint16_t COUNT_KING = 1 << 13;   // 1 bit
constexpr uint16_t COUNT_MASK = (1 << 14) - 1;

struct MapByteTable {
    uint8_t v[1 << 14];
};
constexpr MapByteTable make_map_byte_table() {
    // The last mark on a square is one of its highest kind present, so the
    // byte of a set of counts is that mark applied to the byte of the set
    // with one attack of that kind fewer, which has a smaller index.
    constexpr uint16_t units[5] = {COUNT_KING, COUNT_QUEEN, COUNT_ROOK, COUNT_MINOR, COUNT_PAWN};
    constexpr uint16_t fields[5] = {1 << 13, 15 << 9, 7 << 6, 15 << 2, 3};
    constexpr uint8_t flags[5] = {ATK_KING, ATK_QUEEN, ATK_ROOK, ATK_MINOR, ATK_PAWN};
    MapByteTable t{};
    for (int32_t c = 1; c < (1 << 14); c++)
        for (int32_t k = 0; k < 5; k++)
            if (c & fields[k]) {
                t.v[c] = static_cast<uint8_t>((t.v[c - units[k]] | flags[k]) + 1);
                break;
            }
    return t;
}
// The map byte of a set of attack counts.
inline constexpr MapByteTable MapByteOf = make_map_byte_table();

// By the number of empty squares reached (at most 13 for a bishop, 14 for a rook).
constexpr int32_t BishopMobility[16] = {-15, -5, 0, 5, 10, 15, 20, 24, 28, 32, 36, 38, 40, 42, 44, 46};
constexpr int32_t RookMobility[16] = {-15, -5, -2, 0, 3, 6, 9, 12, 15, 18, 20, 22, 24, 25, 26, 27};

// What the piece pass sums over a side's knights, bishops, rooks and queens
// independently of the pawns: kept alongside the attack counts of each ply.
struct PieceTotals {
    int32_t mobility[2];   // BishopMobility and RookMobility of each bishop and rook
    int32_t placement[2];  // material and square-table value of each piece
    int32_t count[2][8];   // pieces by type
    bool operator==(const PieceTotals&) const = default;
};

// Material and square-table value of a knight, bishop, rook or queen by code
// and square; 0 for a pawn or king, whose pass counts them otherwise.
struct PlacementTable {
    int16_t v[16][128];
};
extern const PlacementTable PiecePlacement;

// ---- Evaluation trace ---------------------------------------------------------

// The passes in evaluation order: pawns, pieces, king safety, development.
constexpr int32_t EVAL_PASSES = 4;

// One evaluation broken down: what each pass added to the accumulators of
// each side, and how evaluate turns their totals into its score.
struct EvalTrace {
    int32_t mg[EVAL_PASSES][2];  // [pass][side]
    int32_t eg[EVAL_PASSES][2];
    int32_t mg_total[2];
    int32_t eg_total[2];
    int32_t material;  // the ply record's phase measure
    int32_t phase;     // middle-game weight of the blend, out of MATERIAL_FULL - MATERIAL_ENDGAME
    int32_t blended;   // White's view
    bool drawn;        // insufficient material: the score is 0
    int32_t score;     // the side to move's view, what evaluate returns
};

// ---- Prototypes -------------------------------------------------------------

int32_t evaluate();
// What evaluate does before its passes: this ply's maps made current, the
// scores zeroed. The passes then run in order: pawns, pieces, king safety,
// development; the pawn pass writes the maps, the file arrays and the pawn
// counts whole, the piece pass the other counts.
void reset_evaluation();
// The blend of the passes' totals by the game phase (White's view), and the
// draw by insufficient material; shared by evaluate and the trace.
int32_t blended_score();
bool insufficient_material();
EvalTrace trace_evaluation();
void select_maps(int32_t ply);  // makes the maps of that ply current
void eval_pawns();
void build_pawn_entry(PawnEntry& e);  // from the board's pawns, key included
const PawnEntry& probe_pawn_cache();  // the entry of the board's pawns
int32_t passed_pawn_bonus(int32_t side, Square s);
void eval_pieces();
// The piece pass without the maps: what evaluate runs once this ply's maps
// and the piece totals are known from its attack counts.
void score_pieces(const PieceTotals& totals);
// The pawn pass without the marks: the cached terms, the file arrays and
// the pawn counts.
void score_pawns();

// This ply's maps and attack counts, derived from the parent ply's when
// those are at hand and built afresh otherwise, with the piece totals.
const PieceTotals& update_attack_maps();
// Bits 1 << type of the piece types of `side` that attack an enemy piece in
// this ply's position, read from its attack counts (knights and bishops
// count together): the types that have a capture.
uint32_t capturing_types(int32_t side);
// The attack counts and mobility of this ply agree with a build afresh.
bool attack_counts_are_ok();
// Whether this ply's maps may serve its children: not once the passes have
// been run by hand, which may leave them half written.
void set_attack_counts_valid(bool valid);
void eval_king_safety();
void eval_development();

void init_exchange_table();
int32_t exchange_reply(int32_t a, int32_t b, int32_t v);
int32_t capture_value(Move m);
int32_t hanging_value(int32_t side);

// Marking one attack of kind F on a square: (byte | F) + 1, in 8 bits.
inline void mark_attack(uint8_t* map, int32_t s, uint8_t flag) {
    map[s] = static_cast<uint8_t>((map[s] | flag) + 1);
}

}  // namespace vorpent
