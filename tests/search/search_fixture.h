// Shared set-up for the search tests: a position with the state a fresh
// engine process would have (empty hash table, no killers), and an input
// pipe that the tests can write commands into.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "eval/eval.h"
#include "frontend/frontend.h"
#include "movegen/movegen.h"
#include "search/deepen.h"
#include "search/game_rules.h"
#include "search/hash.h"
#include "search/limits.h"
#include "search/scores.h"
#include "search/shared.h"
#include "support/engine.h"

namespace vorpent::searchtest {

// The engine reads its commands from this pipe; tests write into its other
// end. Kept open, so a poll during a search finds nothing waiting.
inline int input_pipe() {
    static int fds[2] = {-1, -1};
    if (fds[0] < 0) {
        if (pipe(fds) != 0) abort();
        set_input_fd(fds[0]);
    }
    return fds[1];
}

inline void send_input(const std::string& text) {
    ASSERT_EQ(write(input_pipe(), text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

// A new 4 MB table and generation 0, as at start-up.
inline void fresh_hash_table() {
    free(hash_table.entries);
    hash_table.entries = nullptr;
    init_hash_table();
    hash_table.generation = 0;
}

// The position with everything that outlives a search reset: the plain
// protocol, a fresh table, no killers, no extensions left in the ply records,
// output in console form, and no clock (GO_INFINITE) so that only the depth
// ends a search.
inline void search_setup(const char* fen) {
    set_mode(PLAIN_MODE);
    test::setup(fen);
    input_pipe();
    fresh_hash_table();
    new_game();
    set_uci_mode(false);
    limits = SearchLimits{};
    limits.go_flags = GO_INFINITE;
    plain_carry.depth_limit = MAX_DEPTH_LIMIT;
}

// Iterations 1..n with the full window, as the bench runs them; returns the
// last score. The search's own lines are swallowed.
inline int32_t search_to_depth(int32_t n) {
    testing::internal::CaptureStdout();
    init_search();
    int32_t v = 0;
    for (int32_t d = 1; d <= n; d++) {
        root.iteration_depth = d;
        v = search_root(d * ONE_PLY, -SCORE_INF, SCORE_INF);
    }
    fflush(stdout);
    testing::internal::GetCapturedStdout();
    return v;
}

// Runs f with standard output captured; returns what it printed.
template <typename F>
std::string captured(F f) {
    fflush(stdout);
    testing::internal::CaptureStdout();
    f();
    fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

using test::sq;

}  // namespace vorpent::searchtest
