// The search's millisecond clock: the platform's monotonic clock, behind one
// function so that a port changes only this file. Both platforms' versions
// stay here, side by side, because they share the offset.
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <time.h>
#endif

#include "search/clock.h"

namespace vorpent {

uint32_t clock_offset;

// A monotonic clock: a step of the wall clock must not stop a search or
// stretch it.
#ifdef _WIN32
// The performance counter: GetTickCount64 moves in steps of 15.6 ms, too
// coarse for a move time of a few milliseconds.
uint32_t clock_ms() {
    static const uint64_t frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<uint64_t>(f.QuadPart);
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    const uint64_t ticks = static_cast<uint64_t>(now.QuadPart);
    const uint64_t ms = ticks / frequency * 1000 + ticks % frequency * 1000 / frequency;
    return static_cast<uint32_t>(ms) + clock_offset;
}
#else
uint32_t clock_ms() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000 + static_cast<uint64_t>(ts.tv_nsec) / 1000000;
    return static_cast<uint32_t>(ms) + clock_offset;
}
#endif

}  // namespace vorpent
