// The Full UCI option seen from outside: every "go" limit alone and
// combined, input while thinking, the extra output, the fifty-move rule, new
// games, and the answers to bad input.
#include <string>
#include <vector>

#include "protocol/engine_process.h"

namespace vorpent::protocol {
namespace {

constexpr const char* FULL_UCI = "uci\nsetoption name Full UCI value true\n";

// The lines of the text, but the node-rate lines, which come by the clock.
std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
        if (!matches(text.substr(start, end - start), "info nodes %d nps %d"))
            lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The output of a full-UCI session behind the uci answer: the input is sent,
// the engine answers its "go" commands and ends at end of input (which, come
// during a search, would end it at once).
std::string session(const std::string& input, int answers = 1) {
    Engine engine;
    EXPECT_TRUE(engine.send(FULL_UCI + input));
    for (int i = 0; i < answers; i++)
        EXPECT_TRUE(engine.wait_for("bestmove") && engine.wait_for("\n")) << engine.output();
    const EngineResult r = engine.finish();
    EXPECT_TRUE(exited_with(r, 1));
    const std::string out = strip_banner(r.out);
    EXPECT_TRUE(out.starts_with(uci_answer())) << out;
    return out.substr(uci_answer().size());
}

// What a search printed: its last iteration line and its answer.
struct Searched {
    std::string last_info;
    std::string bestmove;  // the whole line
    int depth = -1;
    long long nodes = -1;
    int time = -1;
};

// The value behind a label on a line, as a number; -1 without the label.
long long field(const std::string& line, const std::string& label) {
    const size_t at = line.find(" " + label + " ");
    return at == std::string::npos ? -1 : std::stoll(line.substr(at + label.size() + 2));
}

Searched last_search(const std::string& out) {
    Searched s;
    for (const std::string& line : lines_of(out)) {
        if (line.starts_with("info depth ")) s.last_info = line;
        if (line.starts_with("bestmove")) s.bestmove = line;
    }
    s.depth = static_cast<int>(field(s.last_info, "depth"));
    s.nodes = field(s.last_info, "nodes");
    s.time = static_cast<int>(field(s.last_info, "time"));
    return s;
}

constexpr const char* INFO_LINE =
    "info depth %d seldepth %d score %*time %d nodes %d nps %d hashfull %d pv %M";

// ---- go: each limit alone and combined --------------------------------------------

struct LimitCase {
    const char* name;
    const char* position;
    const char* go;
    const char* last_info;  // pattern of the last iteration line
    const char* bestmove;   // pattern of the answer
};
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class GoLimit : public ::testing::TestWithParam<LimitCase> {};

// Each search ends by the limit the case expects, without a "stop".
TEST_P(GoLimit, EndsAtItsFirstLimit) {
    const LimitCase& c = GetParam();
    const std::string out = session(std::string("position ") + c.position + "\n" + c.go + "\n");
    const Searched s = last_search(out);
    EXPECT_TRUE(matches(s.last_info, c.last_info)) << out;
    EXPECT_TRUE(matches(s.bestmove, c.bestmove)) << out;
    for (const std::string& line : lines_of(out))
        EXPECT_TRUE(matches(line, INFO_LINE) || line.starts_with("info depth 0 score ") || line.starts_with("info string ") ||
                    line.starts_with("bestmove"))
            << line;
}

constexpr const char* MATE_IN_TWO = "fen 5r1k/pp4pp/7N/3Q4/8/8/PP3PPP/6K1 w - - 0 1";

INSTANTIATE_TEST_SUITE_P(
    Limits, GoLimit,
    ::testing::Values(
        LimitCase{"Depth", "startpos", "go depth 4", "info depth 4 %*", "bestmove %m ponder %m"},
        LimitCase{"Nodes", "startpos", "go nodes 5000", "info depth %d %* nodes 5000 %*", "bestmove %m ponder %m"},
        LimitCase{"DepthBeforeNodes", "startpos", "go depth 3 nodes 10000000", "info depth 3 %*", "bestmove %m%*"},
        LimitCase{"NodesBeforeDepth", "startpos", "go depth 30 nodes 3000", "%* nodes 3000 %*", "bestmove %m%*"},
        LimitCase{"DepthBeforeMovetime", "startpos", "go movetime 100000 depth 2", "info depth 2 %*", "bestmove %m%*"},
        LimitCase{"DepthBeforeClock", "startpos", "go wtime 100000 btime 100000 winc 1000 binc 1000 depth 3",
                  "info depth 3 %*", "bestmove %m%*"},
        LimitCase{"Mate", MATE_IN_TWO, "go mate 2", "info depth %d %* score mate 2 %* pv d5g8 %M",
                  "bestmove d5g8 ponder f8g8"},
        LimitCase{"NodesBeforeMate", "startpos", "go mate 3 nodes 2000", "%* nodes 2000 %*", "bestmove %m%*"},
        LimitCase{"SearchmovesNarrowTheRoot", "startpos", "go searchmoves a2a3 a2a4 depth 3", "info depth 3 %*",
                  "bestmove a2a%*"},
        LimitCase{"SearchmovesAfterTheLimits", "startpos", "go depth 2 searchmoves g1h3", "info depth 2 %* pv g1h3 %M",
                  "bestmove g1h3%*"},
        // No listed move is legal: the whole root is searched.
        LimitCase{"SearchmovesNoneLegal", "startpos", "go depth 2 searchmoves e7e5 e2e5", "info depth 2 %*",
                  "bestmove %m%*"},
        // Fool's mate and a stalemate: nothing to search, and UCI's null move.
        LimitCase{"Checkmated", "startpos moves f2f3 e7e5 g2g4 d8h4", "go depth 3", "info depth 0 score mate 0",
                  "bestmove 0000"},
        LimitCase{"Stalemated", "fen 7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "go wtime 1000 btime 1000",
                  "info depth 0 score cp 0", "bestmove 0000"},
        // The side not to move is in check: the board is refused.
        LimitCase{"RefusedBoard", "fen 4k3/8/8/8/8/8/8/r3K3 b - - 0 1", "go depth 3", "", "bestmove 0000"}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

// A root without a legal move answers the null move also after a search
// of another position, whose line is still in the engine's tables.
TEST(FullUciGo, NoLegalMoveAfterAnotherSearch) {
    const std::string out =
        session("position startpos\ngo depth 3\nposition startpos moves f2f3 e7e5 g2g4 d8h4\ngo depth 3\n", 2);
    EXPECT_TRUE(out.ends_with("info depth 0 score mate 0\nbestmove 0000\n")) << out;
}

// A node limit is exact and the search deterministic: the same position and
// limit answer alike in any process.
TEST(FullUciGo, NodeLimitIsExactAndRepeatable) {
    const std::string input =
        "position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1\ngo nodes 54321\n";
    const Searched first = last_search(session(input));
    const Searched second = last_search(session(input));
    EXPECT_EQ(first.nodes, 54321);
    EXPECT_EQ(second.nodes, 54321);
    EXPECT_EQ(first.bestmove, second.bestmove);
    EXPECT_EQ(first.last_info.substr(first.last_info.find(" pv ")), second.last_info.substr(second.last_info.find(" pv ")));
}

// A node limit past 32 bits is taken as it is, up to the largest; the depth
// ends these searches first. (A limit past 32 bits reached: Threads.*.)
TEST(FullUciGo, NodeLimitsPastThirtyTwoBitsAreTaken) {
    for (const char* nodes : {"4294967296", "5000000000", "9223372036854775807"}) {
        const std::string out = session(std::string("position startpos\ngo depth 3 nodes ") + nodes + "\n");
        EXPECT_EQ(out.find("info string"), std::string::npos) << out;
        EXPECT_EQ(last_search(out).depth, 3) << out;
    }
}

// The engine thinks for the fixed time and answers soon after it; the bound
// above is wide for a loaded machine (bench/clock_bench.py measures it).
TEST(FullUciGo, MovetimeIsSpent) {
    const int64_t sent = now_ms();
    const Searched s = last_search(session("position startpos\ngo movetime 300\n"));
    const int64_t took = now_ms() - sent;
    EXPECT_GE(took, 300 - 10);  // the default Move Overhead is kept back
    EXPECT_LE(took, 3000);
    EXPECT_GE(s.time, 250) << s.last_info;
    EXPECT_TRUE(matches(s.bestmove, "bestmove %m ponder %m")) << s.bestmove;
}

// A clock of a millisecond still gets a searched move, at once.
TEST(FullUciGo, TinyClockAnswersAfterOneIteration) {
    const int64_t sent = now_ms();
    const std::string out = session("position startpos moves e2e4\ngo wtime 1 btime 1 winc 0 binc 0\n");
    EXPECT_LE(now_ms() - sent, 2000);
    const Searched s = last_search(out);
    EXPECT_EQ(s.depth, 1) << out;
    EXPECT_TRUE(playable("startpos moves e2e4", s.bestmove.substr(9, 4))) << out;
}

// A "go" without the mover's clock has no clock at all: the opponent's
// clock alone, or no limit whatever, searches until "stop".
TEST(FullUciGo, WithoutALimitSearchesUntilStop) {
    for (const char* go : {"go\n", "go btime 1\n", "go infinite depth 1\n"}) {
        Engine engine;
        ASSERT_TRUE(engine.send(std::string(FULL_UCI) + "position startpos\n" + go));
        ASSERT_TRUE(engine.wait_for("info depth ")) << engine.output();
        EXPECT_FALSE(engine.wait_for("bestmove", 300)) << go << engine.output();
        ASSERT_TRUE(engine.send("stop\n"));
        EXPECT_TRUE(engine.wait_for("bestmove ")) << engine.output();
        EXPECT_TRUE(exited_with(engine.finish(), 1));
    }
}

// Limits are not carried over: the second "go" has no depth limit.
TEST(FullUciGo, NoLimitCarriesOver) {
    const std::string out = session("position startpos\ngo depth 1\ngo nodes 30000\n", 2);
    EXPECT_GT(last_search(out).depth, 1) << out;
}

// ---- Input while thinking -------------------------------------------------------

// Commands for after the search wait until it has answered, then run in order.
TEST(FullUciInput, CommandsDuringASearchRunAfterIt) {
    Engine engine;
    ASSERT_TRUE(engine.send(std::string(FULL_UCI) + "position startpos\ngo infinite\n"));
    ASSERT_TRUE(engine.wait_for("info depth 3 ")) << engine.output();
    ASSERT_TRUE(engine.send("setoption name Hash value 16\nposition startpos moves e2e4\ngo depth 2\nboard\n"));
    EXPECT_FALSE(engine.wait_for("bestmove", 200)) << engine.output();
    ASSERT_TRUE(engine.send("stop\n"));
    ASSERT_TRUE(engine.wait_for("total ply: 1\n")) << engine.output();
    const EngineResult r = engine.finish();
    EXPECT_TRUE(exited_with(r, 1));
    const std::string out = r.out;
    const size_t first = out.find("bestmove ");
    const size_t hash = out.find("info string setting hash size to 16\n");
    const size_t second = out.find("bestmove ", first + 1);
    const size_t board = out.find("The Board");
    ASSERT_NE(second, std::string::npos) << out;
    EXPECT_LT(first, hash);
    EXPECT_LT(hash, second);
    EXPECT_LT(second, board);
    // The second search answered for black, after e2e4.
    EXPECT_TRUE(playable("startpos moves e2e4", out.substr(second + 9, 4))) << out;
}

// ---- Output -----------------------------------------------------------------

// Lines that are no protocol become "info string" lines; Ponder is accepted.
class FullUciMessages : public ::testing::TestWithParam<Exchange> {};

TEST_P(FullUciMessages, AreInfoStrings) {
    EXPECT_EQ(reply(std::string(FULL_UCI) + GetParam().input + "isready\n"),
              uci_answer() + GetParam().output + "readyok\n");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FullUciMessages,
    ::testing::Values(
        Exchange{"setoption name Hash value 32\n", "info string setting hash size to 32\n"},
        Exchange{"setoption name Ponder value true\n", ""},
        Exchange{"setoption name SyzygyPath value /tb\n", "info string unsupported option: SyzygyPath value /tb\n"},
        Exchange{"position startpos moves e2e4 e2e4\n", "info string Error, Invalid move: e2e4 \n"},
        Exchange{"position fen 9/8 w - - 0 1\n", "info string FEN error \n"},
        Exchange{"position fen 8/8/8/8/8/8/8/8 w - -\ngo depth 1\n",
                 "info string Illegal position: each side needs exactly one king and the side not to move must not be "
                 "in check\nbestmove 0000\n"},
        Exchange{"register later\n", "info string illegal command: later\n"},
        // Bad values: said so, and nothing else changes.
        Exchange{"setoption name Full UCI value yes\n", "info string Full UCI takes true or false, not 'yes': unchanged\n"},
        Exchange{"setoption name move overhead value 5001\n",
                 "info string Move Overhead takes a whole number from 0 to 5000, not '5001': unchanged\n"},
        Exchange{"setoption name Move Overhead value -1\n",
                 "info string Move Overhead takes a whole number from 0 to 5000, not '-1': unchanged\n"},
        Exchange{"setoption name MOVE   OVERHEAD value 250\n", ""}));

struct BadGo {
    const char* go;
    const char* notices;  // the info string lines before the search
};
void PrintTo(const BadGo& c, std::ostream* os) { *os << c.go; }

class FullUciBadGo : public ::testing::TestWithParam<BadGo> {};

// Each bad value is named and its limit ignored; the depth limit that follows
// it ends the search.
TEST_P(FullUciBadGo, IsReportedAndIgnored) {
    const std::string out = session(std::string("position startpos\n") + GetParam().go + " depth 2\n");
    EXPECT_TRUE(out.starts_with(GetParam().notices)) << out;
    EXPECT_EQ(last_search(out).depth, 2) << out;
}

INSTANTIATE_TEST_SUITE_P(
    Values, FullUciBadGo,
    ::testing::Values(
        BadGo{"go movetime -5", "info string go movetime -5: ignored, movetime takes a whole number from 0 to 2147483647\n"},
        BadGo{"go nodes abc", "info string go nodes abc: ignored, nodes takes a whole number from 1 to 9223372036854775807\n"},
        BadGo{"go nodes 0", "info string go nodes 0: ignored, nodes takes a whole number from 1 to 9223372036854775807\n"},
        BadGo{"go nodes 9223372036854775808",
              "info string go nodes 9223372036854775808: ignored, nodes takes a whole number from 1 to "
              "9223372036854775807\n"},
        BadGo{"go depth 99999999999999999999",
              "info string go depth 99999999999999999999: ignored, depth takes a whole number from 1 to 50\n"},
        BadGo{"go mate 3x", "info string go mate 3x: ignored, mate takes a whole number from 1 to 2147483647\n"},
        BadGo{"go winc -10 btime 5000", "info string go winc -10: ignored, winc takes a whole number from 0 to 2147483647\n"},
        BadGo{"go movestogo 0", "info string go movestogo 0: ignored, movestogo takes a whole number from 1 to 2147483647\n"},
        BadGo{"go wtime many", "info string go wtime many: ignored, wtime takes a whole number of milliseconds\n"},
        BadGo{"go sometime 5", "info string go sometime: unknown word, ignored\ninfo string go 5: unknown word, ignored\n"},
        BadGo{"go searchmoves e7e5 e2e4", "info string go searchmoves e7e5: not a legal move, ignored\n"}),
    [](const ::testing::TestParamInfo<BadGo>& info) { return "Case" + std::to_string(info.index); });

// A clock below zero is no clock to ignore: the engine answers at once.
TEST(FullUciGo, NegativeClockAnswersAtOnce) {
    const std::string out = session("position startpos\ngo wtime -20 btime 1000\n");
    EXPECT_TRUE(out.starts_with("info string go wtime -20: read as 0\n")) << out;
    EXPECT_EQ(last_search(out).depth, 1) << out;
}

// ---- The fifty-move rule ---------------------------------------------------------

// With 99 half-moves on the FEN's clock, every quiet move draws, unless it
// mates; the default reads no clock and sees the queen's worth.
TEST(FullUciFifty, TheFensClockCountsToADraw) {
    const std::string drawn = session("position fen 8/8/8/8/8/2k5/8/K6Q w - - 99 80\ngo depth 4\n");
    EXPECT_TRUE(matches(last_search(drawn).last_info, "info depth 4 seldepth %d score cp 0 %*")) << drawn;
    const std::string mate = session("position fen 6k1/8/6K1/8/8/8/8/R7 w - - 99 80\ngo depth 4\n");
    EXPECT_TRUE(matches(last_search(mate).last_info, "%* score mate 1 %* pv a1a8 ")) << mate;
    const std::string fresh = session("position fen 8/8/8/8/8/2k5/8/K6Q w - - 0 80\ngo depth 4\n");
    EXPECT_GT(field(last_search(fresh).last_info, "cp"), 500) << fresh;
    const std::string plain = reply("uci\nposition fen 8/8/8/8/8/2k5/8/K6Q w - - 99 80\ngo depth 4\n");
    EXPECT_EQ(plain.find("score cp 0 "), std::string::npos) << plain;
}

// ---- New games and the switch ------------------------------------------------------

// After "ucinewgame" a search replays a fresh engine's node for node.
TEST(FullUciNewGame, ReplaysAFreshEngine) {
    const std::string search = "position startpos moves d2d4 g8f6\ngo depth 6\n";
    const std::string fresh = session(search);
    const std::string after = session("position startpos moves e2e4\ngo depth 7\nucinewgame\n" + search, 2);
    const std::vector<std::string> a = lines_of(fresh);
    std::vector<std::string> b = lines_of(after);
    b.erase(b.begin(), b.begin() + static_cast<long>(b.size() - a.size()));
    ASSERT_EQ(a.size(), b.size()) << fresh << after;
    for (size_t i = 0; i < a.size(); i++) {
        EXPECT_EQ(field(a[i], "nodes"), field(b[i], "nodes")) << a[i] << "\n" << b[i];
        EXPECT_EQ(a[i].substr(a[i].find(" pv ") + 1), b[i].substr(b[i].find(" pv ") + 1));
    }
}

// Switched off again, the engine is its plain self: an unknown "go" word is
// ignored quietly and isready during a search is refused.
TEST(FullUciSwitch, OffRestoresThePlainProtocol) {
    Engine engine;
    ASSERT_TRUE(engine.send(std::string(FULL_UCI) + "setoption name FULL uci value FALSE\ngo infinite foo\n"));
    ASSERT_TRUE(engine.wait_for("info depth")) << engine.output();
    ASSERT_TRUE(engine.send("isready\n"));
    EXPECT_TRUE(engine.wait_for("Unexpected command: isready\n")) << engine.output();
    ASSERT_TRUE(engine.send("stop\n"));
    EXPECT_TRUE(engine.wait_for("bestmove ") && engine.wait_for("\n")) << engine.output();
    const EngineResult r = engine.finish();
    EXPECT_TRUE(exited_with(r, 1));
    EXPECT_EQ(r.out.find("info string"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("seldepth"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace vorpent::protocol
