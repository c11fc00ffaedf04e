// Move ordering: the score bands of score_moves and score_captures, and the
// order in which pick_move hands the slots out.
#include <string>
#include <vector>

#include "search/ordering.h"
#include "search/search.h"
#include "search/search_fixture.h"

namespace vorpent::searchtest {
namespace {

// Scores the generated list of the position and returns the score of the
// move with the given text, or -2 when the list has no such move.
int32_t scored(const char* fen, const char* move, bool captures_only, Move hash_move = 0) {
    search_setup(fen);
    evaluate();
    if (captures_only) {
        generate_captures();
        score_captures();
    } else {
        generate_moves();
        score_moves(hash_move);
    }
    for (MoveSlot* s = stack.plies[0].first_move; s < stack.plies[1].first_move; s++)
        if (move_to_text(s->move) == std::string(move)) return s->score;
    return -2;
}

Move find_move(const char* text) {
    for (MoveSlot* s = stack.plies[0].first_move; s < stack.plies[1].first_move; s++)
        if (move_to_text(s->move) == std::string(text)) return s->move;
    return 0;
}

struct ScoreCase {
    const char* fen;
    const char* move;
    int32_t full;      // score_moves
    int32_t captures;  // score_captures
};

TEST(MoveOrdering, CapturesScoreByVictimAttackerAndExchange) {
    const ScoreCase cases[] = {
        // Pawn takes queen: a winning trade.
        {"4k3/8/8/3q4/4P3/8/8/4K3 w - - 0 1", "e4d5", 800950, 100950},
        // Queen takes an undefended pawn, then a pawn that a pawn defends.
        {"7k/p7/8/8/Q7/8/8/4K3 w - - 0 1", "a4a7", 599050, 99050},
        {"7k/1p6/2p5/8/Q7/8/8/4K3 w - - 0 1", "a4c6", 549050, -1},
        // Knight takes bishop and bishop takes knight are equal trades.
        {"7k/8/8/6b1/8/5N2/8/4K3 w - - 0 1", "f3g5", 750330, 100000},
        {"7k/8/8/3n4/8/5B2/8/4K3 w - - 0 1", "f3d5", 750330, 100000},
        // En passant finds its target square empty.
        {"4k3/8/8/2pP4/8/8/8/4K3 w - c6 0 1", "d5c6", 549900, 99900},
        // Knight takes a pawn whose exchange comes out exactly even: searched.
        {"3r3k/1b6/8/3p4/4PN2/8/8/7K w - - 0 1", "f4d5", 550000 + 100 - 330, 100000 + 100 - 330},
    };
    for (const ScoreCase& c : cases) {
        EXPECT_EQ(scored(c.fen, c.move, false), c.full) << c.fen << " " << c.move;
        EXPECT_EQ(scored(c.fen, c.move, true), c.captures) << c.fen << " " << c.move;
    }
    scored("3r3k/1b6/8/3p4/4PN2/8/8/7K w - - 0 1", "f4d5", true);
    EXPECT_EQ(capture_value(find_move("f4d5")), 0);  // the even exchange the case relies on
}

TEST(MoveOrdering, QuietMovesByHashMoveKillersAndHistory) {
    const char* fen = "4k3/P7/8/8/8/8/r7/R3K3 w - - 0 1";
    search_setup(fen);
    generate_moves();
    const Move capture = find_move("a1a2"), promotion = find_move("a7a8q");
    const Move kd1 = find_move("e1d1"), kf1 = find_move("e1f1"), kf2 = find_move("e1f2"), ke2 = find_move("e1e2");
    ASSERT_TRUE(capture && promotion && kd1 && kf1 && kf2 && ke2);

    PlyRecord& rec = stack.plies[0];
    rec.mate_killer = kd1;
    rec.killer1 = kd1;       // also the mate killer: the higher band wins
    rec.killer2 = capture;   // a capture is never scored as a killer
    tables.history[WHITE][E1][F1] = 100;
    tables.history[WHITE][E1][sq("f2")] = 200;
    tables.max_hist = 200;
    auto score_of = [](Move m, Move hash) {
        evaluate();
        generate_moves();
        score_moves(hash);
        for (MoveSlot* s = stack.plies[0].first_move; s < stack.plies[1].first_move; s++)
            if (s->move == m) return s->score;
        return -2;
    };
    EXPECT_EQ(score_of(kd1, 0), 900000);
    EXPECT_EQ(score_of(capture, 0), 750530);
    EXPECT_EQ(score_of(kf1, 0), (100 << 8) / 201);
    EXPECT_EQ(score_of(kf2, 0), (200 << 8) / 201);
    EXPECT_EQ(score_of(ke2, 0), 0);
    EXPECT_EQ(score_of(capture, capture), 1000000);  // the hash move tops any band

    rec.mate_killer = 0;
    rec.killer1 = ke2;
    rec.killer2 = promotion;  // a quiet promotion is a quiet move
    EXPECT_EQ(score_of(kd1, 0), 0);
    EXPECT_EQ(score_of(ke2, 0), 500000);
    EXPECT_EQ(score_of(promotion, 0), 400000);

    // With an empty history table every other quiet move scores 0.
    tables.max_hist = 0;
    tables.history[WHITE][E1][F1] = tables.history[WHITE][E1][sq("f2")] = 0;
    EXPECT_EQ(score_of(kf2, 0), 0);
    EXPECT_EQ(stack.plies[0].last_move, stack.plies[1].first_move - 1);
}

TEST(MoveOrdering, QuietPromotionsOfTheCaptureListComeLast) {
    EXPECT_EQ(scored("4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8q", true), 0);
}

// Fills the ply-0 list with moves 1..n scored as given.
void fill_list(const std::vector<int32_t>& scores) {
    search_setup("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    MoveSlot* first = stack.plies[0].first_move;
    for (size_t i = 0; i < scores.size(); i++) first[i] = {static_cast<Move>(i + 1), scores[i]};
    stack.plies[1].first_move = first + scores.size();
    stack.plies[0].last_move = first + scores.size() - 1;
    stack.plies[0].best_slot = nullptr;  // scored by hand: the first pick scans too
}

std::vector<Move> pick_all() {
    std::vector<Move> out;
    for (Move m = pick_move(); m; m = pick_move()) out.push_back(m);
    return out;
}

TEST(MoveOrdering, PickMoveTakesTheBestAndBreaksTiesByCurrentSlotOrder) {
    struct PickCase {
        std::vector<int32_t> scores;
        std::vector<Move> order;
    };
    const PickCase cases[] = {
        {{5, 9, 9, -1, 3}, {2, 3, 1, 5}},  // equal scores: lower slot first; -1 never
        // Each pick moves the last unpicked slot into the picked one's place,
        // so later ties follow that new order rather than the original one.
        {{1, 7, 1, 1, 1}, {2, 1, 4, 3, 5}},
        {{-1, -1}, {}},
    };
    for (const PickCase& c : cases) {
        fill_list(c.scores);
        EXPECT_EQ(pick_all(), c.order);
        EXPECT_EQ(stack.plies[0].last_move, stack.plies[0].first_move + (c.scores.size() - c.order.size()) - 1);
    }
}

TEST(MoveOrdering, EmptyListYieldsNoMove) {
    search_setup("k7/8/1Q6/8/8/8/8/7K b - - 0 1");  // stalemate: the king's squares are all covered
    evaluate();
    generate_captures();
    score_captures();
    EXPECT_EQ(stack.plies[1].first_move, stack.plies[0].first_move);
    EXPECT_EQ(pick_move(), 0u);
}

}  // namespace
}  // namespace vorpent::searchtest
