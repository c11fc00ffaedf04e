// The search on several threads, driven as clients drive it: the input is
// read and answered during a threaded search, the node limit counts every
// thread and holds on any number of them, the counts pass 32 bits, the
// analysis options work alongside, and "quit" ends the helpers.
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "protocol/engine_process.h"

namespace vorpent::protocol {
namespace {

// The browser build searches on one thread only.
bool threads_announced() { return max_threads_text() != "1"; }

const std::string FULL = "uci\nsetoption name Full UCI value true\n";

// Runs a search to its answer, then ends the input (the engine leaves at the
// end of its input, also during a search).
EngineResult search_to_answer(const std::string& input) {
    Engine engine;
    EXPECT_TRUE(engine.send(input));
    EXPECT_TRUE(engine.wait_for("bestmove ") && engine.wait_for("\n")) << engine.output();
    return engine.finish();
}

// The last "nodes N" the engine printed before its answer.
uint64_t last_node_count(const std::string& out) {
    const size_t at = out.rfind(" nodes ");
    return at == std::string::npos ? 0 : std::stoull(out.substr(at + 7));
}

TEST(Threads, InputDuringAThreadedSearchAndQuit) {
    if (!threads_announced()) GTEST_SKIP() << "one thread only";
    Engine engine;
    ASSERT_TRUE(engine.send(FULL + "setoption name Threads value 4\nposition startpos\ngo infinite\n"));
    ASSERT_TRUE(engine.wait_for("info depth 3 ")) << engine.output();
    ASSERT_TRUE(engine.send("isready\n"));
    EXPECT_TRUE(engine.wait_for("readyok\n", 2000)) << engine.output();
    ASSERT_TRUE(engine.send("stop\n"));
    EXPECT_TRUE(engine.wait_for("bestmove ")) << engine.output();
    // A second search on the same helpers, ended by "quit" while it runs.
    ASSERT_TRUE(engine.send("position startpos moves e2e4\ngo ponder\n"));
    ASSERT_TRUE(engine.wait_for("info depth 3 ")) << engine.output();
    ASSERT_TRUE(engine.send("ponderhit\n"));
    ASSERT_TRUE(engine.send("quit\n"));
    const EngineResult r = engine.finish();
    EXPECT_TRUE(exited_with(r, 0));
    EXPECT_TRUE(r.out.ends_with("bye\n")) << r.out;
}

// The threads share what remains of the limit and look at the total more
// often as it nears: all of them together stop within 1% of the limit or
// 10,000 nodes past it, also with many more threads than cores (a limit
// counted on one thread would be passed threefold at three threads, and a
// look every 1,024 nodes of each thread would pass it by 64,000 at 64).
TEST(Threads, NodeLimitCountsEveryThread) {
    if (!threads_announced()) GTEST_SKIP() << "one thread only";
    constexpr uint64_t LIMIT = 300000;
    for (const char* threads : {"3", "64"}) {
        const EngineResult r = search_to_answer(FULL + "setoption name Threads value " + threads +
                                                "\nposition startpos\ngo nodes 300000\n");
        EXPECT_TRUE(exited_with(r, 1));
        // The line may stop at another thread's table entry after its first
        // move, so the answer may name no ponder move.
        ASSERT_TRUE(matches(r.out, "%*bestmove %m%*\n")) << r.out;
        const uint64_t nodes = last_node_count(r.out.substr(0, r.out.rfind("bestmove")));
        EXPECT_GE(nodes, LIMIT) << threads;
        EXPECT_LE(nodes, LIMIT + 10000) << threads << "\n" << r.out;
    }
}

// The counts of every "nodes N" and "nps R" the output shows, in order.
std::vector<uint64_t> counts_after(const std::string& out, const std::string& label) {
    std::vector<uint64_t> counts;
    for (size_t at = out.find(label); at != std::string::npos; at = out.find(label, at + 1))
        counts.push_back(std::stoull(out.substr(at + label.size())));
    return counts;
}

// A build of the engine whose threads each start counting 2^16 nodes below
// 2^32 (tests/seams), so that a search passes 32 bits on every thread at
// once: the reported total keeps growing, each rate is that total over the
// time, and a node limit past 32 bits stops the threads together just past
// it. (Each thread once counted in 32 bits; the total lost 2^32 whenever one
// wrapped, and such a limit was refused.)
TEST(Threads, CountsPassThirtyTwoBits) {
    if (!threads_announced()) GTEST_SKIP() << "one thread only";
    if (const char* other = getenv("VORPENT_BINARY"); other && *other) GTEST_SKIP() << "a native build's seam";
    constexpr uint64_t START = (uint64_t{1} << 32) - (uint64_t{1} << 16);
    constexpr uint64_t LIMIT = 2 * START + 1'000'000;
    EngineOptions options;
    options.binary = VORPENT_HIGH_COUNTS_BINARY;
    Engine engine(options);
    ASSERT_TRUE(engine.send(FULL + "setoption name Threads value 2\nposition startpos\ngo nodes " +
                            std::to_string(LIMIT) + "\n"));
    // Sanitizer builds search a million nodes in seconds.
    EXPECT_TRUE(engine.wait_for("bestmove ", 60000) && engine.wait_for("\n")) << engine.output();
    const EngineResult r = engine.finish();
    EXPECT_TRUE(exited_with(r, 1));
    const std::string out = r.out.substr(0, r.out.rfind("bestmove"));
    const std::vector<uint64_t> nodes = counts_after(out, " nodes ");
    ASSERT_GE(nodes.size(), 2u) << out;
    for (size_t i = 1; i < nodes.size(); i++) EXPECT_LE(nodes[i - 1], nodes[i]) << out;
    EXPECT_GE(nodes.back(), LIMIT) << out;
    EXPECT_LE(nodes.back(), LIMIT + 10000) << out;
    // The rates of the first lines, a few milliseconds in, pass 32 bits too.
    uint64_t highest_rate = 0;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("info depth ") || line.find(" nps ") == std::string::npos) continue;
        const uint64_t n = counts_after(line, " nodes ")[0], rate = counts_after(line, " nps ")[0];
        const uint64_t ms = counts_after(line, " time ")[0];
        EXPECT_EQ(rate, n * 1000 / (ms > 0 ? ms : 1)) << line;
        highest_rate = rate > highest_rate ? rate : highest_rate;
    }
    EXPECT_GT(highest_rate, uint64_t{1} << 32) << out;
}

// A match runner sets the options again before every game. Helpers started
// by a new thread count must wait for the next search, not rerun the last
// one while the table is resized under them (the sanitizer builds catch a
// helper that does).
TEST(Threads, OptionsSetAgainBetweenGames) {
    if (!threads_announced()) GTEST_SKIP() << "one thread only";
    Engine engine;
    ASSERT_TRUE(engine.send(FULL + "setoption name Threads value 2\nposition startpos\ngo depth 6\n"));
    ASSERT_TRUE(engine.wait_for("bestmove ")) << engine.output();
    for (int32_t game = 0; game < 8; game++) {
        const std::string threads = game % 2 ? "2" : "3", hash = game % 2 ? "16" : "32";
        ASSERT_TRUE(engine.send("setoption name Threads value " + threads + "\nsetoption name Hash value " + hash +
                                "\nucinewgame\nisready\nposition startpos moves e2e4\ngo depth 5\n"));
        ASSERT_TRUE(engine.wait_for("readyok\n")) << engine.output();
        ASSERT_TRUE(engine.wait_for("bestmove ")) << engine.output();
    }
    ASSERT_TRUE(engine.send("quit\n"));
    const EngineResult r = engine.finish();
    EXPECT_TRUE(exited_with(r, 0)) << r.out;
}

// More helpers than cores: the answer does not wait for those beyond the
// cores, so they may still be stopping when the commands after it come (here
// held during the search, then run at once). Each command that changes what
// they read (the table's size, a new game, the thread count, the next
// search) waits for them, and "quit" during a search joins them all (the
// sanitizer builds catch a helper that runs on).
TEST(Threads, MoreThreadsThanCoresAroundTheCommandsAfterAnAnswer) {
    if (!threads_announced()) GTEST_SKIP() << "one thread only";
    Engine engine;
    ASSERT_TRUE(engine.send(FULL + "setoption name Threads value 48\n"));
    for (int32_t i = 0; i < 6; i++) {
        const std::string hash = i % 2 ? "16" : "32";
        ASSERT_TRUE(engine.send("position startpos moves e2e4\ngo movetime 30\nsetoption name Hash value " + hash +
                                "\nucinewgame\nposition startpos\ngo depth 4\n"));
        ASSERT_TRUE(engine.wait_for("bestmove ") && engine.wait_for("bestmove ")) << engine.output();
        ASSERT_TRUE(engine.send("isready\n"));
        ASSERT_TRUE(engine.wait_for("readyok\n")) << engine.output();
    }
    ASSERT_TRUE(engine.send("setoption name Threads value 40\nposition startpos\ngo infinite\n"));
    ASSERT_TRUE(engine.wait_for("info depth 3 ")) << engine.output();
    ASSERT_TRUE(engine.send("quit\n"));
    const EngineResult r = engine.finish();
    EXPECT_TRUE(exited_with(r, 0)) << r.out;
    EXPECT_TRUE(r.out.ends_with("bye\n")) << r.out;
}

// Every kind of search a client asks for answers with one of its allowed
// moves on several threads.
struct ThreadedGo {
    const char* name;
    std::string input;
    std::string answer;   // pattern of the whole output's end
    std::string allowed;  // the moves the answer may name, blank-separated ("": any)
};
void PrintTo(const ThreadedGo& c, std::ostream* os) { *os << c.name; }

class ThreadedSearch : public ::testing::TestWithParam<ThreadedGo> {};

TEST_P(ThreadedSearch, AnswersAsOnOneThread) {
    if (!threads_announced()) GTEST_SKIP() << "one thread only";
    const EngineResult r = search_to_answer(GetParam().input);
    EXPECT_TRUE(exited_with(r, 1));
    EXPECT_TRUE(matches(r.out, GetParam().answer)) << r.out;
    if (!GetParam().allowed.empty()) {
        const std::vector<std::string> answer = words(r.out.substr(r.out.rfind("bestmove")));
        ASSERT_GE(answer.size(), 2u);
        EXPECT_NE((" " + GetParam().allowed + " ").find(" " + answer[1] + " "), std::string::npos) << r.out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ThreadedSearch,
    ::testing::Values(
        // On several threads the line may stop at another thread's table
        // entry after its first move, and the ponder move comes from the
        // line: an answer may have none.
        ThreadedGo{"PlainMode", "uci\nsetoption name Threads value 2\nposition startpos\n"
                                "go depth 6 wtime 100000000 btime 100000000\n",
                   "%*info depth 6 score cp %d time %d nodes %d pv %M\nbestmove %m%*\n", ""},
        ThreadedGo{"RankedLinesAmongSearchmoves",
                   FULL + "setoption name Threads value 2\nsetoption name MultiPV value 2\nposition startpos\n"
                          "go depth 6 searchmoves a2a3 h2h3 b1a3\n",
                   "%*multipv 1 %*multipv 2 %*\nbestmove %m%*\n", "a2a3 h2h3 b1a3"},
        ThreadedGo{"Chess960", FULL + "setoption name Threads value 2\nsetoption name UCI_Chess960 value true\n"
                                      "position fen bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9\n"
                                      "go depth 7\n",
                   "%*info depth 7 %*\nbestmove %m%*\n", ""},
        ThreadedGo{"MatedRoot", FULL + "setoption name Threads value 2\n"
                                       "position fen k7/1Q6/1K6/8/8/8/8/8 b - - 0 1\ngo depth 5\n",
                   "%*info depth 0 score mate 0\nbestmove 0000\n", ""}));

// A depth of 0 searches nothing, and counts none of the last search's nodes.
TEST(Threads, DepthZeroAfterASearchCountsNoNodes) {
    if (!threads_announced()) GTEST_SKIP() << "one thread only";
    Engine engine;
    ASSERT_TRUE(engine.send("uci\nsetoption name Threads value 2\nposition startpos\ngo depth 5 wtime 100000 btime 100000\n"));
    ASSERT_TRUE(engine.wait_for("bestmove ") && engine.wait_for("\n")) << engine.output();
    ASSERT_TRUE(engine.send("go depth 0\n"));
    ASSERT_TRUE(engine.wait_for("bestmove ") && engine.wait_for("\n")) << engine.output();
    const EngineResult r = engine.finish();
    EXPECT_TRUE(exited_with(r, 1));
    EXPECT_TRUE(matches(r.out, "%*bestmove %*\ninfo depth %d score cp 0 time %d nodes 0 pv \nbestmove a1a1 \n")) << r.out;
}

}  // namespace
}  // namespace vorpent::protocol
