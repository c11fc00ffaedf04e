// The per-search tables: principal variation, history, root bookkeeping and
// the extension statistics.
#include "search/search.h"

namespace vorpent {

Move PvTable[MAX_PLY][MAX_PLY];
int32_t PvLength[MAX_PLY];
uint32_t HistoryTable[2][128][128];
uint32_t max_hist;

int32_t iteration_depth;
int32_t root_best_score = -SCORE_INF;
int32_t root_moves_searched;
int32_t sel_depth;

int32_t stat_check, stat_prom, stat_p7, stat_single, stat_mt, stat_kt, stat_simple, iid_cnt;
int32_t iid_list_refills;

}  // namespace vorpent
