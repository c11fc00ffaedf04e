// The pawn cache: entries of the pawn pass by pawn key. A search meets few
// pawn structures, most of them over and over, so nearly every evaluation
// finds its entry here instead of rebuilding it.
#include "board/debug_checks.h"
#include "eval/eval.h"

namespace vorpent {

// The cached entry equals one built afresh from the board.
static bool entry_is_fresh(const PawnEntry& e) {
    PawnEntry fresh;
    build_pawn_entry(fresh);
    return fresh == e;
}

const PawnEntry& probe_pawn_cache() {
    PawnEntry& e = eval.pawn_cache[board.pawn_key.lo & (PAWN_CACHE_ENTRIES - 1)];
    eval.pawn_cache_probes++;
    if (e.key == board.pawn_key) {
        eval.pawn_cache_hits++;
        VORPENT_CHECK(entry_is_fresh(e));
        return e;
    }
    build_pawn_entry(e);
    return e;
}

}  // namespace vorpent
