// The search stack, the shared move buffer and the per-search tables.
#include "search/search.h"

namespace vorpent {

int32_t search_ply;
PlyRecord PlyStack[MAX_PLY];
MoveSlot MoveBuffer[MOVE_BUFFER_SIZE];
Move PvTable[MAX_PLY][MAX_PLY];
int32_t PvLength[MAX_PLY];
uint32_t HistoryTable[2][128][128];
uint32_t max_hist;

int32_t iteration_depth;
int32_t root_best_score = -SCORE_INF;
int32_t root_moves_searched;

int32_t stat_check, stat_prom, stat_p7, stat_single, stat_mt, stat_kt, stat_simple, iid_cnt;

void reset_search_stack() {
    search_ply = 0;
    PlyStack[0].first_move = MoveBuffer;
    PlyStack[1].first_move = MoveBuffer;
}

}  // namespace vorpent
