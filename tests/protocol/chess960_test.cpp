// UCI_Chess960 over the protocol: castling read and written king-takes-rook
// in positions, searchmoves, the answer and the console; standard chess while
// it is off; and the switch held for after a full-UCI search.
#include <string>

#include "protocol/engine_process.h"

namespace vorpent::protocol {
namespace {

constexpr const char* ON = "setoption name UCI_Chess960 value true\n";

// A start where the king stands on b1 between rooks on a1 and h1; castling
// queen side moves the king to c1 and the rook to d1.
constexpr const char* START = "fen rkbqnbnr/pppppppp/8/8/8/8/PPPPPPPP/RKBQNBNR w HAha - 0 1";
constexpr const char* OPEN = " moves d2d4 d7d5 c1f4 c8f5 d1d2 d8d7 e1d3 e8d6";  // b1-d1 cleared for both

class Chess960Console : public ::testing::TestWithParam<Exchange> {};

// The board print without the key, which is the engine's own choice.
std::string without_key(std::string out) {
    const size_t at = out.find("hash key: ");
    return at == std::string::npos ? out : out.substr(0, at);
}

TEST_P(Chess960Console, Answers) { EXPECT_EQ(without_key(reply(GetParam().input)), GetParam().output); }

std::string board_after(const char* last_rank, const char* rights) {
    return std::string(
               "The Board ...\n\n"
               "  r   k   .   .   .   b   n   r \n"
               "  p   p   p   q   p   p   p   p \n"
               "  .   .   .   n   .   .   .   . \n"
               "  .   .   .   p   .   b   .   . \n"
               "  .   .   .   P   .   B   .   . \n"
               "  .   .   .   N   .   .   .   . \n"
               "  P   P   P   Q   P   P   P   P \n") +
           last_rank + "\nCastle: " + rights + "\nfifty: 7\nenpassant: c0\nside: 1\ntotal ply: 9\n";
}

INSTANTIATE_TEST_SUITE_P(
    Moves, Chess960Console,
    ::testing::Values(
        // The castling is the king taking its own rook, in and out; the
        // king's step to c1 is no castling, and costs both rights.
        Exchange{std::string(ON) + "position " + START + OPEN + " b1a1\nboard\n",
                 board_after("  .   .   K   R   .   B   N   R ", "ha")},
        Exchange{std::string(ON) + "position " + START + OPEN + " b1c1\nboard\n",
                 board_after("  R   .   K   .   .   B   N   R ", "ha")},
        // Off, the same text is no move at all, and the standard castling reads as always.
        Exchange{"position startpos moves e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 e1h1\n", "Error, Invalid move: e1h1 \n"},
        Exchange{std::string(ON) + "position startpos moves e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 e1g1\n",
                 "Error, Invalid move: e1g1 \n"},
        Exchange{"position startpos moves e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 e1g1\n", ""}));

// The console lists the castling as the king's second move, after its step.
TEST(Chess960List, ShowsTheCastlingKingTakesRook) {
    const std::string out = reply(std::string(ON) + "position " + START + OPEN + "\nmoves\n");
    EXPECT_TRUE(out.starts_with("b1c1 \nb1a1 \n")) << out;
}

// searchmoves reads the castling king-takes-rook, and the search's line and
// answer name it so.
TEST(Chess960Search, CastlingIsAnsweredKingTakesRook) {
    Engine engine;
    ASSERT_TRUE(engine.send(std::string("uci\nsetoption name Full UCI value true\n") + ON + "position " + START +
                            OPEN + "\ngo depth 3 searchmoves b1a1\n"));
    EXPECT_TRUE(engine.wait_for("bestmove b1a1")) << engine.output();
    const EngineResult r = engine.finish();
    EXPECT_TRUE(exited_with(r, 1));
    EXPECT_NE(r.out.find(" pv b1a1 "), std::string::npos) << r.out;
}

// Switched during a full-UCI search, the option waits for its answer: the
// position sent behind it is read by Chess960's rules.
TEST(Chess960Search, SwitchDuringAFullUciSearchActsAfterIt) {
    Engine engine;
    ASSERT_TRUE(engine.send("uci\nsetoption name Full UCI value true\nposition startpos\ngo infinite\n"));
    ASSERT_TRUE(engine.wait_for("info depth 3 ")) << engine.output();
    ASSERT_TRUE(engine.send(std::string(ON) + "position " + START + OPEN + " b1a1\nboard\n"));
    EXPECT_FALSE(engine.wait_for("The Board", 200)) << engine.output();
    ASSERT_TRUE(engine.send("stop\n"));
    ASSERT_TRUE(engine.wait_for("total ply: 9\n")) << engine.output();
    const EngineResult r = engine.finish();
    EXPECT_TRUE(exited_with(r, 1));
    EXPECT_EQ(r.out.find("Invalid move"), std::string::npos) << r.out;
    EXPECT_NE(without_key(r.out).find("Castle: ha\n"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace vorpent::protocol
