// The search on several threads: the caller's thread searches and reports as
// it always has, and helper threads search the same root beside it, each on
// its own board, stacks, killers and history, sharing only the table, the
// marks of the children being searched and the node count. Every thread
// searches every iteration; a node leaves for later a move whose child
// another thread is searching, so the threads split each iteration's work,
// and each finds the others' results in the table.
//
// Helpers sleep between searches. The main thread never waits for one to
// start: it writes what a search starts from into the pool (SearchStart),
// opens the search, wakes the helpers and goes on; a helper that wakes while
// the search is open copies the record and joins, and one that wakes after
// it closed sits it out. Helpers beyond the cores run at a lower priority,
// so that the main thread has a core whenever it wants one, and each is
// woken by the one before it once that one has joined: they spread only as
// fast as idle cores let them, and never crowd the cores' queues (254 of
// them woken at once took the main thread's core for a tenth of a second).
// At the end the main thread closes the search and answers once the helpers
// with a core of their own have stopped; a helper beyond the cores may stop
// later, and the next command waits for it (settle_helpers).
#include "search/threads.h"

#include <pthread.h>

#include <atomic>

#include "eval/attack_maps.h"
#include "eval/eval.h"
#include "movegen/movegen.h"
#include "search/deepen.h"
#include "search/limits.h"
#include "search/poll.h"
#include "search/search_thread.h"
#include "search/shared.h"

namespace vorpent {

ThreadPool pool;
std::atomic<uint64_t> shared_nodes{0};
std::atomic<uint32_t> busy_tags[BUSY_SLOTS];

namespace {

// A helper's search may need deep recursion and holds its state beside its stack.
constexpr size_t HELPER_STACK_BYTES = 16u << 20;

inline std::atomic<uint32_t>& busy_slot(HashKey k) { return busy_tags[k.hi & (BUSY_SLOTS - 1)]; }
inline uint32_t busy_tag(HashKey k) { return k.lo | 1; }

void search_as_helper() {
    // A helper does not read the clock: the main thread stops it. It
    // searches one line, and reports nothing.
    limits.go_flags |= GO_INFINITE;
    limits.multipv = 1;
    Deepening how;
    how.first_reported = MAX_DEPTH_LIMIT + 1;
    iterative_deepening(how);
    add_to_node_total();
}

void* helper_main(void* arg) {
    const int32_t index = static_cast<int32_t>(reinterpret_cast<intptr_t>(arg));
    start_search_thread(index, pool.yields[index]);
    if (thread.yields) yield_to_other_threads();
    pthread_mutex_lock(&pool.mutex);
    pool.threads[index] = &thread;
    uint64_t last = pool.first_search_skipped[index];
    for (;;) {
        while (!pool.exiting && (pool.search_number == last || index > pool.helpers_wanted))
            pthread_cond_wait(&pool.wake[index], &pool.mutex);
        if (pool.exiting) break;
        last = pool.search_number;
        if (pool.open_search.load(std::memory_order_relaxed) != last) continue;  // it ended before this helper woke
        pool.in_search++;
        pool.in_search_with_core += !thread.yields;
        const int32_t next = index + 1;
        if (next <= pool.helpers_wanted && pool.yields[next]) pthread_cond_signal(&pool.wake[next]);
        pthread_mutex_unlock(&pool.mutex);
        thread.joined_search = last;
        load_search_start(pool.start);
        search_as_helper();
        pthread_mutex_lock(&pool.mutex);
        pool.in_search--;
        pool.in_search_with_core -= !thread.yields;
        pthread_cond_broadcast(&pool.changed);
    }
    pool.threads[index] = nullptr;
    pthread_mutex_unlock(&pool.mutex);
    return nullptr;
}

void join_helpers() {
    pthread_mutex_lock(&pool.mutex);
    pool.exiting = true;
    pool.open_search.store(0, std::memory_order_relaxed);
    for (int32_t i = 1; i <= pool.helper_count; i++) pthread_cond_signal(&pool.wake[i]);
    pthread_mutex_unlock(&pool.mutex);
    for (int32_t i = 1; i <= pool.helper_count; i++) {
        pthread_join(pool.ids[i], nullptr);
        pthread_cond_destroy(&pool.wake[i]);
    }
    pool.helper_count = 0;
    pool.exiting = false;
}

}  // namespace

bool busy_elsewhere(HashKey child) { return busy_slot(child).load(std::memory_order_relaxed) == busy_tag(child); }
void mark_busy(HashKey child) { busy_slot(child).store(busy_tag(child), std::memory_order_relaxed); }
void clear_busy(HashKey child) {
    uint32_t tag = busy_tag(child);
    busy_slot(child).compare_exchange_strong(tag, 0, std::memory_order_relaxed);
}

int32_t set_search_threads(int32_t n) {
    if (n > MAX_THREADS) n = MAX_THREADS;
    if (n == pool.helper_count + 1) return n;  // as a runner sets it before every game
    join_helpers();
    // The main thread and the first helpers have a core each.
    const int32_t cores = usable_cores();
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, HELPER_STACK_BYTES);
    while (pool.helper_count + 1 < n) {
        const int32_t i = pool.helper_count + 1;
        pool.first_search_skipped[i] = pool.search_number;
        pool.yields[i] = i >= cores;
        pthread_cond_init(&pool.wake[i], nullptr);
        if (pthread_create(&pool.ids[i], &attr, helper_main, reinterpret_cast<void*>(static_cast<intptr_t>(i))) != 0) {
            pthread_cond_destroy(&pool.wake[i]);
            break;
        }
        pool.helper_count = i;
    }
    pthread_attr_destroy(&attr);
    return pool.helper_count + 1;
}

void end_search_threads() { join_helpers(); }

void start_search_thread(int32_t index, bool yields) {
    thread = {index, index != 0, yields, 0, &board, &stack, CheckMapCells, &attack_maps, &eval,
              &limits, &counters, &abort_search, &tables, &stats, &root};
    reset_ply_stack();
    reset_attack_maps();
    if (index == 0) {
        pthread_mutex_lock(&pool.mutex);
        pool.threads[0] = &thread;
        pthread_mutex_unlock(&pool.mutex);
    }
}

void for_each_search_thread(void (*f)(SearchThread& t)) {
    settle_helpers();
    pthread_mutex_lock(&pool.mutex);
    for (SearchThread* t : pool.threads)
        if (t) f(*t);
    pthread_mutex_unlock(&pool.mutex);
}

void settle_helpers() {
    if (pool.helper_count == 0) return;
    pthread_mutex_lock(&pool.mutex);
    while (pool.in_search > 0) pthread_cond_wait(&pool.changed, &pool.mutex);
    pthread_mutex_unlock(&pool.mutex);
}

int32_t begin_search_threads(int32_t wanted) {
    settle_helpers();
    // No helper adds to the total now; a search that ends before its
    // helpers start (a depth of 0) reports none of the last search's nodes.
    shared_nodes.store(0, std::memory_order_relaxed);
    return wanted < pool.helper_count + 1 ? wanted : pool.helper_count + 1;
}

void start_helpers() {
    if (limits.threads <= 1) return;
    // No helper is in a search (begin_search_threads settled them), so none
    // reads the record now.
    save_search_start(pool.start);
    pthread_mutex_lock(&pool.mutex);
    pool.helpers_wanted = limits.threads - 1;
    pool.search_number++;
    thread.joined_search = pool.search_number;
    pool.open_search.store(pool.search_number, std::memory_order_relaxed);
    // Those with a core, and the first beyond the cores, who wakes the next.
    for (int32_t i = 1; i <= pool.helpers_wanted; i++) {
        pthread_cond_signal(&pool.wake[i]);
        if (pool.yields[i]) break;
    }
    pthread_mutex_unlock(&pool.mutex);
}

void stop_helpers() {
    if (limits.threads <= 1) return;
    pthread_mutex_lock(&pool.mutex);
    pool.open_search.store(0, std::memory_order_relaxed);
    while (pool.in_search_with_core > 0) pthread_cond_wait(&pool.changed, &pool.mutex);
    pthread_mutex_unlock(&pool.mutex);
}

uint64_t add_to_node_total() {
    const uint64_t fresh = counters.nodes - counters.nodes_shown;
    counters.nodes_shown = counters.nodes;
    return shared_nodes.fetch_add(fresh, std::memory_order_relaxed) + fresh;
}

bool joined_search_open() { return pool.open_search.load(std::memory_order_relaxed) == thread.joined_search; }

uint64_t searched_nodes() {
    if (limits.threads <= 1) return counters.nodes;
    return shared_nodes.load(std::memory_order_relaxed) + (counters.nodes - counters.nodes_shown);
}

}  // namespace vorpent
