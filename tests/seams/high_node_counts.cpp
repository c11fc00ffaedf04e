// Each search thread's count starts 2^18 nodes below 2^32 (a multiple of
// every poll interval, so the polls keep their rhythm): a search passes 32
// bits on every thread within moments.
#include "search/poll.h"

namespace vorpent {

uint64_t first_node_count() { return (uint64_t{1} << 32) - (uint64_t{1} << 18); }

}  // namespace vorpent
