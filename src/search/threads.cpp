// The search on several threads: the caller's thread searches and reports as
// it always has, and helper threads search the same root beside it, each on
// its own board, stacks, killers and history, sharing only the table, the
// marks of the children being searched and the node count. Every thread searches every
// iteration; a node leaves for later a move whose child another thread is
// searching, so the threads split each iteration's work, and each finds the
// others' results in the table. Helpers sleep between searches; the main
// thread starts them at the search's start, stops them at its end, and
// answers alone.
#include <pthread.h>

#include <atomic>
#include <cstring>

#include "eval/eval.h"
#include "search/search.h"

namespace vorpent {

constinit PER_THREAD int32_t thread_index;

namespace {

// What a helper copies at the start of a search: the main thread's own
// position and limits, read through these pointers while the main thread
// waits.
struct SearchStart {
    const Board* board;
    const uint8_t* square_area;
    const ListPair* list_area;
    const HistoryEntry* history;
    const PlyRecord* root;
    const SearchLimits* limits;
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

// Plain POSIX objects, never destroyed: the process may end while helpers
// wait on them.
pthread_mutex_t pool_mutex = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t work_ready = PTHREAD_COND_INITIALIZER, pool_changed = PTHREAD_COND_INITIALIZER;
pthread_t helper_ids[MAX_THREADS];
int32_t helper_count;      // helpers running
int32_t helpers_searching;  // of them, those the running search uses
uint64_t search_number;    // bumped at each start; a helper searches once per number
// The number each helper was started at, which it does not search: that
// search's start is gone, and the table may be resized before the next.
uint64_t first_search_skipped[MAX_THREADS];
int32_t copied, finished;  // helpers that have copied the start, finished the search
bool exiting;
SearchStart start;
std::atomic<bool> helpers_stop{false};
// The nodes the threads of the search have added at their polls.
std::atomic<uint64_t> shared_nodes{0};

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
    const uint64_t fresh = node_count - nodes_shown;
    nodes_shown = node_count;
    return shared_nodes.fetch_add(fresh, std::memory_order_relaxed) + fresh;
}

void copy_start(const SearchStart& s) {
    board = *s.board;
    memcpy(SquareArea, s.square_area, sizeof SquareArea);
    memcpy(ListArea, s.list_area, sizeof ListArea);
    memcpy(GameHistory, s.history, sizeof(HistoryEntry) * static_cast<size_t>(board.ply + 1));
    reset_ply_stack();
    MoveSlot* const moves = PlyStack[0].first_move;
    PlyStack[0] = *s.root;
    PlyStack[0].first_move = moves;
    PlyStack[0].best_slot = nullptr;
    limits = *s.limits;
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
    reset_ply_stack();
    reset_attack_maps();
    pthread_mutex_lock(&pool_mutex);
    uint64_t last = first_search_skipped[thread_index];
    for (;;) {
        while (!exiting && (search_number == last || thread_index > helpers_searching))
            pthread_cond_wait(&work_ready, &pool_mutex);
        if (exiting) break;
        last = search_number;
        copy_start(start);
        copied++;
        pthread_cond_broadcast(&pool_changed);
        pthread_mutex_unlock(&pool_mutex);
        search_as_helper();
        pthread_mutex_lock(&pool_mutex);
        finished++;
        pthread_cond_broadcast(&pool_changed);
    }
    pthread_mutex_unlock(&pool_mutex);
    return nullptr;
}

void join_helpers() {
    helpers_stop.store(true, std::memory_order_relaxed);
    pthread_mutex_lock(&pool_mutex);
    exiting = true;
    pthread_cond_broadcast(&work_ready);
    pthread_mutex_unlock(&pool_mutex);
    for (int32_t i = 1; i <= helper_count; i++) pthread_join(helper_ids[i], nullptr);
    helper_count = 0;
    exiting = false;
}

}  // namespace

bool defer_busy_moves;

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
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, HELPER_STACK_BYTES);
    while (helper_count + 1 < n) {
        const int32_t i = helper_count + 1;
        first_search_skipped[i] = search_number;
        if (pthread_create(&helper_ids[i], &attr, helper_main, reinterpret_cast<void*>(static_cast<intptr_t>(i))) != 0)
            break;
        helper_count = i;
    }
    pthread_attr_destroy(&attr);
    return helper_count + 1;
}

void end_search_threads() { join_helpers(); }

void start_helpers() {
    shared_nodes.store(0, std::memory_order_relaxed);
    const int32_t wanted = limits.threads - 1 < helper_count ? limits.threads - 1 : helper_count;
    if (wanted <= 0 && helpers_searching == 0) return;
    pthread_mutex_lock(&pool_mutex);
    helpers_searching = wanted > 0 ? wanted : 0;
    if (helpers_searching == 0) {
        pthread_mutex_unlock(&pool_mutex);
        return;
    }
    helpers_stop.store(false, std::memory_order_relaxed);
    start = {&board, SquareArea, ListArea, GameHistory, &PlyStack[0], &limits};
    copied = finished = 0;
    defer_busy_moves = true;
    search_number++;
    pthread_cond_broadcast(&work_ready);
    // The main search changes the board the helpers copy from.
    while (copied < helpers_searching) pthread_cond_wait(&pool_changed, &pool_mutex);
    pthread_mutex_unlock(&pool_mutex);
}

void stop_helpers() {
    if (helpers_searching == 0) return;
    helpers_stop.store(true, std::memory_order_relaxed);
    pthread_mutex_lock(&pool_mutex);
    while (finished < helpers_searching) pthread_cond_wait(&pool_changed, &pool_mutex);
    defer_busy_moves = false;
    pthread_mutex_unlock(&pool_mutex);
}

bool take_node_share() {
    const uint64_t total = show_node_count();
    if (helpers_stop.load(std::memory_order_relaxed)) return false;
    const uint64_t limit = limits.node_limit;
    if (limit == NO_NODE_LIMIT) {
        node_stop = NO_NODE_LIMIT;
        return true;
    }
    if (total >= limit) return false;
    const uint64_t share = (limit - total) / (NODE_SHARE_PARTS * static_cast<uint64_t>(limits.threads));
    node_stop = node_count + (share < 1 ? 1 : share > FINE_POLL_MASK + 1 ? FINE_POLL_MASK + 1 : share);
    return true;
}

void poll_as_helper() {
    if (!take_node_share()) abort_search = 1;
}

uint64_t searched_nodes() {
    if (limits.threads <= 1) return node_count;
    return shared_nodes.load(std::memory_order_relaxed) + (node_count - nodes_shown);
}

}  // namespace vorpent
