// What the search threads share, apart from what each owns
// (search/search_thread.h). Each item says who writes it and how it stays
// sound. Besides these, every thread reads what the main thread sets only
// between searches, while no helper is in one (settle_helpers): the
// castling rules (board/board.h), the fifty-move rule (search/game_rules.h),
// the reporter (report.cpp) and the tables built at start-up (movegen/,
// eval/).
#pragma once
#include <pthread.h>

#include <atomic>
#include <cstdint>

#include "search/hash.h"
#include "search/search_thread.h"
#include "search/threads.h"

namespace vorpent {

// The transposition table. Every thread writes its slots during a search,
// without a lock: a slot is two words, each read and written whole, and one
// read while another thread writes it fails the key check (HashEntry,
// search/hash.h). The main thread alone allocates it and sets its
// generation, while no helper is in a search.
struct HashTable {
    HashEntry* entries;
    uint32_t size;  // entries
    // size - 1 while the size is a power of two, so that the slot is a mask
    // of the low key half instead of a 64-bit remainder; 0 otherwise.
    uint32_t mask;
    int32_t generation;  // of the search under way, or last
};
extern HashTable hash_table;

// The marks of the children being searched now, one tag per slot: the key's
// high half picks the slot, its low half (never 0) is the tag. Every thread
// of a search with helpers writes them, relaxed: a slot two children share
// holds the latest mark, which at worst defers a move needlessly or lets two
// threads search one child, a matter of speed, never of the result.
constexpr uint32_t BUSY_SLOTS = 1u << 15;
extern std::atomic<uint32_t> busy_tags[BUSY_SLOTS];

// The nodes the threads of a search have added at their polls: every thread
// adds to it, relaxed, for it is a count and hands nothing over; the main
// thread clears it before a search, while no helper is in one.
extern std::atomic<uint64_t> shared_nodes;

// The helpers and their hand-overs. The mutex guards every field but the
// open search; a helper holds it only to go to sleep, to join a search or
// to leave one, and the main thread to open or close a search, to wait for
// the helpers or to reach their records. Plain POSIX objects, never
// destroyed: the process may end while helpers wait on them.
struct ThreadPool {
    pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
    pthread_cond_t changed = PTHREAD_COND_INITIALIZER;  // a helper left a search
    pthread_cond_t wake[MAX_THREADS];                   // each helper sleeps on its own
    pthread_t ids[MAX_THREADS];
    // Each thread's record while it runs: the main thread's at 0, written by
    // it at start-up; a helper's by the helper, when it starts and ends.
    SearchThread* threads[MAX_THREADS];
    int32_t helper_count;    // helpers running (written by the main thread alone)
    int32_t helpers_wanted;  // of them, those the open search may use: numbers 1 to this
    uint64_t search_number;  // bumped at each start; a helper looks at each number once
    // The number each helper was started at, which it does not look at.
    uint64_t first_search_skipped[MAX_THREADS];
    // Helpers beyond the cores, which run at a lower priority.
    bool yields[MAX_THREADS];
    int32_t in_search;            // helpers that joined a search and have not left it
    int32_t in_search_with_core;  // of them, those that do not yield
    bool exiting;
    // What the open search starts from: written by the main thread while no
    // helper is in a search, and read by a helper once it has joined.
    SearchStart start;
    // The number of the search a helper may join, 0 when none is open: the
    // main thread writes it, under the mutex; a helper reads it at its polls
    // without it (relaxed), and stops at the first poll that finds it is no
    // longer the one it joined.
    std::atomic<uint64_t> open_search{0};
};
extern ThreadPool pool;

}  // namespace vorpent
