// Start-up, the UCI handshake, the ways out of the program and the line reader.
#include <string>

#include "protocol/engine_process.h"

namespace vorpent::protocol {
namespace {

TEST(Startup, BannerAloneThenEndOfInputExitsWithOne) {
    const EngineResult r = run_engine("");
    EXPECT_TRUE(exited_with(r, 1));
    EXPECT_EQ(r.out, BANNER);
}

TEST(Startup, QuitInAnyCaseSaysByeAndExitsWithZero) {
    for (const char* quit : {"quit\n", "QUIT\n", "  Quit  \n"}) {
        const EngineResult r = run_engine(std::string("isready\n") + quit + "isready\n");
        EXPECT_TRUE(exited_with(r, 0)) << quit;
        EXPECT_EQ(strip_banner(r.out), "readyok\nBye\n") << quit;
    }
}

TEST(Startup, EndOfInputInsideALineDropsIt) {
    EXPECT_EQ(reply("isready\nisready"), "readyok\n");
}

class Handshake : public ::testing::TestWithParam<Exchange> {};

TEST_P(Handshake, AnswersExactly) {
    EXPECT_EQ(reply(GetParam().input), GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, Handshake,
    ::testing::Values(
        Exchange{"uci\n", uci_answer()},
        Exchange{"UcI\n", uci_answer()},
        Exchange{"isready\n", "readyok\n"},
        Exchange{"ISREADY\n", "readyok\n"},
        // Outside a search these say nothing.
        Exchange{"debug on\nucinewgame\nstop\nponderhit\ntest\nisready\n", "readyok\n"},
        // A trailing carriage return is a blank like any other.
        Exchange{"isready\r\n", "readyok\n"},
        Exchange{"uci\r\nisready\r\n", uci_answer() + "readyok\n"},
        // Lines without a word do nothing, and do not repeat the last command.
        Exchange{"isready\n\n   \n\t \r\n", "readyok\n"},
        Exchange{"\n\nisready\n", "readyok\n"}));

// The longest line kept whole: room for a "position" line of the longest
// game the history takes.
constexpr size_t MAX_LINE = 24575;

// MAX_LINE characters survive; the rest of the line, which would be a command
// of its own if the line were split, is dropped.
TEST(LineReader, OverlongLineIsCutNotSplit) {
    const std::string kept = "foo " + std::string(MAX_LINE - 4, 'x');
    std::string rest = "isready";
    rest.resize(1000, ' ');
    EXPECT_EQ(reply(kept + rest + "\nisready\n"), "illegal command: " + std::string(MAX_LINE - 4, 'x') + "\nreadyok\n");
}

TEST(LineReader, LineOfExactlyMaximumLengthIsKeptWhole) {
    const std::string line = "foo " + std::string(MAX_LINE - 5, 'x') + "y";
    ASSERT_EQ(line.size(), MAX_LINE);
    EXPECT_EQ(reply(line + "\n"), "illegal command: " + std::string(MAX_LINE - 5, 'x') + "y\n");
}

// However the word is cut, it must not turn into the command it starts with.
TEST(LineReader, OverlongCommandWordMatchesNothing) {
    const std::string out = reply("isready" + std::string(300, 'y') + "\nisready\n");
    EXPECT_EQ(out.find("readyok"), out.size() - 8) << out;
}

}  // namespace
}  // namespace vorpent::protocol
