// The search's millisecond clock: the platform's monotonic clock, behind one
// function so that a port changes only this file.
#include <time.h>

#include "search/limits.h"

namespace vorpent {

uint32_t clock_offset;

// A monotonic clock: a step of the wall clock must not stop a search or
// stretch it.
uint32_t clock_ms() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000 + static_cast<uint64_t>(ts.tv_nsec) / 1000000;
    return static_cast<uint32_t>(ms) + clock_offset;
}

}  // namespace vorpent
