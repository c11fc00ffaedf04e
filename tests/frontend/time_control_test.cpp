// The clock side of a search: time budgets, the periodic check, the
// commands read while thinking, and the "go" command around the search.
#include <chrono>
#include <regex>
#include <string>

#include "search/clock.h"
#include "search/limits.h"
#include "search/poll.h"
#include "search/search_fixture.h"

namespace vorpent::searchtest {
namespace {

TEST(AllocateTime, BudgetByGamePlyMovesToGoAndPondering) {
    struct {
        int32_t ply, clock, moves_to_go, flags;
        const char* line;  // the budget line of console mode
        int32_t budget, left;
    } const cases[] = {
        {0, 60000, 0, 0, "Using 1.500  secs out of 58.500 time left\n", 1500, 58500},
        {39, 60000, 0, 0, "Using 1.500  secs out of 58.500 time left\n", 1500, 58500},
        {40, 60000, 0, 0, "Using 2.142  secs out of 57.858 time left\n", 2142, 57858},
        {60, 60000, 0, 0, "Using 2.608  secs out of 57.392 time left\n", 2608, 57392},
        {80, 60000, 0, 0, "Using 3.333  secs out of 56.667 time left\n", 3333, 56667},
        {0, 30000, 20, 0, "Using 1.200  secs out of 28.800 time left\n", 1200, 28800},
        // Pondering adds a hundredth of the rest; 2085 ms prints as 2.85.
        {0, 60000, 0, GO_PONDER, "Using 2.85  secs out of 57.915 time left\n", 2085, 57915},
        {0, -4000, 0, 0, "Using 0.-100  secs out of -3.-900 time left\n", -100, -3900},
    };
    search_setup("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    for (const auto& c : cases) {
        board.ply = c.ply;
        plain_carry.time_left = c.clock;
        limits.go_flags = c.flags;
        const uint32_t before = clock_ms();
        const std::string out = captured([&] { allocate_time(c.moves_to_go); });
        const uint32_t after = clock_ms();
        EXPECT_EQ(plain_carry.time_left, c.left) << c.ply;
        const int32_t from_before = static_cast<int32_t>(limits.stop_time - before);
        const int32_t from_after = static_cast<int32_t>(limits.stop_time - after);
        EXPECT_TRUE(from_before >= c.budget && from_after <= c.budget) << c.ply << " " << from_before;
        ASSERT_NE(out.find('\n'), std::string::npos);
        EXPECT_EQ(out.substr(0, 10), "cur_time: ");
        EXPECT_EQ(out.substr(out.find('\n') + 1), c.line);
    }
    set_uci_mode(true);
    plain_carry.time_left = 60000;
    EXPECT_EQ(captured([] { allocate_time(0); }), "");
}

TEST(HandleLineInSearch, StopPonderhitQuitAndOtherLines) {
    search_setup("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    limits.go_flags = GO_PONDER | GO_INFINITE;
    send_input("ponderhit\n");
    EXPECT_EQ(handle_line_in_search(), 0);
    EXPECT_EQ(limits.go_flags, GO_INFINITE);
    send_input("isready\n");
    EXPECT_EQ(captured([] { EXPECT_EQ(handle_line_in_search(), 0); }), "Unexpected command: isready\n");
    EXPECT_EQ(limits.go_flags, GO_INFINITE);
    send_input("STOP now\n");
    EXPECT_EQ(handle_line_in_search(), 1);
    EXPECT_EQ(limits.go_flags, 0);

    EXPECT_EXIT(
        {
            dup2(2, 1);  // the farewell goes to standard output
            send_input("Quit\n");
            handle_line_in_search();
        },
        testing::ExitedWithCode(0), "Quitting during think, bye");
}

// In full UCI, "isready" is answered at once, "debug" and empty lines are
// taken, and every other command is held, in order, for after the search.
TEST(HandleLineInSearch, FullUciAnswersIsreadyAndHoldsTheRest) {
    search_setup("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    set_mode(FULL_UCI_MODE);
    limits.go_flags = GO_PONDER | GO_INFINITE;
    send_input("isready\nposition startpos\n\ndebug on\ngo depth 3\nPonderhit\n stop\n");
    EXPECT_EQ(captured([] { EXPECT_EQ(handle_line_in_search(), 0); }), "readyok\n");
    for (int i = 0; i < 4; i++) EXPECT_EQ(captured([] { EXPECT_EQ(handle_line_in_search(), 0); }), "");
    EXPECT_EQ(handle_line_in_search(), 0);
    EXPECT_EQ(limits.go_flags, GO_INFINITE);
    EXPECT_EQ(handle_line_in_search(), 1);
    EXPECT_EQ(limits.go_flags, 0);
    ASSERT_EQ(held_commands(), 2);
    ASSERT_TRUE(take_held_command());
    EXPECT_STREQ(line_buffer, "position startpos");
    ASSERT_TRUE(take_held_command());
    EXPECT_STREQ(line_buffer, "go depth 3");
    EXPECT_FALSE(take_held_command());
    set_mode(PLAIN_MODE);
}

// The hold has room for a few of the longest lines; one more is dropped with
// a word, and those held keep their text and their cut flag.
TEST(HandleLineInSearch, FullHoldDropsWithANotice) {
    search_setup("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    set_mode(FULL_UCI_MODE);
    std::string lines[5];
    for (int i = 0; i < 5; i++) {
        lines[i] = "position fen " + std::string(LINE_SIZE - 20, static_cast<char>('a' + i));
        snprintf(line_buffer, LINE_SIZE, "%s", lines[i].c_str());
        line_was_cut = i & 1;
        const std::string out = captured(hold_command);
        EXPECT_EQ(out.empty(), i < 4) << i;
        if (i == 4) {
            EXPECT_TRUE(out.starts_with("info string too many commands during the search, dropped: ")) << out;
        }
    }
    for (int i = 0; i < 4; i++) {
        ASSERT_TRUE(take_held_command());
        EXPECT_EQ(line_buffer, lines[i]);
        EXPECT_EQ(line_was_cut, i & 1);
    }
    EXPECT_FALSE(take_held_command());
    set_mode(PLAIN_MODE);
}

TEST(CheckTime, ClockStopsOnlyASearchWithoutInfiniteOrPonder) {
    search_setup("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    set_uci_mode(false);
    counters.last_rate_time = clock_ms();
    limits.stop_time = clock_ms() - 1;
    for (int32_t flags : {GO_INFINITE, GO_PONDER}) {
        limits.go_flags = flags;
        abort_search = 0;
        check_time();
        EXPECT_EQ(abort_search, 0);
    }
    // A "ponderhit" read in the same call lets the clock act at once.
    limits.go_flags = GO_PONDER;
    send_input("ponderhit\n");
    check_time();
    EXPECT_EQ(abort_search, 1);

    abort_search = 0;
    limits.go_flags = GO_INFINITE;
    send_input("stop\n");
    check_time();
    EXPECT_EQ(abort_search, 1);

    abort_search = 0;
    limits.go_flags = 0;
    limits.stop_time = clock_ms() + 100000;
    check_time();
    EXPECT_EQ(abort_search, 0);
}

TEST(CheckTime, NodeRateEveryFiveSecondsInUciMode) {
    search_setup("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    limits.go_flags = GO_INFINITE;
    set_uci_mode(true);
    counters.nodes = 1000000;
    counters.start_time = clock_ms() - 2000;
    counters.last_rate_time = clock_ms() - 6000;
    const std::string out = captured(check_time);
    EXPECT_EQ(out.substr(0, std::string("info nodes 1000000 nps ").size()), "info nodes 1000000 nps ") << out;
    EXPECT_EQ(captured(check_time), "");  // not again within five seconds
    set_uci_mode(false);
    counters.last_rate_time = clock_ms() - 6000;
    EXPECT_EQ(captured(check_time), "");
}

// The 32-bit clock wraps every 49.7 days. Shifted near the wrap, a stop time
// beyond it must not count as passed, and a clock that wraps after the stop
// time must still have passed it. The margins are far wider than any stall.
TEST(CheckTime, StopTimeHoldsAcrossTheClockWrap) {
    search_setup("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    limits.go_flags = 0;
    constexpr uint32_t BUDGET = 60000, MARGIN = 20000;
    const uint32_t starts[] = {
        0xFFFFFFFFu - 1000,    // the stop time wraps, the clock not yet
        0xFFFFFFFFu - 70000,   // the clock wraps after the stop time
        0u - BUDGET,           // the stop time lands on 0
        0x7FFFFFFFu - 1000,    // the stop time passes the sign bit
    };
    for (const uint32_t start : starts) {
        clock_offset = 0;
        clock_offset = start - clock_ms();
        counters.last_rate_time = clock_ms();
        limits.stop_time = clock_ms() + BUDGET;
        abort_search = 0;
        check_time();
        EXPECT_EQ(abort_search, 0) << start;
        clock_offset += BUDGET - MARGIN;
        check_time();
        EXPECT_EQ(abort_search, 0) << start;
        clock_offset += 2 * MARGIN;
        check_time();
        EXPECT_EQ(abort_search, 1) << start;
    }
    clock_offset = 0;
}

// ---- go -----------------------------------------------------------------------

std::string go(const char* position, const char* args) {
    char pos[256], text[256];
    snprintf(pos, sizeof pos, "%s", position);
    snprintf(text, sizeof text, "%s", args);
    position_command(pos);
    set_uci_mode(true);
    return captured([&] { go_command(text); });
}

bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(GoCommand, ReadsTheClockOfTheSideToMoveAndMovesToGo) {
    search_setup("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    const std::string out = go("startpos moves e2e4", "depth 2 wtime 60000 btime 30000 movestogo 20");
    EXPECT_EQ(out.substr(0, 20), "got 20 from line 20\n");
    EXPECT_EQ(plain_carry.time_left, 30000 - 1200);
    EXPECT_EQ(plain_carry.depth_limit, 2);
    EXPECT_NE(out.find("\nbestmove "), std::string::npos) << out;
    EXPECT_EQ(out.find("bestmove a1a1"), std::string::npos) << out;

    // The depth stays; a "go" without the clock keeps the old one.
    go("startpos", "btime 5000");
    EXPECT_EQ(plain_carry.depth_limit, 2);
    EXPECT_EQ(plain_carry.time_left, 28800 - 28800 / 40);
}

TEST(GoCommand, DepthLimitsAndPositionsWithoutAMove) {
    search_setup("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    // Depth 0: one line, no search, no move.
    std::string out = go("startpos", "depth 0 wtime 1000");
    EXPECT_TRUE(std::regex_match(out, std::regex("info depth \\d+ score cp 0 time \\d+ nodes 0 pv \nbestmove a1a1 \n")))
        << out;
    // Depths beyond the stacks' reach are cut to 50.
    out = go("fen k7/8/1Q6/8/8/8/8/7K b - -", "depth 99999999999 wtime 1000 btime 1000");
    EXPECT_EQ(plain_carry.depth_limit, 50);
    EXPECT_TRUE(ends_with(out, "bestmove a1a1 \n")) << out;
    out = go("fen k7/8/1Q6/8/8/8/8/7K b - -", "depth 120");
    EXPECT_EQ(plain_carry.depth_limit, 50);
    plain_carry.depth_limit = 50;
}

TEST(GoCommand, RefusesABoardItCannotPlayOn) {
    search_setup("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    // White to move while black's king stands in check.
    const std::string out = go("fen k7/8/8/8/8/8/8/R6K w - -", "depth 3 wtime 1000");
    EXPECT_TRUE(ends_with(out, "bestmove a1a1 \n")) << out;
    EXPECT_EQ(out.find("info"), std::string::npos) << out;
}

// A budget that spans the wrap is spent, not cut short: with the clock just
// before it, a 1.5 s budget once answered within milliseconds.
TEST(GoCommand, BudgetAcrossTheClockWrap) {
    search_setup("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    clock_offset = 0;
    clock_offset = 0xFFFFFFFFu - 700 - clock_ms();
    const auto started = std::chrono::steady_clock::now();
    const std::string out = go("startpos", "wtime 60000 btime 60000");
    const auto took = std::chrono::steady_clock::now() - started;
    clock_offset = 0;
    EXPECT_GE(took, std::chrono::milliseconds(1400)) << out;
    EXPECT_NE(out.find("bestmove "), std::string::npos) << out;
}

TEST(GoCommand, InfiniteAndPonderSearchesWaitForTheirCommands) {
    search_setup("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    // "stop" at the first poll ends the search and the answer follows.
    send_input("stop\n");
    std::string out = go("startpos", "infinite depth 50");
    EXPECT_TRUE(out.find("bestmove ") != std::string::npos) << out;
    EXPECT_EQ(limits.go_flags, 0);

    // A search that reaches its depth first waits for "stop"; lines read
    // meanwhile are refused.
    send_input("isready\nstop\n");
    out = go("startpos", "infinite depth 1");
    const size_t refused = out.find("\nUnexpected command: isready\nbestmove ");
    EXPECT_NE(refused, std::string::npos) << out;
    EXPECT_EQ(out.find("bestmove a1a1"), std::string::npos) << out;

    // After "ponderhit" the clock stops the search.
    send_input("ponderhit\n");
    out = go("startpos", "ponder wtime 2000 btime 2000 depth 50");
    EXPECT_TRUE(out.find("bestmove ") != std::string::npos) << out;
    EXPECT_EQ(limits.go_flags, 0);
    plain_carry.depth_limit = 50;
}

}  // namespace
}  // namespace vorpent::searchtest
