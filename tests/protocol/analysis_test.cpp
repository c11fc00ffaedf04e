// The options for analysis and play: MultiPV, the strength limit, Clear Hash,
// UCI_ShowWDL, Threads, and "vorpent bench" on the command line.
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "protocol/engine_process.h"

namespace vorpent::protocol {
namespace {

constexpr const char* FULL_UCI = "uci\nsetoption name Full UCI value true\n";

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; start = end + 1, end = text.find('\n', start))
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// The output of a session that ends once its last "go" has answered.
std::string session(const std::string& input, int answers = 1) {
    Engine engine;
    EXPECT_TRUE(engine.send(input));
    for (int i = 0; i < answers; i++)
        EXPECT_TRUE(engine.wait_for("bestmove") && engine.wait_for("\n")) << engine.output();
    const EngineResult r = engine.finish();
    EXPECT_TRUE(exited_with(r, 1));
    return r.out;
}

// Sends each part once the search before it has answered: in the default
// mode a line that arrives during a search is refused.
std::string in_turns(const std::vector<std::string>& parts) {
    Engine engine;
    for (const std::string& part : parts) {
        EXPECT_TRUE(engine.send(part));
        if (part.find("go ") != std::string::npos) {
            EXPECT_TRUE(engine.wait_for("bestmove") && engine.wait_for("\n")) << engine.output();
        }
    }
    const EngineResult r = engine.finish();
    EXPECT_TRUE(exited_with(r, 1));
    return r.out;
}

// The value behind a word on a line; -1 without it.
long long value_after(const std::string& line, const std::string& word) {
    const std::vector<std::string> w = words(line);
    for (size_t i = 0; i + 1 < w.size(); i++)
        if (w[i] == word) return std::stoll(w[i + 1]);
    return -1;
}

std::string first_pv_move(const std::string& line) {
    const size_t at = line.find(" pv ");
    return at == std::string::npos ? "" : words(line.substr(at + 4)).at(0);
}

// The lines of the last reported iteration with a rank, by rank.
std::vector<std::string> last_ranked_lines(const std::string& out) {
    std::vector<std::string> last;
    for (const std::string& line : lines_of(out)) {
        const long long rank = value_after(line, "multipv");
        if (rank == 1) last.clear();
        if (rank >= 1) last.push_back(line);
    }
    return last;
}

// ---- MultiPV ------------------------------------------------------------------

struct MultiPvCase {
    const char* name;
    const char* setup;  // "uci" with or without Full UCI
    const char* position;
    const char* go;
    int lines;  // MultiPV
    size_t expected;
};
void PrintTo(const MultiPvCase& c, std::ostream* os) { *os << c.name; }

class MultiPv : public ::testing::TestWithParam<MultiPvCase> {};

// The last iteration shows as many lines as asked for (or legal), ranked 1
// up, exact, with distinct first moves and scores that do not rise; the
// answer plays line 1.
TEST_P(MultiPv, RanksDistinctExactLines) {
    const MultiPvCase& c = GetParam();
    const std::string out = session(std::string(c.setup) + "setoption name MultiPV value " +
                                    std::to_string(c.lines) + "\nposition " + c.position + "\n" + c.go + "\n");
    const std::vector<std::string> ranked = last_ranked_lines(out);
    ASSERT_EQ(ranked.size(), c.expected) << out;
    std::set<std::string> first_moves;
    long long previous = 1 << 30;
    for (size_t i = 0; i < ranked.size(); i++) {
        EXPECT_EQ(value_after(ranked[i], "multipv"), static_cast<long long>(i + 1)) << ranked[i];
        EXPECT_EQ(ranked[i].find("bound"), std::string::npos) << ranked[i];
        const long long score = value_after(ranked[i], "cp");
        EXPECT_LE(score, previous) << out;
        previous = score;
        first_moves.insert(first_pv_move(ranked[i]));
    }
    EXPECT_EQ(first_moves.size(), ranked.size()) << out;
    const std::string answer = out.substr(out.rfind("bestmove "));
    EXPECT_EQ(words(answer).at(1), first_pv_move(ranked.at(0))) << out;
    // A search for one line shows no rank at all.
    if (c.lines == 1) {
        EXPECT_EQ(out.find("multipv"), std::string::npos) << out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MultiPv,
    ::testing::Values(
        MultiPvCase{"FullThree", FULL_UCI, "startpos", "go depth 6", 3, 3},
        MultiPvCase{"PlainThree", "uci\n", "startpos moves e2e4", "go depth 5 wtime 100000000 btime 100000000", 3, 3},
        MultiPvCase{"WithSearchmoves", FULL_UCI, "startpos", "go depth 5 searchmoves a2a3 b2b3 g1f3", 5, 3},
        // Three legal moves: Ka2, h3 and h4.
        MultiPvCase{"FewerLegalMoves", FULL_UCI, "fen 1r5k/8/8/8/8/8/7P/K7 w - - 0 1", "go depth 4", 5, 3},
        MultiPvCase{"WhileInfiniteUntilStop", FULL_UCI, "startpos", "go infinite\nstop", 2, 2}),
    [](const ::testing::TestParamInfo<MultiPvCase>& info) { return std::string(info.param.name); });

// In Full UCI a MultiPV change sent during a search waits for its answer:
// the search under way keeps its one line, the next one ranks three.
TEST(MultiPvOption, ChangedDuringAFullUciSearchActsAtTheNextGo) {
    Engine engine;
    ASSERT_TRUE(engine.send(std::string(FULL_UCI) + "position startpos\ngo infinite\n"));
    ASSERT_TRUE(engine.wait_for("info depth 3 ")) << engine.output();
    ASSERT_TRUE(engine.send("setoption name MultiPV value 3\nstop\n"));
    ASSERT_TRUE(engine.wait_for("bestmove") && engine.wait_for("\n")) << engine.output();
    ASSERT_TRUE(engine.send("go depth 4\n"));
    ASSERT_TRUE(engine.wait_for("bestmove") && engine.wait_for("\n")) << engine.output();
    const EngineResult r = engine.finish();
    const size_t second = r.out.find("bestmove");
    EXPECT_EQ(r.out.substr(0, second).find("multipv"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("info depth 4 seldepth", second), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" multipv 3 ", second), std::string::npos) << r.out;
}

// The search lines without their clock fields.
std::vector<std::string> search_lines(const std::string& out) {
    std::vector<std::string> kept;
    for (const std::string& line : lines_of(out)) {
        if (!line.starts_with("info depth") && !line.starts_with("bestmove")) continue;
        std::vector<std::string> w = words(line);
        std::string masked;
        for (size_t i = 0; i < w.size(); i++) {
            masked += (i ? " " : "") + w[i];
            if ((w[i] == "time" || w[i] == "nps") && i + 1 < w.size()) w[i + 1] = "#";
        }
        kept.push_back(masked);
    }
    return kept;
}

// ---- Strength -----------------------------------------------------------------

// A fixed level plays a position the same way every time, from a fresh
// engine or within one; the level's lines stay hidden behind MultiPV 1.
// The clock is long enough that the level's node count ends its search even
// in a sanitizer build on a loaded machine. The lowest level chooses among
// the most lines, so it plays another line than the best most often.
TEST(StrengthLimit, AFixedLevelIsRepeatable) {
    for (const char* elo : {"500", "1500"}) {
        const std::string input = std::string(FULL_UCI) +
                                  "setoption name UCI_LimitStrength value true\nsetoption name UCI_Elo value " + elo +
                                  "\nposition startpos moves e2e4 c7c5 g1f3\ngo wtime 600000 btime 600000\n"
                                  "position startpos moves d2d4 d7d5 c2c4 e7e6 b1c3\ngo wtime 600000 btime 600000\n";
        const std::string a = session(input, 2), b = session(input, 2);
        auto answers = [](const std::string& out) {
            std::vector<std::string> moves;
            for (const std::string& line : lines_of(out))
                if (line.starts_with("bestmove")) moves.push_back(line);
            return moves;
        };
        EXPECT_EQ(answers(a), answers(b)) << elo;
        EXPECT_EQ(answers(a).size(), 2u) << elo;
        EXPECT_EQ(a.find("multipv"), std::string::npos) << a;
        // The last line before each answer begins with the move played, also
        // when the level plays another line than the best.
        std::string last_pv;
        for (const std::string& line : lines_of(a)) {
            if (line.find(" pv ") != std::string::npos) last_pv = first_pv_move(line);
            if (!line.starts_with("bestmove")) continue;
            EXPECT_TRUE(matches(line, "bestmove %m%*")) << line;
            EXPECT_EQ(words(line).at(1), last_pv) << a;
        }
    }
}

// The top level is full strength: it answers as with the limit off, also
// when the search stops in an iteration that has found a new best move.
TEST(StrengthLimit, TheTopLevelAnswersAsWithTheLimitOff) {
    const std::string go =
        "position fen r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3\ngo nodes 8000\n";
    const std::string off = session(FULL_UCI + go);
    const std::string top = session(std::string(FULL_UCI) +
                                    "setoption name UCI_LimitStrength value true\nsetoption name UCI_Elo value 2000\n" + go);
    EXPECT_EQ(search_lines(top), search_lines(off)) << top << off;
}

// The level chooses among this search's lines only: a search of depth 0
// has none, and answers as it always does, not with an earlier position's move.
TEST(StrengthLimit, ChoosesOnlyAmongThisSearchsLines) {
    const std::string out = in_turns({"uci\nsetoption name UCI_LimitStrength value true\n"
                                      "setoption name UCI_Elo value 1500\nposition startpos\ngo wtime 10000 btime 10000\n",
                                      "position startpos moves e2e4\ngo depth 0\n"});
    EXPECT_TRUE(out.ends_with("bestmove a1a1 \n")) << out;
}

// ---- Clear Hash -------------------------------------------------------------------

TEST(ClearHash, NextSearchRepeatsAFreshEngine) {
    for (const char* setup : {FULL_UCI, "uci\n"}) {
        const std::string go = std::string("position startpos moves d2d4 g8f6\n") +
                               (std::string(setup) == FULL_UCI ? "go nodes 30000\n"
                                                               : "go depth 5 wtime 100000000 btime 100000000\n");
        const std::string fresh = in_turns({std::string(setup) + go});
        const std::string cleared =
            in_turns({std::string(setup) + "position startpos moves e2e4\n" + go, "setoption name Clear Hash\n" + go});
        const std::vector<std::string> want = search_lines(fresh), got = search_lines(cleared);
        ASSERT_GE(got.size(), want.size());
        EXPECT_EQ(std::vector<std::string>(got.end() - static_cast<long>(want.size()), got.end()), want) << cleared;
    }
}

// ---- UCI_ShowWDL -------------------------------------------------------------------

TEST(ShowWdl, EveryScoreCarriesChancesThatSumToAThousand) {
    for (const char* setup : {FULL_UCI, "uci\n"}) {
        const std::string out =
            session(std::string(setup) + "setoption name UCI_ShowWDL value true\nsetoption name MultiPV value 2\n"
                                         "position fen 5r1k/pp4pp/7N/3Q4/8/8/PP3PPP/6K1 w - - 0 1\n"
                                         "go depth 5 wtime 100000000 btime 100000000\n");
        int scored = 0;
        for (const std::string& line : lines_of(out)) {
            if (line.find(" score ") == std::string::npos) continue;
            scored++;
            const std::vector<std::string> w = words(line);
            size_t at = 0;
            while (at < w.size() && w[at] != "wdl") at++;
            ASSERT_LT(at + 3, w.size()) << line;
            const int win = std::stoi(w[at + 1]), draw = std::stoi(w[at + 2]), loss = std::stoi(w[at + 3]);
            EXPECT_EQ(win + draw + loss, 1000) << line;
            if (line.find("score mate ") != std::string::npos && line.find("score mate -") == std::string::npos) {
                EXPECT_EQ(win, 1000) << line;
            }
        }
        EXPECT_GT(scored, 0) << out;
    }
}

// ---- Option values --------------------------------------------------------------------

class NewOptionValues : public ::testing::TestWithParam<Exchange> {};

TEST_P(NewOptionValues, AreCheckedAndBadOnesNamed) {
    EXPECT_EQ(reply(GetParam().input + "isready\n"), GetParam().output + "readyok\n");
    EXPECT_EQ(reply(std::string("setoption name Full UCI value true\n") + GetParam().input + "isready\n"),
              (GetParam().output.empty() ? "" : "info string " + GetParam().output) + "readyok\n");
}

INSTANTIATE_TEST_SUITE_P(
    Values, NewOptionValues,
    ::testing::Values(
        Exchange{"setoption name MultiPV value 64\nsetoption name Threads value 1\nsetoption name Clear Hash\n", ""},
        Exchange{"setoption name MultiPV value 0\n", "MultiPV takes a whole number from 1 to 256, not '0': unchanged\n"},
        Exchange{"setoption name multipv value three\n",
                 "MultiPV takes a whole number from 1 to 256, not 'three': unchanged\n"},
        Exchange{"setoption name Threads value 0\n",
                 "Threads takes a whole number from 1 to " + max_threads_text() + ", not '0': unchanged\n"},
        Exchange{"setoption name Threads value 1000\n",
                 "Threads takes a whole number from 1 to " + max_threads_text() + ", not '1000': unchanged\n"},
        Exchange{"setoption name UCI_Elo value 499\n",
                 "UCI_Elo takes a whole number from 500 to 2000, not '499': unchanged\n"},
        Exchange{"setoption name UCI_Elo value 2001\n",
                 "UCI_Elo takes a whole number from 500 to 2000, not '2001': unchanged\n"},
        Exchange{"setoption name UCI_Elo value 500\nsetoption name UCI_Elo value 900\n", ""},
        Exchange{"setoption name UCI_ShowWDL value maybe\n", "UCI_ShowWDL takes true or false, not 'maybe': unchanged\n"},
        Exchange{"setoption name UCI_LimitStrength value 1\n",
                 "UCI_LimitStrength takes true or false, not '1': unchanged\n"},
        // An underscore stands for a blank in a name, for tools that split at blanks.
        Exchange{"setoption name move_overhead value 6000\n",
                 "Move Overhead takes a whole number from 0 to 5000, not '6000': unchanged\n"}));

// ---- vorpent bench -----------------------------------------------------------------------

std::string run_bench(const char* arguments = "bench") {
    std::string out;
    const std::string command = std::string(engine_binary()) + " " + arguments + " </dev/null";
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, p)) out += buffer;
        EXPECT_EQ(pclose(p), 0);
    }
    return out;
}

// The node count bench/signature records ("depth 8 nodes N"): the one place
// the signature is written down.
std::string recorded_signature() {
    std::ifstream record(VORPENT_SIGNATURE_FILE);
    std::string depth_word, depth, nodes_word, nodes;
    record >> depth_word >> depth >> nodes_word >> nodes;
    return nodes;
}

// The node signature, the same on every run, then the rate, in the form a
// distributed tester reads.
TEST(CommandLineBench, PrintsTheSignatureAndItsRate) {
    // Words after "bench" (a tester's depth) are ignored, as they always were.
    const std::string a = run_bench(), b = run_bench("bench 16 1 13");
    ASSERT_TRUE(matches(a, "%d nodes %d nps\n")) << a;
    EXPECT_EQ(words(a).at(0), recorded_signature());
    EXPECT_EQ(words(a).at(0), words(b).at(0));
}

}  // namespace
}  // namespace vorpent::protocol
