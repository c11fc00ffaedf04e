#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "eval/eval.h"
#include "frontend/frontend.h"
#include "movegen/movegen.h"
#include "search/perft.h"
#include "search/poll.h"
#include "support/engine.h"

namespace vorpent {
namespace {

// Nodes that perft counts below the position: the sum of the leaf counts of
// every depth up to the one asked.
int64_t perft_nodes(const char* fen, int depth) {
    test::setup(fen);
    counters.nodes = 0;
    perft(depth);
    return counters.nodes;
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

// The positions of the standard suite with their published leaf counts, one
// per depth from 1.
struct SuitePosition {
    std::string fen;
    std::vector<int64_t> leaves;
};
std::vector<SuitePosition> standard_suite() {
    std::vector<SuitePosition> suite;
    std::ifstream in(VORPENT_DATA_DIR "/perft-standard.epd");
    std::string line;
    while (std::getline(in, line)) {
        SuitePosition p{line.substr(0, line.find(';')), {}};
        std::istringstream fields(line.substr(line.find(';')));
        std::string token;
        int64_t leaves;
        while (fields >> token >> leaves) p.leaves.push_back(leaves);
        suite.push_back(p);
    }
    return suite;
}

DivideLine lines[MAX_MOVES_PER_PLY];

int64_t divide_total(int32_t depth, int32_t* n) {
    stack.plies[stack.ply].first_move = stack.moves;
    *n = divide(depth, lines);
    int64_t total = 0;
    for (int32_t i = 0; i < *n; i++) total += static_cast<int64_t>(lines[i].leaves);
    return total;
}

// Each position to the deepest depth whose leaf count stays under 100,000.
TEST(Divide, TotalsAreThePublishedLeafCounts) {
    const std::vector<SuitePosition> suite = standard_suite();
    ASSERT_EQ(suite.size(), 7u);
    for (const SuitePosition& p : suite)
        for (size_t d = 1; d <= p.leaves.size() && p.leaves[d - 1] < 100000; d++) {
            test::setup(p.fen.c_str());
            int32_t n;
            EXPECT_EQ(divide_total(static_cast<int32_t>(d), &n), p.leaves[d - 1]) << p.fen << " depth " << d;
            EXPECT_EQ(n, p.leaves[0]) << p.fen;  // one line per legal root move
        }
}

// The root moves come in the order of the generator the search uses there:
// the evasion generator when in check.
TEST(Divide, RootMovesInGenerationOrder) {
    for (const char* fen : {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                            "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1"}) {
        test::setup(fen);
        evaluate();
        if (in_check(board.side))
            generate_evasions(maps_at(0)[board.xside]);
        else
            generate_moves();
        std::vector<std::string> legal;
        for (MoveSlot* s = stack.plies[0].first_move; s < stack.plies[1].first_move; s++) {
            make_move(s->move);
            if (!in_check(board.xside)) legal.push_back(move_to_text(s->move));
            unmake_move(s->move);
        }
        int32_t n;
        divide_total(1, &n);
        std::vector<std::string> listed;
        for (int32_t i = 0; i < n; i++) listed.push_back(move_to_text(lines[i].move));
        EXPECT_EQ(listed, legal) << fen;
    }
}

// Captures and promotions taken back reorder the piece lists under perft;
// divide restores them, and it runs on top of earlier moves without
// touching their undo data.
TEST(Divide, LeavesBoardListsAndPlyAsTheyWere) {
    const char* fen = "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1";
    auto raw_lists = [] { return std::vector<uint8_t>(reinterpret_cast<uint8_t*>(board.lists - 64),
                                                      reinterpret_cast<uint8_t*>(board.lists + 192)); };
    test::setup(fen);
    const std::vector<uint8_t> lists_before = raw_lists();
    perft(2);
    ASSERT_NE(raw_lists(), lists_before) << "the position no longer reorders the lists";

    test::setup(fen);
    const test::Snapshot start = test::snapshot();
    int32_t n;
    divide_total(3, &n);
    const Move first = text_to_move("c4c5");
    ASSERT_NE(first, 0u);
    uint64_t below_first = 0;
    for (int32_t i = 0; i < n; i++)
        if (lines[i].move == first) below_first = lines[i].leaves;
    make_move(first);
    const test::Snapshot before = test::snapshot();
    const std::vector<uint8_t> lists_after_move = raw_lists();
    EXPECT_EQ(divide_total(2, &n), static_cast<int64_t>(below_first));
    EXPECT_EQ(test::snapshot(), before);
    EXPECT_EQ(raw_lists(), lists_after_move);
    EXPECT_EQ(stack.ply, 1);
    unmake_move(first);
    EXPECT_EQ(test::snapshot(), start);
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
