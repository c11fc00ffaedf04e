// The searches: mates found at their distance, draws, the lines nodes leave,
// the start-up state of a search, internal iterative deepening that loses its
// node's list, and the repeatability of a whole search.
#include <string>

#include "search/bench.h"
#include "search/deepen.h"
#include "search/limits.h"
#include "search/poll.h"
#include "search/scores.h"
#include "search/search.h"
#include "search/search_fixture.h"

namespace vorpent::searchtest {
namespace {

// ---- An independent mate finder: plain minimax over legal moves -------------

bool made_move_is_legal() { return !square_attacked(board.side, king_square(board.xside)); }

bool has_legal_move() {
    generate_moves();
    for (MoveSlot* s = stack.plies[stack.ply].first_move; s < stack.plies[stack.ply + 1].first_move; s++) {
        make_move(s->move);
        const bool ok = made_move_is_legal();
        unmake_move(s->move);
        if (ok) return true;
    }
    return false;
}

bool mates_within(int n);

// The side to move is mated now, or within n moves of the opponent whatever
// it plays.
bool is_lost_within(int n) {
    if (!has_legal_move()) return in_check(board.side);
    if (n == 0) return false;
    generate_moves();
    MoveSlot* const end = stack.plies[stack.ply + 1].first_move;
    for (MoveSlot* s = stack.plies[stack.ply].first_move; s < end; s++) {
        make_move(s->move);
        const bool lost = !made_move_is_legal() || mates_within(n);
        unmake_move(s->move);
        if (!lost) return false;
    }
    return true;
}

// The side to move mates in at most n of its moves.
bool mates_within(int n) {
    if (n <= 0) return false;
    generate_moves();
    MoveSlot* const end = stack.plies[stack.ply + 1].first_move;
    for (MoveSlot* s = stack.plies[stack.ply].first_move; s < end; s++) {
        make_move(s->move);
        const bool win = made_move_is_legal() && is_lost_within(n - 1);
        unmake_move(s->move);
        if (win) return true;
    }
    return false;
}

TEST(Search, FindsMatesWithTheirDistanceInTheScore) {
    struct {
        const char* fen;
        int32_t moves;
    } const cases[] = {
        {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", 1},
        {"k7/8/2K5/8/8/8/8/7R w - - 0 1", 2},
        {"7r/8/8/8/8/2k5/8/K7 b - - 0 1", 2},  // the same, for black
        {"k7/8/8/3K4/8/8/8/7R w - - 0 1", 3},
    };
    for (const auto& c : cases) {
        search_setup(c.fen);
        ASSERT_TRUE(mates_within(c.moves)) << c.fen;
        ASSERT_FALSE(mates_within(c.moves - 1)) << c.fen;
        // Mated at ply 2n - 1: scored 32767 - (2n - 1) for the winner.
        EXPECT_EQ(search_to_depth(2 * c.moves + 1), SCORE_INF - (2 * c.moves - 1)) << c.fen;
        const Move best = tables.pv[0][0];
        ASSERT_NE(best, 0u);
        make_move(best);
        EXPECT_TRUE(made_move_is_legal() && is_lost_within(c.moves - 1)) << c.fen << " " << move_to_text(best);
        unmake_move(best);
    }
}

TEST(Search, MateAndStalemateNodes) {
    // Black is mated at the node's ply; the score counts from the root.
    search_setup("k7/1Q6/1K6/8/8/8/8/8 b - - 0 1");
    init_search();
    EXPECT_EQ(search(8, -100, 100, 1), -SCORE_INF);
    EXPECT_EQ(quiesce(-100, 100), -SCORE_INF);
    // Stand pat comes first: a high enough static score is returned as is.
    const int32_t e = evaluate();
    EXPECT_EQ(quiesce(-SCORE_INF, e), e);
    EXPECT_EQ(search_root(8, -SCORE_INF, SCORE_INF), -SCORE_INF);

    // Mated one ply below the node.
    search_setup("k7/7Q/1K6/8/8/8/8/8 w - - 0 1");
    init_search();
    const Move mate = text_to_move("h7b7");
    make_move(mate);
    EXPECT_EQ(search(8, -100, 100, 1), 1 - SCORE_INF);
    unmake_move(mate);

    // Stalemate scores 0 and leaves no best move at the root.
    search_setup("k7/8/1Q6/8/8/8/8/7K b - - 0 1");
    init_search();
    EXPECT_EQ(search(8, -100, 100, 1), 0);
    EXPECT_EQ(search_root(8, -SCORE_INF, SCORE_INF), -SCORE_INF);
    EXPECT_EQ(tables.pv[0][0], 0u);
}

TEST(Search, RepeatedPositionScoresZeroAtOnce) {
    char repeated[] = "startpos moves g1f3 g8f6 f3g1 f6g8 g1f3";
    char once[] = "startpos moves g1f3";
    search_setup("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    position_command(once);
    init_search();
    const int32_t e = evaluate();
    ASSERT_NE(e, 0);
    EXPECT_EQ(quiesce(-SCORE_INF, SCORE_INF), e);

    position_command(repeated);  // the position after g1f3 stood on the board before
    init_search();
    EXPECT_EQ(search(8, -50, 50, 1), 0);
    EXPECT_EQ(counters.nodes, 0u);
    EXPECT_EQ(quiesce(-SCORE_INF, SCORE_INF), 0);

    // Both kings walk a triangle: the position after e1f1 comes back six plies later.
    char triangle[] = "fen 4k3/8/8/8/8/8/8/4K3 w - - 0 1 moves e1f1 e8f8 f1f2 f8f7 f2e1 f7e8 e1f1";
    position_command(triangle);
    init_search();
    EXPECT_EQ(search(8, -50, 50, 1), 0);
    EXPECT_EQ(counters.nodes, 0u);
}

// In full UCI a node whose fifty counter has reached 100 is a draw, unless
// its side to move is mated; off, the counter means nothing to the search.
TEST(Search, FiftyMoveRuleInFullUci) {
    search_setup("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    set_mode(FULL_UCI_MODE);
    char drawn[] = "fen 8/8/8/8/8/2k5/8/K6Q w - - 99 80";
    position_command(drawn);
    EXPECT_EQ(search_to_depth(4), 0);
    // Every quiet move draws; the mate on the hundredth half-move wins.
    char mates[] = "fen 6k1/8/6K1/8/8/8/8/R7 w - - 99 80";
    position_command(mates);
    EXPECT_EQ(search_to_depth(3), SCORE_INF - 1);
    char mated[] = "fen 6k1/8/6K1/8/8/8/8/R7 w - - 99 80 moves a1a8";
    position_command(mated);
    init_search();
    EXPECT_EQ(search(8, -SCORE_INF, SCORE_INF, 1), -SCORE_INF);
    EXPECT_EQ(quiesce(-SCORE_INF, SCORE_INF), -SCORE_INF);
    char escapes[] = "fen 6k1/8/8/8/8/8/8/R5K1 w - - 99 80 moves a1a8";
    position_command(escapes);
    init_search();
    EXPECT_EQ(search(8, -SCORE_INF, SCORE_INF, 1), 0);
    EXPECT_EQ(counters.nodes, 0u);

    set_mode(PLAIN_MODE);
    position_command(drawn);
    EXPECT_EQ(board.fifty, 0);
    EXPECT_GT(search_to_depth(4), 500);
}

// A ranked line that the table takes on past the search's own pv ends where
// the game ends by rule, as the search's lines do: the searches of the two
// moves before leave exact entries that run on past the fifty-move rule, six
// plies ahead (a game's position where a line once went on past it).
TEST(Search, RankedLinesEndAtTheFiftyMoveRule) {
    search_setup("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    set_mode(FULL_UCI_MODE);
    limits.multipv = 2;
    limits.depth_limit = 7;
    for (const char* moves : {"", " moves b6d8 b5c6", " moves b6d8 b5c6 d8e7 c6d7"}) {
        std::string command = std::string("fen 8/8/1B6/1k6/2p5/2K5/8/8 w - - 90 123") + moves;
        position_command(command.data());
        captured([] { iterative_deepening(); });
    }
    ASSERT_EQ(board.fifty, 94);
    ASSERT_EQ(root.line_count, 2);
    for (int32_t i = 0; i < root.line_count; i++) {
        const RootLine& line = root.lines[i];
        int32_t made = 0;
        while (made < line.length && board.fifty < FIFTY_MOVE_PLIES) make_move(line.pv[made++]);
        EXPECT_EQ(made, line.length) << "line " << i + 1 << " goes on past the rule";
        while (made > 0) unmake_move(line.pv[--made]);
    }
    set_mode(PLAIN_MODE);
}

// A node's line starts empty however the node returns, also at once: the
// parent that takes its score copies its row, and a row left by an earlier
// sibling holds moves of another position.
TEST(Search, NodeThatReturnsAtOnceLeavesAnEmptyLine) {
    char repeated[] = "startpos moves g1f3 g8f6 f3g1 f6g8 g1f3";
    search_setup("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    position_command(repeated);
    struct {
        const char* name;
        int32_t abort;
        int32_t (*node)();
    } const cases[] = {
        {"repetition", 0, [] { return search(8, -50, 50, 1); }},
        {"abort in search", 1, [] { return search(8, -50, 50, 1); }},
        {"abort in quiesce", 1, [] { return quiesce(-50, 50); }},
    };
    for (const auto& c : cases) {
        init_search();
        tables.pv_length[0] = 3;  // a line left by a sibling
        abort_search = c.abort;
        EXPECT_EQ(c.node(), 0) << c.name;
        EXPECT_EQ(tables.pv_length[0], 0) << c.name;
    }
    abort_search = 0;
}

TEST(Search, InitSearchResetsAllButTheCheckCounterAndKillers) {
    search_setup("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    stats.check = 7;
    stats.prom = stats.single = stats.iid = 3;
    stack.plies[2].killer1 = 0x1234;
    tables.pv[3][4] = 0x55;
    tables.history[1][2][3] = 9;
    tables.max_hist = 9;
    counters.nodes = 99;
    abort_search = 1;
    stack.plies[0].material = 0;
    init_search();
    EXPECT_EQ(stats.check, 7);
    EXPECT_EQ(stats.prom + stats.single + stats.iid, 0);
    EXPECT_EQ(stack.plies[2].killer1, 0x1234u);
    EXPECT_EQ(tables.pv[3][4], 0u);
    EXPECT_EQ(tables.history[1][2][3], 0u);
    EXPECT_EQ(counters.nodes, 0u);
    EXPECT_EQ(abort_search, 0);
    EXPECT_EQ(stack.plies[0].material, 8460);
}

// In this node (white to move, mated in three) the first search of the
// internal iterative deepening cuts off by its null move without generating,
// which leaves the node's own list empty: without a fresh list the node
// would score 0 as if stalemated and fail high on a lost position.
TEST(Search, InternalIterativeDeepeningKeepsTheNodesMoves) {
    char position[] = "fen 8/p2b2kp/1q1p2p1/1P1Pp3/4P3/3B2P1/P2Q3P/2Nn3K b - - moves d7h3 d2d1 b6f2";
    search_setup("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    position_command(position);
    init_search();
    const int32_t refills = stats.iid_list_refills;
    const int32_t v = search(16, -127, -30, 1);
    EXPECT_EQ(stats.iid_list_refills, refills + 1);  // the case arose
    EXPECT_LE(v, -127);
    EXPECT_EQ(stack.ply, 0);

    // The whole search from the root of that line finds the winning move,
    // which the empty list had hidden.
    char root[] = "fen 8/p2b2kp/1q1p2p1/1P1Pp3/4P3/3B2P1/P2Q3P/2Nn3K b - -";
    search_setup("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    position_command(root);
    const int32_t before = stats.iid_list_refills;
    search_to_depth(7);
    EXPECT_GT(stats.iid_list_refills, before);
    EXPECT_EQ(std::string(move_to_text(tables.pv[0][0])), "d7h3");
}

TEST(Search, SameSearchInTheSameStateVisitsTheSameNodes) {
    const char* fen = BenchPositions[2];
    search_setup(fen);
    search_to_depth(6);
    const uint64_t nodes = counters.nodes;
    const Move best = tables.pv[0][0];
    search_setup(fen);
    search_to_depth(6);
    EXPECT_EQ(counters.nodes, nodes);
    EXPECT_EQ(tables.pv[0][0], best);
    EXPECT_GT(nodes, 1000);
}

}  // namespace
}  // namespace vorpent::searchtest
