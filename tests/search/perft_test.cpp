#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "frontend/frontend.h"
#include "movegen/movegen.h"
#include "search/search.h"
#include "support/engine.h"

namespace vorpent {
namespace {

// Nodes that perft counts below the position: the sum of the leaf counts of
// every depth up to the one asked.
int64_t perft_nodes(const char* fen, int depth) {
    test::setup(fen);
    node_count = 0;
    perft(depth);
    return node_count;
}

TEST(Perft, CumulativeCountsOfTheListedPositions) {
    const char* start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    EXPECT_EQ(perft_nodes(start, 0), 0);
    EXPECT_EQ(perft_nodes(start, 1), 20);
    EXPECT_EQ(perft_nodes(start, 2), 420);
    EXPECT_EQ(perft_nodes(start, 3), 9322);
    EXPECT_EQ(perft_nodes(start, 4), 206603);
    const char* kiwipete = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
    EXPECT_EQ(perft_nodes(kiwipete, 3), 48 + 2039 + 97862);
    const char* endgame = "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1";
    EXPECT_EQ(perft_nodes(endgame, 5), 14 + 191 + 2812 + 43238 + 674624);
    // Mate and stalemate add nothing; a position in check counts its replies.
    EXPECT_EQ(perft_nodes("7k/6Q1/6K1/8/8/8/8/8 b - - 0 1", 1), 0);
    EXPECT_EQ(perft_nodes("7k/8/6QK/8/8/8/8/8 b - - 0 1", 1), 0);
    EXPECT_EQ(perft_nodes("7k/8/8/8/8/8/8/K6R b - - 0 1", 1), 2);
}

// The standard suite, each position to the deepest depth whose leaf count
// stays under a million, so the whole file runs in seconds.
TEST(Perft, StandardSuite) {
    std::ifstream in(VORPENT_DATA_DIR "/perft-standard.epd");
    ASSERT_TRUE(in.good());
    std::string line;
    int positions = 0;
    while (std::getline(in, line)) {
        const std::string fen = line.substr(0, line.find(';'));
        std::istringstream fields(line.substr(line.find(';')));
        std::string token;
        int64_t total = 0;
        int depth = 0;
        int64_t expected = 0;
        while (fields >> token) {
            if (token.size() < 2 || token[0] != ';' || token[1] != 'D') continue;
            int64_t leaves;
            fields >> leaves;
            if (leaves > 1000000) break;
            total += leaves;
            depth = std::stoi(token.substr(2));
            expected = total;
        }
        EXPECT_EQ(perft_nodes(fen.c_str(), depth), expected) << fen << " depth " << depth;
        positions++;
    }
    EXPECT_EQ(positions, 7);
}

TEST(Perft, LeavesThePositionUnchanged) {
    const char* kiwipete = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
    test::setup(kiwipete);
    const test::Snapshot before = test::snapshot();
    perft(2);
    EXPECT_EQ(test::snapshot(), before);
}

}  // namespace
}  // namespace vorpent
