// The search on several threads: the helpers' start, stop and hand-overs,
// the shared node count, the marks of the children being searched, and the
// scheduler's side.
#pragma once
#include <cstdint>

#include "board/board.h"

namespace vorpent {

struct SearchThread;

// Searches run on limits.threads threads, at most as many as
// set_search_threads started. A build whose state is in plain globals
// (board.h) has one thread, and so has the fuzzer's build.
#if defined(VORPENT_SHARED_STATE) || defined(VORPENT_ONE_THREAD)
constexpr int32_t MAX_THREADS = 1;
#else
constexpr int32_t MAX_THREADS = 256;
#endif
// Starts helpers so that searches may run on n threads, the caller's and
// n - 1 helpers; returns how many they may run on, fewer when a thread could
// not be started. Helpers beyond the cores run at a lower priority.
int32_t set_search_threads(int32_t n);
// Stops and joins every helper.
void end_search_threads();
// Runs f on the record of every search thread, the caller's and each
// helper's, once no helper is in a search.
void for_each_search_thread(void (*f)(SearchThread& t));
// Waits until no helper is left in a search: before anything that changes
// what helpers read (the next search, the table, the rules, the threads).
void settle_helpers();
// The main thread, before a search that wants this many threads: settles
// the helpers, clears the node total, and returns the threads it runs on.
int32_t begin_search_threads(int32_t wanted);
// The main thread, at the start and the end of its search: the helpers copy
// its position and limits when they wake and search beside it until it
// stops them. The start never waits for a helper; the end waits for the
// helpers with a core of their own.
void start_helpers();
void stop_helpers();
// Adds what this thread counted since it last did to the threads' node
// total; returns the new total.
uint64_t add_to_node_total();
// The search this thread joined is still open: the main thread has not
// closed it.
bool joined_search_open();
// The nodes of the search on every thread: the main thread's count, and
// every other thread's as it last showed it; it never decreases during a
// search.
uint64_t searched_nodes();
// Beside other threads (limits.threads > 1) a node defers a move whose child
// another thread is searching to the end of its list, so that the threads
// split the work instead of searching the same subtree side by side.
// The child position just made is being searched by another thread.
bool busy_elsewhere(HashKey child);
// Marks the child just made as searched by this thread, and clears the mark.
void mark_busy(HashKey child);
void clear_busy(HashKey child);

// ---- thread_priority.cpp: the scheduler's side --------------------------------

// The cores this process may run on (at least 1).
int32_t usable_cores();
// The calling thread runs only where a core would otherwise wait.
void yield_to_other_threads();

}  // namespace vorpent
