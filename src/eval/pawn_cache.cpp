// The pawn cache: entries of the pawn pass by pawn key. A search meets few
// pawn structures, most of them over and over, so nearly every evaluation
// finds its entry here instead of rebuilding it.
#include "board/debug_checks.h"
#include "eval/eval.h"

namespace vorpent {

// 4096 entries of 144 bytes: the structures of a long search fit, and the
// table stays small enough for the processor's second-level cache.
constexpr uint32_t PAWN_CACHE_ENTRIES = 4096;
static_assert((PAWN_CACHE_ENTRIES & (PAWN_CACHE_ENTRIES - 1)) == 0, "the slot is a mask of the key");

// A fixed table: nothing is allocated. A slot never written has the key
// zero, which no pawn key equals (the key starts from a non-zero seed).
static constinit PER_THREAD PawnEntry PawnCache[PAWN_CACHE_ENTRIES]{};

constinit PER_THREAD uint32_t pawn_cache_probes;
constinit PER_THREAD uint32_t pawn_cache_hits;

// The cached entry equals one built afresh from the board.
static bool entry_is_fresh(const PawnEntry& e) {
    static PER_THREAD PawnEntry fresh;
    build_pawn_entry(fresh);
    return fresh == e;
}

const PawnEntry& probe_pawn_cache() {
    PawnEntry& e = PawnCache[board.pawn_key.lo & (PAWN_CACHE_ENTRIES - 1)];
    pawn_cache_probes++;
    if (e.key == board.pawn_key) {
        pawn_cache_hits++;
        VORPENT_CHECK(entry_is_fresh(e));
        return e;
    }
    build_pawn_entry(e);
    return e;
}

}  // namespace vorpent
