// The records of the search threads: what a new game forgets, it forgets on
// every thread, the helpers' as well as the main thread's.
#include <unistd.h>

#include "search/game_rules.h"
#include "search/search_fixture.h"
#include "search/search_thread.h"
#include "search/threads.h"

namespace vorpent::searchtest {
namespace {

int32_t records_seen;
void count_record(SearchThread&) { records_seen++; }
int32_t threads_with_records() {
    records_seen = 0;
    for_each_search_thread(count_record);
    return records_seen;
}

// What the searches of a game leave on a thread.
void leave_a_game_behind(SearchThread& t) {
    PlyRecord& rec = t.stack->plies[4];
    rec.killer1 = rec.killer2 = rec.mate_killer = move_code(sq("g1"), sq("f3"));
    t.stack->plies[1].extension = ONE_PLY;
    t.tables->history[WHITE][sq("g1")][sq("f3")] = 12;
    t.tables->max_hist = 12;
}

int32_t threads_remembering;
void count_if_it_remembers(SearchThread& t) {
    bool remembers = t.tables->max_hist != 0;
    for (const PlyRecord& rec : t.stack->plies)
        remembers |= rec.killer1 != 0 || rec.killer2 != 0 || rec.mate_killer != 0 || rec.extension != 0;
    for (const auto& side : t.tables->history)
        for (const auto& from : side)
            for (const uint32_t h : from) remembers |= h != 0;
    threads_remembering += remembers;
}

TEST(SearchThreads, ANewGameForgetsTheKillersAndTheHistoryOfEveryThread) {
    if (MAX_THREADS < 3) GTEST_SKIP() << "one thread only";
    search_setup("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    ASSERT_EQ(set_search_threads(3), 3);
    // A helper puts its record in the pool as it starts.
    for (int32_t i = 0; i < 10000 && threads_with_records() < 3; i++) usleep(1000);
    ASSERT_EQ(threads_with_records(), 3);
    for_each_search_thread(leave_a_game_behind);
    new_game();
    threads_remembering = 0;
    for_each_search_thread(count_if_it_remembers);
    EXPECT_EQ(threads_remembering, 0);
    set_search_threads(1);
}

}  // namespace
}  // namespace vorpent::searchtest
