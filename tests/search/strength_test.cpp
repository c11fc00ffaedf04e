// The strength levels, the level's choice among the root lines, and the
// win-draw-loss model behind a score.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "search/deepen.h"
#include "search/limits.h"
#include "search/scores.h"
#include "search/search_fixture.h"
#include "search/strength.h"
#include "search/wdl.h"

namespace vorpent::searchtest {
namespace {

// A level higher up looks at more nodes and accepts smaller losses, and the
// top of the range is the engine's full strength.
TEST(StrengthLevels, GrowWithTheElo) {
    StrengthLevel previous = strength_at(ELO_MIN - 100);
    EXPECT_EQ(previous.nodes, strength_at(ELO_MIN).nodes);
    for (int32_t elo = ELO_MIN + 10; elo < ELO_MAX; elo += 10) {
        const StrengthLevel l = strength_at(elo);
        EXPECT_GE(l.nodes, previous.nodes) << elo;
        EXPECT_LE(l.margin_cp, previous.margin_cp) << elo;
        EXPECT_LE(l.halving_cp, previous.halving_cp) << elo;
        EXPECT_NE(l.nodes, NO_NODE_LIMIT) << elo;
        previous = l;
    }
    EXPECT_EQ(strength_at(ELO_MAX).nodes, NO_NODE_LIMIT);
    EXPECT_EQ(strength_at(ELO_MAX).lines, 1);
}

// The page shows the time per move from the level where the clock takes
// over from the node count, which it names in its own file.
TEST(StrengthLevels, ThePageTimesTheLevelsFromTheEnginesPoint) {
    std::ifstream page(VORPENT_WEB_DIR "/model/levels.js");
    const std::string text{std::istreambuf_iterator<char>(page), std::istreambuf_iterator<char>()};
    const std::string::size_type at = text.find("export const TIMED_FROM = ");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(atoi(text.c_str() + at + strlen("export const TIMED_FROM = ")), ELO_TIMED_FROM);
}

// The level plays one of the lines within its margin, the same one each time
// for the same position, and lines far below the best never.
TEST(StrengthLevels, ChooseWithinTheMarginAndRepeat) {
    search_setup("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
    const Move moves[4] = {move_code(sq("f1"), sq("b5")), move_code(sq("f1"), sq("c4")), move_code(sq("d2"), sq("d4")),
                           move_code(sq("a2"), sq("a4"))};
    const int32_t scores[4] = {40, 10, 0, -500};
    root.line_count = 4;
    for (int32_t i = 0; i < 4; i++) root.lines[i] = {scores[i], 5, 1, {moves[i]}};
    int32_t chosen[4] = {};
    for (int32_t elo = ELO_MIN; elo < ELO_MAX; elo += 5) {
        RootLine first{}, again{};
        play_at_level(elo, first);
        play_at_level(elo, again);
        const Move m = first.pv[0];
        EXPECT_EQ(again.pv[0], m) << elo;
        for (int32_t i = 0; i < 4; i++) chosen[i] += m == moves[i];
    }
    EXPECT_GT(chosen[0], chosen[1]);
    EXPECT_GT(chosen[1] + chosen[2], 0);  // weaker levels vary
    EXPECT_EQ(chosen[3], 0);              // 540 below the best: beyond every margin
    root.line_count = 0;
}

TEST(WinDrawLoss, SumsToAThousandAndFollowsTheScore) {
    for (int32_t material : {0, 2000, 8460, 12000}) {
        int32_t last_win = -1;
        for (int32_t score = -2000; score <= 2000; score += 25) {
            const Wdl w = wdl_of(score, material);
            EXPECT_EQ(w.win + w.draw + w.loss, 1000) << score << " " << material;
            EXPECT_GE(w.draw, 0) << score << " " << material;
            EXPECT_GE(w.win, last_win) << score << " " << material;
            last_win = w.win;
            const Wdl mirrored = wdl_of(-score, material);
            EXPECT_EQ(mirrored.win, w.loss);
        }
    }
    const Wdl mate = wdl_of(SCORE_INF - 5, 3000), mated = wdl_of(5 - SCORE_INF, 3000);
    EXPECT_EQ(mate.win, 1000);
    EXPECT_EQ(mated.loss, 1000);
}

}  // namespace
}  // namespace vorpent::searchtest
