// After start-up the engine allocates nothing but a new hash table on an
// accepted Hash option: not in a search, not in a long console session.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "frontend/frontend.h"

static int allocations;

extern "C" {
void* __real_malloc(size_t);
void* __real_calloc(size_t, size_t);
void* __real_realloc(void*, size_t);
void* __wrap_malloc(size_t n) { allocations++; return __real_malloc(n); }
void* __wrap_calloc(size_t n, size_t m) { allocations++; return __real_calloc(n, m); }
void* __wrap_realloc(void* p, size_t n) { allocations++; return __real_realloc(p, n); }
void* __real__Znwm(size_t);
void* __real__Znam(size_t);
void* __wrap__Znwm(size_t n) { allocations++; return __real__Znwm(n); }
void* __wrap__Znam(size_t n) { allocations++; return __real__Znam(n); }
}

namespace vorpent {
namespace {

// Runs the lines through the command loop's dispatcher with the replies sent
// to /dev/null; returns the number of allocations made meanwhile.
int allocations_during(const char* const* lines) {
    static char line[LINE_SIZE];
    const int saved = dup(1);
    const int null_fd = open("/dev/null", O_WRONLY);
    dup2(null_fd, 1);
    const int before = allocations;
    for (const char* const* l = lines; *l; l++) {
        strcpy(line, *l);
        dispatch_command(line);
    }
    const int count = allocations - before;
    dup2(saved, 1);
    close(null_fd);
    close(saved);
    return count;
}

TEST(Allocation, NoneAfterStartUpButTheHashTable) {
    setvbuf(stdout, nullptr, _IONBF, 0);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    set_input_fd(fds[0]);  // nothing ever arrives during the searches
    engine_init();

    const char* const session[] = {
        "uci", "isready", "position startpos moves e2e4 e7e5 g1f3 b8c6",
        "go depth 5 wtime 100000 btime 100000", "position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "go depth 4 wtime 100000 btime 100000", nullptr};
    EXPECT_EQ(allocations_during(session), 0);

    const char* const console[] = {
        "setboard r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "board", "lists", "moves", "captures", "evasions", "attacks", "hung", "eval", "perft 3",
        "e1g1", "move a6e2", "undo", "undo", "foo bar", "setboard 8/8/8", "moves", "test",
        "setoption name Ponder value true", nullptr};
    EXPECT_EQ(allocations_during(console), 0);

    const char* const resize[] = {"setoption name Hash value 4", nullptr};
    EXPECT_EQ(allocations_during(resize), 1);
}

}  // namespace
}  // namespace vorpent
