// Evaluation: the driver with the game-phase blend, the pawn, piece,
// king-safety and development passes, and the exchange table with the
// capture values built on it. The passes read the attack maps, which
// eval/attack_maps.h owns.
#pragma once
#include <cstdint>

#include "board/board.h"
#include "board/ply_stack.h"
#include "eval/attack_maps.h"

namespace vorpent {

// ---- Constants ------------------------------------------------------------

constexpr int32_t MATERIAL_ENDGAME = 2730;
constexpr int32_t MATERIAL_FULL = 8460;

// Exchange units by piece code: those of the piece's attacker kind.
struct PieceUnitTable {
    int32_t v[16];
};
constexpr PieceUnitTable make_piece_units() {
    PieceUnitTable t{};
    for (int32_t code = 0; code < 16; code++)
        if (map_kind_of(code) < MAP_KINDS) t.v[code] = MapKinds[map_kind_of(code)].units;
    return t;
}
inline constexpr PieceUnitTable PieceUnitData = make_piece_units();
inline constexpr const int32_t* PieceUnits = PieceUnitData.v;

// ---- Records and state ------------------------------------------------------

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
    int16_t files[2][10];        // EvalState::file_pawns
    int16_t rear[2][10];         // EvalState::rear_pawn_rank
    int32_t count[2];
    uint64_t passed[2];          // passed pawns, bit rank * 8 + file
    bool operator==(const PawnEntry&) const = default;
};

// 4096 entries of 144 bytes: the structures of a long search fit, and the
// table stays small enough for the processor's second-level cache.
constexpr uint32_t PAWN_CACHE_ENTRIES = 4096;
static_assert((PAWN_CACHE_ENTRIES & (PAWN_CACHE_ENTRIES - 1)) == 0, "the slot is a mask of the key");

// 16,384 slots of 12 bytes (192 KB): more slots save more evaluations but
// stop paying in time once the table outgrows the second-level cache.
constexpr uint32_t SCORE_CACHE_ENTRIES = 16384;
static_assert((SCORE_CACHE_ENTRIES & (SCORE_CACHE_ENTRIES - 1)) == 0, "the slot is a mask of the key");
struct ScoreEntry {
    HashKey key;
    int32_t score;
};

// The evaluation of one search thread (search/search_thread.h): the
// evaluation under way, and the caches. The caches are fixed tables, nothing
// is allocated; a slot never written has the key zero, which no pawn key
// equals (the pawn key starts from a non-zero seed), and a position whose
// key is zero would find a false score one time in 2^64. The score cache is
// overwritten without regard to age.
struct EvalState {
    // What the passes add up, and the pawn files the pawn pass leaves for
    // the others.
    int32_t mg_score[2];
    int32_t eg_score[2];
    int16_t file_pawns[2][10];
    int16_t rear_pawn_rank[2][10];
    PawnEntry pawn_cache[PAWN_CACHE_ENTRIES];
    uint32_t pawn_cache_probes;  // probes of the pawn cache
    uint32_t pawn_cache_hits;    // and how many found their entry
    ScoreEntry score_cache[SCORE_CACHE_ENTRIES];
    uint32_t passes_checked;     // evaluations a debug build counted, to check one in CHECK_PASSES_EVERY
};
constinit extern PER_THREAD EvalState eval;

// The score cache: evaluate's result for the board if cached_score finds it
// (it builds no maps then), and cache_score to keep the result of evaluate.
bool cached_score(int32_t& score);
void cache_score(int32_t score);

// ---- Evaluation trace ---------------------------------------------------------

// The passes, named in evaluation order (run_passes below runs them).
constexpr int32_t EVAL_PASSES = 4;
constexpr const char* EvalPassNames[EVAL_PASSES] = {"pawns", "pieces", "king safety", "development"};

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
// Sets up a position from a FEN (read_fen's result, the board consistent
// either way). Every set-up goes through here: no ply's maps serve as a
// parent after it, since the parent test would trust ply records and a key
// that the set-up did not write. The score and pawn caches stay: like the
// transposition table they hold what a position's own key determines, and
// a key always describes its board.
int32_t set_up_position(const char* fen);
// What evaluate does before its passes: the scores zeroed. This ply's maps
// are built next (update_attack_maps, or build_reference_maps for the trace
// and the checks), then run_passes.
void reset_evaluation();
// The blend of the passes' totals by the game phase (White's view), and the
// draw by insufficient material.
int32_t blended_score();
bool insufficient_material();
// What evaluate returns for a blend: 0 when neither side has the material
// to win, and from the side to move's view. Shared by evaluate and the trace.
int32_t side_to_move_score(int32_t blended);
EvalTrace trace_evaluation();

// The pawn pass: the cached terms, the file arrays and the pawn counts.
void score_pawns();
void build_pawn_entry(PawnEntry& e);  // from the board's pawns, key included
const PawnEntry& probe_pawn_cache();  // the entry of the board's pawns
int32_t passed_pawn_bonus(int32_t side, Square s);
// The piece pass, once this ply's maps and the piece totals are known.
void score_pieces(const PieceTotals& totals);
void eval_king_safety();
void eval_development();

// The passes in evaluation order, the one place that order is written down:
// the pawns leave the pawn files and counts that the later passes read, and
// the pieces their counts. after_pass(p) runs after pass p, for the trace to
// read what each one added; evaluate passes nothing.
template <class AfterPass>
inline void run_passes(const PieceTotals& totals, AfterPass after_pass) {
    score_pawns();
    after_pass(0);
    score_pieces(totals);
    after_pass(1);
    eval_king_safety();
    after_pass(2);
    eval_development();
    after_pass(3);
}
inline void run_passes(const PieceTotals& totals) {
    run_passes(totals, [](int32_t) {});
}

void init_exchange_table();
int32_t exchange_reply(int32_t a, int32_t b, int32_t v);
int32_t capture_value(Move m);
int32_t hanging_value(int32_t side);

}  // namespace vorpent
