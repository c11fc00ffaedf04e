// Searching over the protocol: "go" and its answer, the commands read while
// the engine thinks, and the Hash option.
#include <string>
#include <vector>

#include "protocol/engine_process.h"

namespace vorpent::protocol {
namespace {

// Sends the input, waits for the answer to the last "go", then ends the
// session at end of input. Returns the output behind the banner.
std::string search(std::string_view input) {
    Engine engine;
    EXPECT_TRUE(engine.send(input));
    EXPECT_TRUE(engine.wait_for("bestmove ") && engine.wait_for("\n")) << engine.output();
    const EngineResult r = engine.finish();
    EXPECT_TRUE(exited_with(r, 1));
    return strip_banner(r.out);
}

struct UciSearch {
    int last_depth = -1;       // depth of the last info line
    std::string best;          // move of the bestmove line
    int bestmove_lines = 0;
    bool well_formed = true;   // every line an info line or the bestmove line
};

UciSearch parse_uci_search(std::string_view out) {
    UciSearch s;
    size_t start = 0;
    while (start < out.size()) {
        size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        const std::string line(out.substr(start, end - start));
        if (matches(line, "info depth %d score cp %d time %d nodes %d pv %M") ||
            matches(line, "info depth %d score mate %d time %d nodes %d pv %M")) {
            s.last_depth = std::stoi(line.substr(11));
        } else if (matches(line, "bestmove %m ") || matches(line, "bestmove %m ponder %m")) {
            s.best = line.substr(9, line.find(' ', 9) - 9);
            ++s.bestmove_lines;
        } else if (!matches(line, "info nodes %d nps %d")) {
            s.well_formed = false;
        }
        start = end + 1;
    }
    return s;
}

// ---- go ---------------------------------------------------------------------

TEST(GoCommand, DepthLimitedSearchAnswersWithALegalMove) {
    const std::string out = search("uci\ngo depth 3 wtime 60000 btime 60000\n");
    ASSERT_EQ(out.substr(0, uci_answer().size()), uci_answer());
    const std::string rest = out.substr(uci_answer().size());
    const UciSearch s = parse_uci_search(rest);
    EXPECT_TRUE(s.well_formed) << rest;
    EXPECT_EQ(s.last_depth, 3) << rest;
    EXPECT_EQ(s.bestmove_lines, 1) << rest;
    const std::string legal = " h2h3 h2h4 g2g3 g2g4 f2f3 f2f4 e2e3 e2e4 d2d3 d2d4 c2c3 c2c4 b2b3 b2b4 a2a3 a2a4 g1f3 g1h3 b1a3 b1c3 ";
    EXPECT_NE(legal.find(" " + s.best + " "), std::string::npos) << rest;
    EXPECT_EQ(rest.substr(rest.rfind("bestmove")).back(), '\n');
}

TEST(GoCommand, DepthLimitStaysForLaterSearches) {
    const std::string first = "uci\ngo depth 2 wtime 60000 btime 60000\n";
    Engine engine;
    ASSERT_TRUE(engine.send(first));
    ASSERT_TRUE(engine.wait_for("bestmove ") && engine.wait_for("\n")) << engine.output();
    const size_t second_starts = engine.output().size();
    ASSERT_TRUE(engine.send("go wtime 60000 btime 60000\n"));
    ASSERT_TRUE(engine.wait_for("bestmove ") && engine.wait_for("\n")) << engine.output();
    const EngineResult r = engine.finish();
    EXPECT_TRUE(exited_with(r, 1));
    const UciSearch s = parse_uci_search(std::string_view(r.out).substr(second_starts));
    EXPECT_TRUE(s.well_formed) << r.out;
    EXPECT_EQ(s.last_depth, 2) << r.out;
    EXPECT_EQ(s.bestmove_lines, 1) << r.out;
}

TEST(GoCommand, DepthZeroSearchesNothing) {
    const std::string out = search("uci\ngo depth 0\n");
    EXPECT_TRUE(matches(out, uci_answer() + "info depth 0 score cp 0 time %d nodes 0 pv \nbestmove a1a1 \n"))
        << out;
}

TEST(GoCommand, ConsoleModeShowsTheBudgetAndStatistics) {
    const std::string out = search("position startpos moves e2e4\ngo wtime 60000 btime 30000 movestogo 20 depth 1\n");
    EXPECT_TRUE(matches(out,
                        "got 20 from line 20 depth 1\n"
                        "cur_time: %d    stop_time: %d \n"
                        "Using 1.200  secs out of 28.800 time left\n"
                        "  1  %_%d    %_%d  %_%d    %m \n"
                        "Time: %d.%d  Nodes: %d  Nps: %d \n"
                        "check %d  prom %d  p7 %d  single %d  mt %d  kt 0 simple %d \n"
                        "max hist: %d  iid_cnt: %d\n"
                        "bestmove %m \n"))
        << out;
}

// Blanks and tabs may come in runs between tokens, and a carriage return
// may end the line. With the runs read as tokens, this FEN put the kings a
// rank lower and gave the move to white.
TEST(GoCommand, AnyRunOfBlanksBetweenTokens) {
    const std::string out = search("position fen  8/8/8/4k3/8/8/4K3/8  b - - 0 1\r\ngo\tmovestogo \t20  depth 3\r\n");
    EXPECT_TRUE(out.starts_with("got 20 from line 20 depth 3\n")) << out;
    EXPECT_TRUE(matches(out.substr(out.rfind("bestmove")), "bestmove e5%*")) << out;
}

// A search stopped before any root move has a score still answers a legal
// move: the first in generation order. With none to play, or at depth 0,
// the answer is a1a1 (see the other tests).
TEST(GoCommand, StoppedBeforeAnyScoreAnswersTheFirstLegalMove) {
    const std::string out = search("uci\nposition fen k7/qqqqqqq1/8/8/8/8/QQQQQQQ1/K7 w - - 0 1\ngo wtime 0 btime 0\n");
    EXPECT_TRUE(out.ends_with(" pv \nbestmove a1b1 \n")) << out;
}

// ---- Answers a GUI plays back ---------------------------------------------------

struct AnswerCase {
    const char* name;
    const char* position;  // the text behind "position"
    const char* go;        // the "go" line, and what follows it
};
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class Answer : public ::testing::TestWithParam<AnswerCase> {};

// A GUI sends the ponder move back and shows the pv: each must be a line of
// real moves from the root, and the last pv is the one the answer comes from.
TEST_P(Answer, BestmovePonderAndEveryPvArePlayable) {
    const AnswerCase& c = GetParam();
    const std::string out = search(std::string("uci\nposition ") + c.position + "\n" + c.go);
    std::vector<std::string> pvs;
    std::string best, ponder;
    size_t start = uci_answer().size();
    for (size_t end = out.find('\n', start); end != std::string::npos; start = end + 1, end = out.find('\n', start)) {
        const std::string line = out.substr(start, end - start);
        if (line.starts_with("info depth ")) pvs.push_back(line.substr(line.find(" pv ") + 4));
        if (line.starts_with("bestmove ")) {
            const std::vector<std::string> w = words(line);
            best = w.at(1);
            if (w.size() == 4 && w[2] == "ponder") ponder = w[3];
        }
    }
    ASSERT_FALSE(pvs.empty()) << out;
    const std::vector<std::string> last = words(pvs.back());
    ASSERT_FALSE(last.empty()) << out;
    EXPECT_EQ(last[0], best) << out;
    EXPECT_EQ(ponder, last.size() > 1 ? last[1] : "") << out;
    for (const std::string& pv : pvs) EXPECT_TRUE(playable(c.position, pv));
    EXPECT_TRUE(playable(c.position, best + " " + ponder));
}

INSTANTIATE_TEST_SUITE_P(
    Searches, Answer,
    ::testing::Values(
        // Without a clock the search stops at its first poll, in iteration 5;
        // the check ...Ne2+ became best after a longer line, and b3f3 of that
        // line does not answer it.
        AnswerCase{"CheckAfterALongerLine", "fen 2k2r2/2p5/1pq5/p1p1n3/P1P2n1B/1R4Pp/2QR4/6K1 b - - 0 1", "go depth 5\n"},
        // Stopped at the first poll before the iteration found a new best
        // move: the line of the previous iteration stands.
        AnswerCase{"StoppedInAnIteration", "startpos", "go infinite\nstop\n"},
        AnswerCase{"StoppedInKiwipete", "fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                   "go infinite\nstop\n"},
        AnswerCase{"UnderAClock", "startpos moves e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 e1g1",
                   "go wtime 20000 btime 20000\n"}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// ---- Input while thinking -----------------------------------------------------

TEST(InSearchInput, StopInTheSameWriteAsGoIsSeen) {
    Engine engine;
    ASSERT_TRUE(engine.send("uci\ngo infinite\nstop\n"));
    EXPECT_TRUE(engine.wait_for("bestmove ")) << engine.output();
    // Back in the command loop.
    ASSERT_TRUE(engine.send("isready\n"));
    EXPECT_TRUE(engine.wait_for("readyok\n")) << engine.output();
    EXPECT_TRUE(exited_with(engine.finish(), 1));
}

TEST(InSearchInput, EachStopEndsOneSearchAndLaterLinesReachTheCommandLoop) {
    // "bench" runs ten searches; ten "stop" lines end one each, at its first
    // poll. A search that is unwinding must not eat the lines behind them.
    std::string input = "bench\n";
    for (int i = 0; i < 10; i++) input += "stop\n";
    input += "isready\n";
    Engine engine;
    ASSERT_TRUE(engine.send(input));
    EXPECT_TRUE(engine.wait_for("Averages: \n", 5000)) << engine.output();
    EXPECT_TRUE(engine.wait_for("readyok\n", 5000)) << engine.output();
    const EngineResult r = engine.finish();
    EXPECT_TRUE(exited_with(r, 1));
    EXPECT_EQ(r.out.find("Unexpected command"), std::string::npos) << r.out;
}

// ---- setoption ------------------------------------------------------------------

class HashOption : public ::testing::TestWithParam<Exchange> {};

TEST_P(HashOption, Answers) { EXPECT_EQ(reply(GetParam().input + "isready\n"), GetParam().output + "readyok\n"); }

INSTANTIATE_TEST_SUITE_P(
    Values, HashOption,
    ::testing::Values(Exchange{"setoption name Hash value 1\n", "setting hash size to 16\n"},
                      Exchange{"setoption name Hash value 0\n", "setting hash size to 4\n"},
                      Exchange{"setoption name Hash value 3\n", "setting hash size to 4\n"},
                      Exchange{"setoption name Hash value -7\n", "setting hash size to 4\n"},
                      Exchange{"setoption name Hash value abc\n", "setting hash size to 4\n"},
                      Exchange{"setoption name Hash value 200\n", "setting hash size to 200\n"},
                      Exchange{"setoption name Hash value 300\n", "setting hash size to 256\n"},
                      Exchange{"SETOPTION NAME hash VALUE 32\n", "setting hash size to 32\n"},
                      Exchange{"setoption name Hash value 8\nsetoption name Hash value 5\n",
                               "setting hash size to 8\nsetting hash size to 5\n"},
                      // Malformed: said nothing about, done nothing with.
                      Exchange{"setoption name Hash  value 32\n", ""},
                      Exchange{"setoption Hash value 32\n", ""},
                      Exchange{"setoption\n", ""},
                      Exchange{"setoption name Ponder value false\n", "unsupported option: Ponder value false\n"},
                      Exchange{"setoption name   Ponder value true\n", "unsupported option: Ponder value true\n"}));

}  // namespace
}  // namespace vorpent::protocol
