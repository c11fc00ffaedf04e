// The scheduler's side of the search threads: how many cores the engine may
// run on, and a lower priority for a helper beyond them, so that the thread
// that reads the input and keeps the clock gets a core whenever it wants
// one. Each platform's version stays here, side by side.
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#elif defined(__EMSCRIPTEN__)
#include <emscripten/threading.h>
#elif defined(__linux__)
#include <sched.h>
#endif

#include <bit>

#include "search/threads.h"

namespace vorpent {

#ifdef _WIN32
int32_t usable_cores() {
    DWORD_PTR process = 0, system = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system) || process == 0) return 1;
    return std::popcount(static_cast<uint64_t>(process));
}

// Windows serves higher priorities first: an idle-priority thread runs on a
// core that nothing else wants.
void yield_to_other_threads() { SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_IDLE); }
#elif defined(__linux__)
// The cores of the affinity mask, which taskset or a container may narrow.
int32_t usable_cores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    const int32_t n = CPU_COUNT(&set);
    return n > 0 ? n : 1;
}

// SCHED_IDLE, for this thread alone: it runs where a core would otherwise
// idle, and a thread of normal priority takes the core from it at once.
void yield_to_other_threads() {
    sched_param param{};
    sched_setscheduler(0, SCHED_IDLE, &param);
}
#elif defined(__EMSCRIPTEN__)
// The browser's count (navigator.hardwareConcurrency); a page's threads
// have no priorities to give.
int32_t usable_cores() {
    const int n = emscripten_num_logical_cores();
    return n > 0 ? n : 1;
}
void yield_to_other_threads() {}
#else
int32_t usable_cores() { return 1; }
void yield_to_other_threads() {}
#endif

}  // namespace vorpent
