// The search on several threads: the caller's thread searches and reports as
// it always has, and helper threads search the same root beside it, each on
// its own board, stacks, killers and history, sharing only the table, the
// marks of the children being searched and the node count. Every thread
// searches every iteration; a node leaves for later a move whose child
// another thread is searching, so the threads split each iteration's work,
// and each finds the others' results in the table.
//
// Helpers sleep between searches. The main thread never waits for one to
// start: it writes what a search starts from into a record of its own,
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
#include <pthread.h>

#include <atomic>

#include "eval/eval.h"
#include "search/deepen.h"
#include "search/limits.h"
#include "search/poll.h"
#include "search/threads.h"

namespace vorpent {

constinit PER_THREAD int32_t thread_index;
constinit PER_THREAD bool defer_busy_moves;

namespace {

// What a helper copies to join a search: the main thread's position and
// limits at its start. Written only while no helper is in a search.
struct SearchStart {
    Board board;
    PlyRecord root;
    SearchLimits limits;
};

// A helper's search may need deep recursion and holds its state beside its stack.
constexpr size_t HELPER_STACK_BYTES = 16u << 20;

// A node limit is kept by sharing what remains of it: a thread searches at
// most remaining / (NODE_SHARE_PARTS * threads) nodes (at least 1, at most
// FINE_POLL_MASK + 1) before it adds its count to the total and looks again.
// All threads together then pass the limit by at most threads + limit /
// NODE_SHARE_PARTS nodes, within 1% of it or 10,000 nodes at 256 threads;
// the shares shrink to single nodes only in the last threads * 128 nodes.
constexpr uint64_t NODE_SHARE_PARTS = 128;
// A helper beyond the cores looks at the search this often: stopped, it
// reaches its next look soon even on the scraps of a busy core, and the
// next command waits for it no longer than that.
constexpr uint64_t YIELDING_POLL_NODES = 64;

// Plain POSIX objects, never destroyed: the process may end while helpers
// wait on them. The mutex guards the pool's state below; a helper holds it
// only to go to sleep, to join a search or to leave one.
pthread_mutex_t pool_mutex = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t pool_changed = PTHREAD_COND_INITIALIZER;
pthread_cond_t wake_helper[MAX_THREADS];  // each helper sleeps on its own
pthread_t helper_ids[MAX_THREADS];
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
SearchStart start;

// The number of the search a helper may join, 0 when none is open; a
// helper stops at its next poll once it is no longer the one it joined.
std::atomic<uint64_t> open_search{0};
// The nodes the threads of the search have added at their polls.
std::atomic<uint64_t> shared_nodes{0};
// Whether the main thread's search runs with helpers.
bool with_helpers;

constinit PER_THREAD uint64_t joined_search;

// The children being searched now, one tag per slot: the key's high half
// picks the slot, its low half (never 0) is the tag. A slot two children
// share holds the latest mark, which at worst defers a move needlessly or
// lets two threads search one child: a matter of speed, never of result.
constexpr uint32_t BUSY_SLOTS = 1u << 15;
std::atomic<uint32_t> busy_tags[BUSY_SLOTS];

inline std::atomic<uint32_t>& busy_slot(HashKey k) { return busy_tags[k.hi & (BUSY_SLOTS - 1)]; }
inline uint32_t busy_tag(HashKey k) { return k.lo | 1; }

// Adds what this thread counted since it last did; returns the new total.
uint64_t show_node_count() {
    const uint64_t fresh = counters.nodes - counters.nodes_shown;
    counters.nodes_shown = counters.nodes;
    return shared_nodes.fetch_add(fresh, std::memory_order_relaxed) + fresh;
}

void copy_start() {
    board = start.board;
    reset_ply_stack();
    MoveSlot* const moves = stack.plies[0].first_move;
    stack.plies[0] = start.root;
    stack.plies[0].first_move = moves;
    stack.plies[0].best_slot = nullptr;
    limits = start.limits;
}

void write_start() {
    start.board = board;
    start.root = stack.plies[0];
    start.limits = limits;
}

void search_as_helper() {
    forget_attack_parents();  // the maps' records are of this thread's last board
    // A helper does not read the clock: the main thread stops it. It
    // searches one line, and reports nothing.
    limits.go_flags |= GO_INFINITE;
    limits.multipv = 1;
    Deepening how;
    how.first_reported = MAX_DEPTH_LIMIT + 1;
    iterative_deepening(how);
    show_node_count();
}

void* helper_main(void* arg) {
    thread_index = static_cast<int32_t>(reinterpret_cast<intptr_t>(arg));
    if (yields[thread_index]) yield_to_other_threads();
    defer_busy_moves = true;  // a helper always searches beside another thread
    reset_ply_stack();
    reset_attack_maps();
    pthread_mutex_lock(&pool_mutex);
    uint64_t last = first_search_skipped[thread_index];
    for (;;) {
        while (!exiting && (search_number == last || thread_index > helpers_wanted))
            pthread_cond_wait(&wake_helper[thread_index], &pool_mutex);
        if (exiting) break;
        last = search_number;
        if (open_search.load(std::memory_order_relaxed) != last) continue;  // it ended before this helper woke
        in_search++;
        in_search_with_core += !yields[thread_index];
        const int32_t next = thread_index + 1;
        if (next <= helpers_wanted && yields[next]) pthread_cond_signal(&wake_helper[next]);
        pthread_mutex_unlock(&pool_mutex);
        joined_search = last;
        copy_start();
        search_as_helper();
        pthread_mutex_lock(&pool_mutex);
        in_search--;
        in_search_with_core -= !yields[thread_index];
        pthread_cond_broadcast(&pool_changed);
    }
    pthread_mutex_unlock(&pool_mutex);
    return nullptr;
}

void join_helpers() {
    pthread_mutex_lock(&pool_mutex);
    exiting = true;
    open_search.store(0, std::memory_order_relaxed);
    for (int32_t i = 1; i <= helper_count; i++) pthread_cond_signal(&wake_helper[i]);
    pthread_mutex_unlock(&pool_mutex);
    for (int32_t i = 1; i <= helper_count; i++) {
        pthread_join(helper_ids[i], nullptr);
        pthread_cond_destroy(&wake_helper[i]);
    }
    helper_count = 0;
    exiting = false;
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
    if (n == helper_count + 1) return n;  // as a runner sets it before every game
    join_helpers();
    // The main thread and the first helpers have a core each.
    const int32_t cores = usable_cores();
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, HELPER_STACK_BYTES);
    while (helper_count + 1 < n) {
        const int32_t i = helper_count + 1;
        first_search_skipped[i] = search_number;
        yields[i] = i >= cores;
        pthread_cond_init(&wake_helper[i], nullptr);
        if (pthread_create(&helper_ids[i], &attr, helper_main, reinterpret_cast<void*>(static_cast<intptr_t>(i))) != 0) {
            pthread_cond_destroy(&wake_helper[i]);
            break;
        }
        helper_count = i;
    }
    pthread_attr_destroy(&attr);
    return helper_count + 1;
}

void end_search_threads() { join_helpers(); }

void settle_helpers() {
    if (helper_count == 0) return;
    pthread_mutex_lock(&pool_mutex);
    while (in_search > 0) pthread_cond_wait(&pool_changed, &pool_mutex);
    pthread_mutex_unlock(&pool_mutex);
}

int32_t begin_search_threads(int32_t wanted) {
    settle_helpers();
    // No helper adds to the total now; a search that ends before its
    // helpers start (a depth of 0) reports none of the last search's nodes.
    shared_nodes.store(0, std::memory_order_relaxed);
    return wanted < helper_count + 1 ? wanted : helper_count + 1;
}

void start_helpers() {
    with_helpers = limits.threads > 1;
    defer_busy_moves = with_helpers;
    if (!with_helpers) return;
    // No helper is in a search (begin_search_threads settled them), so none
    // reads the record now.
    write_start();
    pthread_mutex_lock(&pool_mutex);
    helpers_wanted = limits.threads - 1;
    search_number++;
    joined_search = search_number;
    open_search.store(search_number, std::memory_order_relaxed);
    // Those with a core, and the first beyond the cores, who wakes the next.
    for (int32_t i = 1; i <= helpers_wanted; i++) {
        pthread_cond_signal(&wake_helper[i]);
        if (yields[i]) break;
    }
    pthread_mutex_unlock(&pool_mutex);
}

void stop_helpers() {
    if (!with_helpers) return;
    pthread_mutex_lock(&pool_mutex);
    open_search.store(0, std::memory_order_relaxed);
    while (in_search_with_core > 0) pthread_cond_wait(&pool_changed, &pool_mutex);
    pthread_mutex_unlock(&pool_mutex);
    defer_busy_moves = false;
}

bool take_node_share() {
    const uint64_t total = show_node_count();
    if (open_search.load(std::memory_order_relaxed) != joined_search) return false;
    const uint64_t most = yields[thread_index] ? YIELDING_POLL_NODES : FINE_POLL_MASK + 1;
    const uint64_t limit = limits.node_limit;
    if (limit == NO_NODE_LIMIT) {
        counters.node_stop = yields[thread_index] ? counters.nodes + most : NO_NODE_LIMIT;
        return true;
    }
    if (total >= limit) return false;
    const uint64_t share = (limit - total) / (NODE_SHARE_PARTS * static_cast<uint64_t>(limits.threads));
    counters.node_stop = counters.nodes + (share < 1 ? 1 : share > most ? most : share);
    return true;
}

void poll_as_helper() {
    if (!take_node_share()) abort_search = 1;
}

uint64_t searched_nodes() {
    if (limits.threads <= 1) return counters.nodes;
    return shared_nodes.load(std::memory_order_relaxed) + (counters.nodes - counters.nodes_shown);
}

}  // namespace vorpent
