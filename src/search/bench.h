// The bench and the node signature: the fixed positions and their searches.
#pragma once
#include <cstdint>

#include "search/limits.h"

namespace vorpent {

// The bench: the fixed positions, each searched for BENCH_SECONDS with the
// full window at every iteration, up to the given depth, under the given
// limits' clock mask and rule for a scored move.
constexpr int32_t BENCH_POSITIONS = 10;
extern const char* const BenchPositions[BENCH_POSITIONS];
void bench(const SearchLimits& base);
// The search's signature: the bench positions one after the other in one
// process, each searched to the depth alone as "go depth" does; the total
// of their nodes, which only a change of the tree changes.
constexpr int32_t SIGNATURE_DEPTH = 8;
uint64_t signature_nodes(int32_t depth, uint32_t* elapsed_ms);

}  // namespace vorpent
