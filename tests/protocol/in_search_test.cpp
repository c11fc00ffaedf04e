// Lines that arrive while the engine thinks, in both protocol modes: by
// default only "stop", "ponderhit" and "quit" are read and every other line
// is refused and dropped; in Full UCI "isready" is answered at once,
// "debug" is taken, and the rest waits for the answer.
#include <string>

#include "protocol/engine_process.h"

namespace vorpent::protocol {
namespace {

struct InSearchCase {
    const char* name;
    bool full_uci;
    const char* go;        // the search, from the start position
    const char* sent;      // lines sent once it is thinking
    const char* at_once;   // what they must be answered with at once ("" for nothing)
    const char* then;      // lines sent after that; the search must still be thinking before them
    int status;            // how the program ends: 1 at end of input, 0 by "quit"
    const char* ends_with; // the end of the whole output
    const char* never;     // text the output must not hold
    int answer_within_ms;  // the answer must come this soon after `then`
};
void PrintTo(const InSearchCase& c, std::ostream* os) { *os << c.name; }

class InSearch : public ::testing::TestWithParam<InSearchCase> {};

TEST_P(InSearch, LineIsHandledAsItsModeSays) {
    const InSearchCase& c = GetParam();
    Engine engine;
    ASSERT_TRUE(engine.send(std::string(c.full_uci ? "uci\nsetoption name Full UCI value true\n" : "uci\n") +
                            "position startpos\n" + c.go));
    ASSERT_TRUE(engine.wait_for("info depth 3 ")) << engine.output();
    ASSERT_TRUE(engine.send(c.sent));
    if (*c.at_once) {
        EXPECT_TRUE(engine.wait_for(c.at_once, 1000)) << engine.output();
    }
    if (*c.then) {
        EXPECT_FALSE(engine.wait_for("bestmove", 200)) << "the search answered too soon\n" << engine.output();
        const int64_t sent = now_ms();
        ASSERT_TRUE(engine.send(c.then));
        EXPECT_TRUE(engine.wait_for("bestmove ") && engine.wait_for("\n")) << engine.output();
        EXPECT_LE(now_ms() - sent, c.answer_within_ms);
    }
    const EngineResult r = engine.finish();
    EXPECT_TRUE(exited_with(r, c.status));
    EXPECT_TRUE(r.out.ends_with(c.ends_with)) << r.out;
    EXPECT_EQ(r.out.find(c.never), std::string::npos) << r.out;
}

// "stop" answers at its next poll; the bound only keeps a hang from passing.
constexpr int AT_ONCE = DEFAULT_TIMEOUT_MS;

INSTANTIATE_TEST_SUITE_P(
    Modes, InSearch,
    ::testing::Values(
        InSearchCase{"PlainStopEndsAnInfiniteSearch", false, "go infinite\n", "", "", "stop\n", 1, "\n",
                     "Unexpected", AT_ONCE},
        InSearchCase{"PlainRefusesIsready", false, "go infinite\n", "isready\n", "Unexpected command: isready\n",
                     "stop\n", 1, "\n", "readyok", AT_ONCE},
        InSearchCase{"PlainQuitEndsAtOnce", false, "go infinite\n", "quit\n", "", "", 0,
                     "Quitting during think, bye\n", "bestmove", 0},
        // The clock does not stop a ponder search; "ponderhit" hands it back to
        // the clock, whose budget (counted from "go") is long gone here.
        InSearchCase{"PlainPonderWaitsForPonderhit", false, "go ponder wtime 2000 btime 2000\n", "", "",
                     "ponderhit\n", 1, "\n", "Unexpected", AT_ONCE},
        InSearchCase{"FullAnswersIsreadyWhileInfinite", true, "go infinite\n", "isready\ndebug on\n", "readyok\n",
                     "stop\n", 1, "\n", "Unexpected", AT_ONCE},
        InSearchCase{"FullAnswersIsreadyWhilePondering", true, "go ponder wtime 60000 btime 60000\n",
                     "isready\ndebug on\n", "readyok\n", "stop\n", 1, "\n", "Unexpected", AT_ONCE},
        InSearchCase{"FullQuitEndsAtOnce", true, "go infinite\n", "position startpos moves e2e4\nquit\n", "", "", 0,
                     "info string Quitting during think, bye\n", "bestmove", 0},
        // "ponderhit" starts the engine's own clock: the ponder search goes on,
        // now under the plan for a 3-second clock, and answers by itself.
        InSearchCase{"FullPonderhitHandsTheSearchToTheClock", true, "go ponder wtime 3000 btime 3000\n", "", "",
                     "ponderhit\n", 1, "\n", "Unexpected", 3000}),
    [](const ::testing::TestParamInfo<InSearchCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorpent::protocol
