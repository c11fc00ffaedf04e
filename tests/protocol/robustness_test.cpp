// Boards the engine cannot play on, the bounds of its fixed stacks, and a
// hash table that cannot be had.
#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>

#include "protocol/engine_process.h"

#if defined(__SANITIZE_ADDRESS__)
#define VORPENT_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORPENT_TEST_ASAN 1
#endif
#endif

namespace vorpent::protocol {
namespace {

constexpr const char* UNPLAYABLE =
    "Illegal position: each side needs exactly one king and the side not to move must not be in check\n";

// ---- Unplayable boards ----------------------------------------------------------

class UnplayableBoard : public ::testing::TestWithParam<const char*> {};

TEST_P(UnplayableBoard, RefusesToGenerateOrMove) {
    const std::string setup = std::string("setboard ") + GetParam() + "\n";
    const std::string board_before = reply(setup + "board\n");
    EXPECT_EQ(reply(setup + "moves\n"), UNPLAYABLE);
    EXPECT_EQ(reply(setup + "move e1e2\nboard\n"), UNPLAYABLE + board_before);
    EXPECT_EQ(reply(setup + "e1e2\nboard\n"), UNPLAYABLE + board_before);
    EXPECT_EQ(reply(setup + "perft 2\n"), UNPLAYABLE);
    EXPECT_EQ(reply(setup + "divide 2\n"), UNPLAYABLE);
    EXPECT_EQ(reply(setup + "trace\n"), UNPLAYABLE);
}

TEST_P(UnplayableBoard, GoAnswersNullMoveAtOnce) {
    const std::string setup = std::string("setboard ") + GetParam() + "\n";
    EXPECT_EQ(reply(setup + "uci\ngo depth 3 wtime 1000 btime 1000\n"),
              uci_answer() + UNPLAYABLE + "bestmove a1a1 \n");
}

// The analysis commands refuse such a board too; the rest answer as always.
TEST_P(UnplayableBoard, OtherCommandsRefuseOrAnswerAsAlways) {
    const std::string setup = std::string("setboard ") + GetParam() + "\n";
    const std::string lists = reply(setup + "lists\n");
    std::string refused;
    for (int i = 0; i < 5; i++) refused += UNPLAYABLE;
    EXPECT_EQ(reply(setup + "eval\nattacks\nhung\ncaptures\nevasions\nlists\nundo\nthink 0\nisready\nboard\n"),
              refused + lists + "undo: no move to take back\n" + UNPLAYABLE + "readyok\n" + reply(setup + "board\n"));
}

INSTANTIATE_TEST_SUITE_P(Boards, UnplayableBoard,
                         ::testing::Values("8/8/8/8/8/8/8/8 w - -",           // no kings
                                           "4k3/8/8/8/8/8/8/r3K3 b - - 0 1",  // white in check, black to move
                                           "4k3/8/8/8/8/8/8/3KK3 w - - 0 1",  // two white kings
                                           "4k3/8/8/8/8/8/8/4R1K1 w - - 0 1",  // black in check, white to move
                                           "8/8/8/8/8/8/8/4K3 w - - 0 1"));    // no black king

// ---- Boards left by a FEN error ----------------------------------------------------

// A FEN error keeps the pieces read before it, on a board as sound as any
// other: every later command answers as on the valid FEN of those pieces,
// whatever boards the engine searched before. `earlier` runs first on both.
struct FailedSetUp {
    std::string earlier, failed, valid, then;
};
void PrintTo(const FailedSetUp& c, std::ostream* os) { *os << ::testing::PrintToString(c.failed + c.then); }

class BoardAfterFenError : public ::testing::TestWithParam<FailedSetUp> {};

// The lines that depend on the board alone: no FEN errors, no clock readings.
std::string board_lines(const std::string& out) {
    std::string kept;
    size_t start = 0;
    for (size_t end = out.find('\n'); end != std::string::npos; start = end + 1, end = out.find('\n', start)) {
        std::string line = out.substr(start, end - start + 1);
        if (line == "FEN error \n") continue;
        // The console's search rows (a depth first) carry the time too.
        bool timing = line.find_first_not_of(' ') < line.size() && isdigit(line[line.find_first_not_of(' ')]);
        for (const char* clock_line : {"cur_time", "Using ", "Time: ", "info nodes "}) timing |= line.rfind(clock_line, 0) == 0;
        if (timing) continue;
        if (const size_t t = line.find(" time "); line.rfind("info ", 0) == 0 && t != std::string::npos)
            line.erase(t + 6, line.find(' ', t + 6) - (t + 6));
        kept += line;
    }
    return kept;
}

TEST_P(BoardAfterFenError, AnswersAsTheValidFenOfItsPieces) {
    const FailedSetUp& c = GetParam();
    const std::string failed = reply(c.earlier + c.failed + c.then), valid = reply(c.earlier + c.valid + c.then);
    EXPECT_NE(failed.find("FEN error \n"), std::string::npos) << failed;
    EXPECT_EQ(board_lines(failed), board_lines(valid));
}

constexpr const char* DEEP_GO = "go depth 3 wtime 100000000 btime 100000000\n";

INSTANTIATE_TEST_SUITE_P(
    SetUpPaths, BoardAfterFenError,
    ::testing::Values(
        // The fuzzer's find: a search on one failed board, then console moves
        // and a divide on another, whose maps were derived from the first's.
        FailedSetUp{"position fenbk2BK3N\ngo\nstop\n", "position fen kr////// 2BK2N`\n",
                    "position fen kr6/8/8/8/8/8/8/2BK2N1 w - - 0 1\n", "g1f3\ndivide 2\nboard\n"},
        FailedSetUp{"setboard 4k3/8/8/8/8/8/8/R3K2R9\ngo\nstop\n", "setboard 4k3/8/8/8/8/8/8/R3K1R1x\n",
                    "setboard 4k3/8/8/8/8/8/8/R3K1R1 w - - 0 1\n", "move e1d1\nmove e8d8\ndivide 2\nundo\nboard\n"},
        FailedSetUp{"uci\nposition fen 4k3/8/8/8/8/8/8/R3K2R9\n" + std::string(DEEP_GO),
                    "position fen 4k3/8/8/8/8/8/8/R3K1R1x\n", "position fen 4k3/8/8/8/8/8/8/R3K1R1 w - - 0 1\n",
                    DEEP_GO},
        FailedSetUp{"setboard rnbqkbnr/ppppxppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\n",
                    "setboard rnbqkbnr/pppp4/8/8/8/8/8/9 w KQkq - 0 1\n", "setboard rnbqkbnr/pppp4/8/8/8/8/8/8\n",
                    "board\n"}));

// ---- Fixed stacks -------------------------------------------------------------

const char* const KNIGHT_SHUFFLE[4] = {"g1f3", "g8f6", "f3g1", "f6g8"};
const char* const KNIGHT_SHUFFLE_CODES[4] = {"0x625", "0x7655", "0x2506", "0x5576"};

// Console moves pile up on the search stack until something resets it; the
// stack keeps one record above the last of them for generation.
constexpr int CONSOLE_MOVES_IN_A_ROW = 58;

TEST(Capacity, TooManyConsoleMovesInARow) {
    const int n = CONSOLE_MOVES_IN_A_ROW;
    const std::string last = KNIGHT_SHUFFLE[(n - 1) % 4], refused = KNIGHT_SHUFFLE[n % 4];
    std::string input;
    for (int i = 0; i < n; ++i) input += std::string("move ") + KNIGHT_SHUFFLE[i % 4] + "\n";
    input += "move " + refused + "\nundo\nmove " + last + "\nmove " + refused + "\n";
    input += "eval\nmove " + refused + "\nboard\n";  // "eval" starts a fresh search stack
    const std::string out = reply(input);
    const std::string refusal = "Error, too many moves in a row: " + refused + "\n";
    const std::string expected = refusal + "unmaking move: " + KNIGHT_SHUFFLE_CODES[(n - 1) % 4] + "\n" + refusal;
    ASSERT_EQ(out.substr(0, expected.size()), expected) << out;
    char tail[80];
    snprintf(tail, sizeof tail, "fifty: %x\nenpassant: c0\nside: %d\ntotal ply: %d\n", n + 1, (n + 1) % 2, n + 1);
    EXPECT_NE(out.find(tail), std::string::npos) << out;
}

// Divide walks on top of the console moves; its deepest node needs a ply
// record above it, so after 58 moves only depth 1 is left.
TEST(Capacity, DivideAfterConsoleMovesInARow) {
    const int n = CONSOLE_MOVES_IN_A_ROW;
    std::string input;
    for (int i = 0; i < n; ++i) input += std::string("move ") + KNIGHT_SHUFFLE[i % 4] + "\n";
    const std::string out = reply(input + "divide 2\ndivide 1\nundo\n");
    const std::string refusal = "divide: depth must be a number from 1 to 1\n";
    ASSERT_EQ(out.substr(0, refusal.size()), refusal) << out;
    EXPECT_NE(out.find("\nTotal: 22\nunmaking move: " + std::string(KNIGHT_SHUFFLE_CODES[(n - 1) % 4]) + "\n"),
              std::string::npos)
        << out;
    // Nineteen moves fewer leave room for the full depth range.
    const std::string fewer = reply(input.substr(0, input.size() - 19 * 10) + "divide 21\ndivide 3\n");
    EXPECT_EQ(fewer.substr(0, 44), "divide: depth must be a number from 1 to 20\n") << fewer;
    EXPECT_NE(fewer.find("\nTotal: "), std::string::npos) << fewer;
}

// The game history keeps 3968 plies. Here the game is sent in parts, as
// "position" followed directly by "moves", which goes on from the board.
TEST(Capacity, GameHistoryFull) {
    std::string input = "position startpos\n";
    int made = 0;
    while (made < 3968) {
        std::string line = "position moves";
        for (int i = 0; i < 800 && made < 3968; ++i, ++made) line += std::string(" ") + KNIGHT_SHUFFLE[made % 4];
        input += line + "\n";
    }
    input += "position moves g1f3 g8f6\nboard\n";
    input += "uci\ngo depth 2 wtime 60000 btime 60000\n";
    Engine engine;
    ASSERT_TRUE(engine.send(input));
    ASSERT_TRUE(engine.wait_for("Error, game history full: g1f3 g8f6 \nThe Board ...\n")) << engine.output();
    EXPECT_TRUE(engine.wait_for("total ply: 3968\n")) << engine.output();
    // A search still has room behind the game.
    EXPECT_TRUE(engine.wait_for("bestmove ") && engine.wait_for("\n")) << engine.output();
    const EngineResult r = engine.finish();
    EXPECT_TRUE(exited_with(r, 1));
    EXPECT_EQ(r.out.find("Error", 0), r.out.find("Error, game history full")) << "an earlier move was refused";
}

std::string knight_shuffle(int plies) {
    std::string moves;
    for (int i = 0; i < plies; ++i) moves += std::string(" ") + KNIGHT_SHUFFLE[i % 4];
    return moves;
}

// A GUI sends the whole game on one line, however long the history lets it
// be. A line too long for the reader is refused whole: played in part, it
// would leave the wrong side to move.
TEST(Capacity, WholeGameOnOneLine) {
    const std::string cut = "position startpos moves" + knight_shuffle(1001) + std::string(24000, ' ') + "e2e4\n";
    const std::string out = reply("position startpos moves" + knight_shuffle(1001) + "\nboard\n" + cut + "board\n" +
                                  "position startpos moves" + knight_shuffle(3968) + "\nboard\n" +
                                  "position startpos moves" + knight_shuffle(3969) + "\n");
    const std::string at_1001 = "side: 1\ntotal ply: 1001\n";
    const size_t first = out.find(at_1001);
    ASSERT_NE(first, std::string::npos) << out;
    const size_t refused = out.find("Error, position line cut at 24575 characters: ignored\nThe Board ...\n", first);
    ASSERT_NE(refused, std::string::npos) << out;
    EXPECT_NE(out.find(at_1001, refused), std::string::npos) << out;
    EXPECT_NE(out.find("side: 0\ntotal ply: 3968\n", refused), std::string::npos) << out;
    EXPECT_TRUE(out.ends_with("Error, game history full: g1f3 \n")) << out;
    EXPECT_EQ(out.find("Error"), refused) << out;
}

// ---- Hash table allocation ------------------------------------------------------

// Address space of a running engine, hash table included, in bytes.
static uint64_t engine_address_space() {
    Engine engine;
    if (!engine.send("isready\n") || !engine.wait_for("readyok\n")) return 0;
    std::ifstream status("/proc/" + std::to_string(engine.pid()) + "/status");
    std::string word;
    uint64_t kb = 0;
    while (status >> word) {
        if (word == "VmSize:") {
            status >> kb;
            break;
        }
    }
    engine.finish();
    return kb * 1024;
}

constexpr uint64_t MB = 1024 * 1024;

class HashAllocation : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef VORPENT_TEST_ASAN
        GTEST_SKIP() << "the sanitizer's shadow memory does not fit in a limited address space";
#endif
        running_size_ = engine_address_space();
        ASSERT_GT(running_size_, 5 * MB);
    }
    uint64_t running_size_ = 0;
};

TEST_F(HashAllocation, FailureAtStartUpEndsTheProgram) {
    // Room for everything but the 4 MB table.
    const EngineResult r = run_engine("isready\n", {running_size_ - 3 * MB});
    EXPECT_TRUE(exited_with(r, 1));
    EXPECT_EQ(r.out, std::string(BANNER) + "ERROR: Couldn't allocate memory for hash table\n");
}

TEST_F(HashAllocation, FailedResizeEndsTheProgram) {
    const EngineOptions limited{running_size_ + 16 * MB};
    EXPECT_EQ(strip_banner(run_engine("setoption name Hash value 8\nisready\n", limited).out),
              "setting hash size to 8\nreadyok\n");
    const EngineResult r = run_engine("setoption name Hash value 64\nisready\n", limited);
    EXPECT_TRUE(exited_with(r, 1));
    EXPECT_EQ(strip_banner(r.out), "setting hash size to 64\nERROR: Couldn't allocate memory for hash table\n");
}

// Threads whose stacks do not fit are named, and the search runs on those
// that started.
TEST_F(HashAllocation, ThreadsThatCannotStartAreNamedAndTheSearchGoesOn) {
    if (max_threads_text() == "1") GTEST_SKIP() << "one thread only";
    Engine engine({running_size_ + 64 * MB});
    ASSERT_TRUE(engine.send("setoption name Threads value 16\nisready\n"));
    ASSERT_TRUE(engine.wait_for("readyok\n")) << engine.output();
    EXPECT_TRUE(matches(strip_banner(engine.output()), "info string Threads: %d of 16 threads could be started\nreadyok\n"))
        << engine.output();
    ASSERT_TRUE(engine.send("position startpos\ngo depth 5 wtime 100000000 btime 100000000\n"));
    EXPECT_TRUE(engine.wait_for("bestmove ")) << engine.output();
    EXPECT_TRUE(exited_with(engine.finish(), 1));
}

}  // namespace
}  // namespace vorpent::protocol
