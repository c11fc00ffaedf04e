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
    uint8_t marks[2][128];       // the pawn attacks, in the attack-map format
    bool operator==(const PawnEntry&) const = default;
};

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

// ---- Prototypes -------------------------------------------------------------

int32_t evaluate();
// What evaluate does before its passes: this ply's maps made current, the
// scores zeroed. The passes then run in order: pawns, pieces, king safety,
// development; the pawn pass writes the maps, the file arrays and the pawn
// counts whole, the piece pass the other counts.
void reset_evaluation();
void select_maps(int32_t ply);  // makes the maps of that ply current
void eval_pawns();
void build_pawn_entry(PawnEntry& e);  // from the board's pawns, key included
const PawnEntry& probe_pawn_cache();  // the entry of the board's pawns
int32_t passed_pawn_bonus(int32_t side, Square s);
void eval_pieces();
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
