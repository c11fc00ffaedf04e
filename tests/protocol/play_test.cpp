// Whole searches seen from outside: games between two engine processes under
// a clock, the early stop of a forced root, mate scores, the console's timed
// search and the benchmark.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "protocol/engine_process.h"

namespace vorpent::protocol {
namespace {

std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The rest of the line behind the first label at or after from; empty if none.
std::string value_after(std::string_view out, size_t from, std::string_view label) {
    const size_t at = out.find(label, from);
    if (at == std::string_view::npos) return "";
    const size_t start = at + label.size();
    return std::string(out.substr(start, out.find('\n', start) - start));
}

// The move of the last "bestmove" line, if it starts at or after from.
std::string best_move(std::string_view out, size_t from) {
    const size_t at = out.rfind("bestmove ");
    if (at == std::string_view::npos || at < from) return "";
    const std::string rest = value_after(out, at, "bestmove ");
    return rest.substr(0, rest.find(' '));
}

// ---- Games --------------------------------------------------------------------

constexpr int32_t START_CLOCK_MS = 3000;
constexpr int MAX_PLIES = 80;

// Watches a game in console mode: sets up each position, shows the board and
// lists the moves. An illegal move is either refused by the move reader or
// leaves the mover's king attacked, which the console refuses to work on.
class Referee {
public:
    explicit Referee(std::string start) : start_(std::move(start)) {}

    // Sets up the game after the moves; returns the console's answer.
    std::string show(const std::string& moves) {
        const size_t from = engine_.output().size();
        const std::string position = "position " + start_ + (moves.empty() ? "" : " moves" + moves);
        EXPECT_TRUE(engine_.send(position + "\nboard\nmoves\nisready\n"));
        EXPECT_TRUE(engine_.wait_for("readyok\n")) << engine_.output().substr(from);
        return engine_.output().substr(from);
    }

    Engine& engine() { return engine_; }

private:
    std::string start_;
    Engine engine_;
};

::testing::AssertionResult accepted(const std::string& answer) {
    for (const char* refusal : {"Error, Invalid move", "Illegal position", "FEN error"})
        if (answer.find(refusal) != std::string::npos) return ::testing::AssertionFailure() << answer;
    return ::testing::AssertionSuccess();
}

// The pseudo-legal moves of a "moves" listing.
std::vector<std::string> listed_moves(const std::string& answer) {
    std::vector<std::string> moves;
    for (const std::string& line : split_lines(answer)) {
        if (matches(line, "%m ") || matches(line, "%m +")) moves.push_back(line.substr(0, line.find(' ')));
    }
    return moves;
}

struct GameStart {
    const char* name;
    const char* position;  // the text behind "position"
};
void PrintTo(const GameStart& g, std::ostream* os) { *os << g.name; }

class Game : public ::testing::TestWithParam<GameStart> {};

// Each side has its own process and its own clock; the time from "go" to
// "bestmove" is charged to the mover. The game ends in mate or stalemate,
// at a threefold repetition, at the fifty-move mark or after MAX_PLIES.
TEST_P(Game, PlayedToTheEndWithLegalMovesInTime) {
    const std::string start = GetParam().position;
    const int first_mover = start.find(" b ") != std::string::npos ? 1 : 0;
    Engine players[2];
    for (Engine& p : players) {
        ASSERT_TRUE(p.send("uci\n"));
        ASSERT_TRUE(p.wait_for("uciok\n")) << p.output();
    }
    Referee referee(start);
    std::string answer = referee.show("");
    ASSERT_TRUE(accepted(answer));

    int32_t clock[2] = {START_CLOCK_MS, START_CLOCK_MS};
    std::string moves;  // each move behind a blank
    std::map<std::string, int> seen;
    ++seen[value_after(answer, 0, "hash key: ")];
    int ply = 0;
    const char* ended = nullptr;
    for (; ply < MAX_PLIES && !ended; ++ply) {
        const int mover = (first_mover + ply) % 2;
        Engine& player = players[mover];
        const size_t from = player.output().size();
        const std::string go = "position " + start + (moves.empty() ? "" : " moves" + moves) + "\ngo wtime " +
                               std::to_string(clock[0]) + " btime " + std::to_string(clock[1]) + "\n";
        const int64_t sent = now_ms();
        ASSERT_TRUE(player.send(go));
        // Past its own clock plus a margin the mover has lost anyway.
        const int deadline = clock[mover] + 2000;
        ASSERT_TRUE(player.wait_for("bestmove ", deadline) && player.wait_for("\n", deadline))
            << "ply " << ply << ":\n" << player.output().substr(from);
        clock[mover] -= static_cast<int32_t>(now_ms() - sent);
        ASSERT_GE(clock[mover], 0) << "lost on time at ply " << ply << ", moves:" << moves;
        const std::string move = best_move(player.output(), from);
        ASSERT_TRUE(matches(move, "%m")) << player.output().substr(from);

        if (move == "a1a1") {
            // No legal move: every listed move must leave the mover's king attacked.
            for (const std::string& m : listed_moves(answer))
                EXPECT_FALSE(accepted(referee.show(moves + " " + m))) << m << " is legal after" << moves;
            ended = "no legal move";
            continue;
        }
        moves += " " + move;
        answer = referee.show(moves);
        ASSERT_TRUE(accepted(answer)) << "moves:" << moves;
        const int fifty = std::stoi(value_after(answer, 0, "fifty: "), nullptr, 16);
        if (++seen[value_after(answer, 0, "hash key: ")] == 3) ended = "threefold repetition";
        if (fifty >= 100) ended = "fifty moves";
    }
    RecordProperty("plies", ply);
    RecordProperty("ended", ended ? ended : "ply limit");
    RecordProperty("clocks", std::to_string(clock[0]) + " " + std::to_string(clock[1]));

    for (Engine* e : {&players[0], &players[1], &referee.engine()}) {
        ASSERT_TRUE(e->send("quit\n"));
        const EngineResult r = e->finish();
        EXPECT_TRUE(exited_with(r, 0));
        EXPECT_TRUE(r.out.ends_with("Bye\n")) << r.out.substr(r.out.size() > 400 ? r.out.size() - 400 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SelfPlay, Game,
    ::testing::Values(GameStart{"StartPosition", "startpos"},
                      // Pieces in contact in the centre and on the queen's wing, black to move.
                      GameStart{"SharpMiddlegame",
                                "fen r3k2r/2q1bppp/p1b1pn2/1p2P3/8/P1N2B2/1PP3PP/R1BQ1R1K b kq - 0 14"}),
    [](const ::testing::TestParamInfo<GameStart>& info) { return std::string(info.param.name); });

// ---- Root positions and mate scores ---------------------------------------------

// Legal's mate: after 6.Bxf7+ black's only move is Ke7, and 7.Nd5 mates.
constexpr const char* LEGAL_MATE_CHECK = "startpos moves e2e4 e7e5 g1f3 d7d6 f1c4 c8g4 b1c3 g7g6 f3e5 g4d1 c4f7";
constexpr const char* LEGAL_MATE_NEXT = "startpos moves e2e4 e7e5 g1f3 d7d6 f1c4 c8g4 b1c3 g7g6 f3e5 g4d1 c4f7 e8e7";

struct RootCase {
    const char* name;
    const char* position;   // the text behind "position"
    const char* go;         // the text behind "go"
    const char* last_info;  // pattern of the last info line
    const char* best;       // the move of the bestmove line
};
void PrintTo(const RootCase& c, std::ostream* os) { *os << c.name; }

class RootSearch : public ::testing::TestWithParam<RootCase> {};

// The clock is far away, so only the depth limit or the search's own rules end
// these searches; the default time-out catches a search that goes on.
TEST_P(RootSearch, StopsWithScoreAndMove) {
    const RootCase& c = GetParam();
    Engine engine;
    ASSERT_TRUE(engine.send("uci\nposition " + std::string(c.position) + "\ngo " + c.go + "\n"));
    ASSERT_TRUE(engine.wait_for("bestmove ") && engine.wait_for("\n")) << engine.output();
    const EngineResult r = engine.finish();
    EXPECT_TRUE(exited_with(r, 1));
    const std::vector<std::string> lines = split_lines(strip_banner(r.out).substr(uci_answer().size()));
    ASSERT_GE(lines.size(), 2u) << r.out;
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        EXPECT_TRUE(matches(lines[i], "info depth %d score %*")) << lines[i];
    EXPECT_TRUE(matches(lines[lines.size() - 2], c.last_info)) << r.out;
    EXPECT_EQ(best_move(r.out, 0), c.best) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    ForcedRoots, RootSearch,
    ::testing::Values(
        // In check with a single reply: iteration 4 is the last.
        RootCase{"SingleReplyInCheck", LEGAL_MATE_CHECK, "depth 20 wtime 100000000 btime 100000000",
                 "info depth 4 score mate -1 time %d nodes %d pv e8e7 c3d5 %M", "e8e7"},
        // A single move without check is searched to the depth limit.
        RootCase{"SingleMoveOutOfCheck", "fen k7/2K5/2N5/7p/8/8/8/8 b - - 0 1", "depth 6 btime 100000000",
                 "info depth 6 score cp %d time %d nodes %d pv h5h4 %M", "h5h4"},
        RootCase{"MateInOne", LEGAL_MATE_NEXT, "depth 3 wtime 100000000",
                 "info depth 3 score mate 1 time %d nodes %d pv c3d5 %M", "c3d5"},
        // The queen is taken on g8 and the knight smothers the king.
        RootCase{"MateInTwo", "fen 5r1k/pp4pp/7N/3Q4/8/8/PP3PPP/6K1 w - - 0 1", "depth 4 wtime 100000000",
                 "info depth 4 score mate 2 time %d nodes %d pv d5g8 f8g8 h6f7 %M", "d5g8"},
        // Fool's mate: nothing to play.
        RootCase{"Checkmated", "startpos moves f2f3 e7e5 g2g4 d8h4", "depth 3 wtime 100000000 btime 100000000",
                 "info depth 3 score mate 0 time %d nodes %d pv ", "a1a1"}),
    [](const ::testing::TestParamInfo<RootCase>& info) { return std::string(info.param.name); });

// ---- Console search and bench ------------------------------------------------------

TEST(ConsoleThink, SearchesForTheGivenSecondsWithoutBestmove) {
    Engine engine;
    const int64_t sent = now_ms();
    ASSERT_TRUE(engine.send("think 1\n"));
    ASSERT_TRUE(engine.wait_for("max hist: ") && engine.wait_for("\n")) << engine.output();
    const int64_t took = now_ms() - sent;
    // Bounds wide enough for a busy machine and a sanitizer build.
    EXPECT_GE(took, 900);
    EXPECT_LE(took, 3000);
    ASSERT_TRUE(engine.send("isready\n"));
    ASSERT_TRUE(engine.wait_for("readyok\n")) << engine.output();
    const EngineResult r = engine.finish();
    EXPECT_TRUE(exited_with(r, 1));

    const std::vector<std::string> lines = split_lines(strip_banner(r.out));
    ASSERT_GE(lines.size(), 5u) << r.out;
    const size_t n = lines.size();
    for (size_t i = 0; i + 4 < n; ++i)
        EXPECT_TRUE(matches(lines[i], "%_%d  %_%d    %_%d  %_%d    %M")) << lines[i];
    EXPECT_TRUE(matches(lines[n - 4], "Time: %d.%d  Nodes: %d  Nps: %d ")) << r.out;
    EXPECT_TRUE(matches(lines[n - 3], "check %d  prom %d  p7 %d  single %d  mt %d  kt 0 simple %d ")) << r.out;
    EXPECT_TRUE(matches(lines[n - 2], "max hist: %d  iid_cnt: %d")) << r.out;
    EXPECT_EQ(lines[n - 1], "readyok");
    // A one-second search of the start position goes deeper than a few plies.
    EXPECT_GE(std::stoi(lines[n - 5]), 5) << r.out;
}

constexpr const char* BENCH_FENS[] = {
#include "search/bench_positions.inc"
};

struct BenchCase {
    const char* name;
    const char* setup;            // sets the depth limit and the mode
    std::vector<std::string> per_position;  // patterns of the lines behind each "position" line
    const char* depth;            // the averaged depth
};
void PrintTo(const BenchCase& c, std::ostream* os) { *os << c.name; }

class Bench : public ::testing::TestWithParam<BenchCase> {};

// A depth limit that carried over from "go" ends every position before its
// ten seconds; each then counts as one iteration more than the limit.
TEST_P(Bench, EveryPositionAndTheAverages) {
    const BenchCase& c = GetParam();
    Engine engine;
    ASSERT_TRUE(engine.send(std::string(c.setup)));
    ASSERT_TRUE(engine.wait_for("bestmove ") && engine.wait_for("\n")) << engine.output();
    const size_t from = engine.output().size();
    ASSERT_TRUE(engine.send("bench\n"));
    ASSERT_TRUE(engine.wait_for("  nps: ") && engine.wait_for("\n")) << engine.output();
    const EngineResult r = engine.finish();
    EXPECT_TRUE(exited_with(r, 1));

    const std::vector<std::string> lines = split_lines(std::string_view(r.out).substr(from));
    const size_t per = c.per_position.size() + 1;
    ASSERT_EQ(lines.size(), 10 * per + 3) << r.out.substr(from);
    for (size_t p = 0; p < 10; ++p) {
        EXPECT_EQ(lines[p * per], std::string("position   ") + BENCH_FENS[p]);
        for (size_t i = 0; i < c.per_position.size(); ++i)
            EXPECT_TRUE(matches(lines[p * per + 1 + i], c.per_position[i])) << lines[p * per + 1 + i];
    }
    EXPECT_EQ(lines[10 * per], "Averages: ");
    EXPECT_EQ(lines[10 * per + 1], std::string("  depth: ") + c.depth + " ");
    EXPECT_TRUE(matches(lines[10 * per + 2], "  nps: %d ")) << lines[10 * per + 2];
}

INSTANTIATE_TEST_SUITE_P(
    DepthLimited, Bench,
    ::testing::Values(BenchCase{"Console",
                                "go depth 2 wtime 60000 btime 60000\n",
                                {"  2  %_%d    %_%d  %_%d    %M", "Time: %d.%d  Nodes: %d  Nps: %d ",
                                 "check %d  prom %d  p7 %d  single %d  mt %d  kt 0 simple %d ",
                                 "max hist: %d  iid_cnt: %d"},
                                "3.00"},
                      BenchCase{"Uci",
                                "uci\ngo depth 1 wtime 60000 btime 60000\n",
                                {"info depth 1 score %*"},
                                "2.00"}),
    [](const ::testing::TestParamInfo<BenchCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorpent::protocol
