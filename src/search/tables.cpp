// The per-search tables: principal variation, history, root bookkeeping and
// the extension statistics.
#include "search/search.h"

namespace vorpent {

constinit PER_THREAD Move PvTable[MAX_PLY][MAX_PLY]{};
constinit PER_THREAD int32_t PvLength[MAX_PLY]{};
constinit PER_THREAD uint32_t HistoryTable[2][128][128]{};
constinit PER_THREAD uint32_t max_hist;

constinit PER_THREAD int32_t iteration_depth;
constinit PER_THREAD int32_t root_best_score = -SCORE_INF;
constinit PER_THREAD int32_t root_moves_searched;
constinit PER_THREAD int32_t sel_depth;

constinit PER_THREAD int32_t stat_check, stat_prom, stat_p7, stat_single, stat_mt, stat_kt, stat_simple, iid_cnt;
constinit PER_THREAD int32_t iid_list_refills;

}  // namespace vorpent
