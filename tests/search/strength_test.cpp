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

// A level higher up looks deeper or at more nodes, over fewer lines, and
// accepts smaller losses, and the top of the range is the engine's full
// strength. A depth of 0 is no depth limit: the deepest look of all.
TEST(StrengthLevels, GrowWithTheElo) {
    StrengthLevel previous = strength_at(ELO_MIN - 100);
    EXPECT_EQ(previous.nodes, strength_at(ELO_MIN).nodes);
    for (int32_t elo = ELO_MIN + 10; elo < ELO_MAX; elo += 10) {
        const StrengthLevel l = strength_at(elo);
        EXPECT_GE(l.nodes, previous.nodes) << elo;
        EXPECT_TRUE(l.depth == 0 || (previous.depth > 0 && l.depth >= previous.depth)) << elo;
        EXPECT_LE(l.lines, previous.lines) << elo;
        EXPECT_LE(l.margin_cp, previous.margin_cp) << elo;
        EXPECT_LE(l.halving_cp, previous.halving_cp) << elo;
        EXPECT_NE(l.nodes, NO_NODE_LIMIT) << elo;
        previous = l;
    }
    EXPECT_EQ(strength_at(ELO_MAX).nodes, NO_NODE_LIMIT);
    EXPECT_EQ(strength_at(ELO_MAX).lines, 1);
}

// The levels calibrated before the beginner levels came, at and between
// their points: a game at 1350 or above plays as it did.
TEST(StrengthLevels, From1350UpAreAsCalibratedBefore) {
    struct Case {
        int32_t elo;
        StrengthLevel level;
    };
    constexpr Case cases[] = {
        {1350, {14000, 4, 55, 220}},   {1351, {14106, 4, 55, 220}},    {1400, {20469, 4, 52, 206}},
        {1499, {43429, 4, 45, 178}},   {1500, {43760, 4, 45, 178}},    {1650, {136786, 4, 34, 135}},
        {1700, {200000, 4, 30, 120}},  {1701, {201615, 4, 30, 120}},   {1800, {447213, 4, 23, 85}},
        {1899, {991985, 4, 16, 51}},   {1900, {1000000, 2, 15, 50}},   {1999, {1000000, 2, 15, 50}},
        {2000, {NO_NODE_LIMIT, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        const StrengthLevel l = strength_at(c.elo);
        EXPECT_EQ(l.nodes, c.level.nodes) << c.elo;
        EXPECT_EQ(l.lines, c.level.lines) << c.elo;
        EXPECT_EQ(l.halving_cp, c.level.halving_cp) << c.elo;
        EXPECT_EQ(l.margin_cp, c.level.margin_cp) << c.elo;
        EXPECT_EQ(l.depth, 0) << c.elo;
    }
}

// Below 1350 a level is a shorter look and a wider choice: a depth limit,
// more lines, a larger halving and margin, at every step down.
TEST(StrengthLevels, BeginnerLevelsLookShorterAndChooseWider) {
    for (int32_t elo : {ELO_MIN, ELO_MIN + 1, 700, 900, 1100, 1349}) {
        const StrengthLevel l = strength_at(elo), above = strength_at(1350);
        EXPECT_LE(l.nodes, above.nodes) << elo;
        EXPECT_GT(l.depth, 0) << elo;
        EXPECT_GE(l.lines, above.lines) << elo;
        EXPECT_GT(l.halving_cp, above.halving_cp) << elo;
        EXPECT_GT(l.margin_cp, above.margin_cp) << elo;
        // A line a queen below the best is never played, at any level.
        EXPECT_LT(l.margin_cp, PieceValue[WQUEEN] - PieceValue[WPAWN]) << elo;
    }
    EXPECT_LT(strength_at(ELO_MIN).depth, strength_at(1100).depth);
    EXPECT_GT(strength_at(ELO_MIN).lines, strength_at(1100).lines);
    EXPECT_GT(strength_at(ELO_MIN).margin_cp, strength_at(1100).margin_cp);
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

// Beginner levels in positions where a piece hangs to one move: the level's
// search finishes its first iteration over all its lines, so the move comes
// from a ranked line and is no blind guess; the lowest levels take the piece
// two times in five or more, though not always, and higher levels more often.
TEST(StrengthLevels, BeginnersSeeAPieceHangingInOneMove) {
    struct Hanging {
        const char* fen;
        const char *from, *to;
    };
    const Hanging positions[] = {
        {"r1bqkbnr/pppp1ppp/2n5/4N3/4P3/8/PPPP1PPP/RNBQKB1R b KQkq - 0 3", "c6", "e5"},
        {"rnbqk1nr/pppp1ppp/8/4p3/1b2P3/2P5/PP1P1PPP/RNBQKBNR w KQkq - 0 3", "c3", "b4"},
        {"r1b1kbnr/pppp1ppp/2n2q2/4p1N1/4P3/8/PPPP1PPP/RNBQKB1R b KQkq - 5 4", "f6", "g5"},
        {"rnbqkbnr/pp1p1ppp/2p5/1B2p3/4P3/8/PPPP1PPP/RNBQK1NR b KQkq - 1 3", "c6", "b5"},
        {"rnbqkb1r/pppp1ppp/8/4p3/4P1n1/3P4/PPP2PPP/RNBQKBNR w KQkq - 1 3", "d1", "g4"},
    };
    // The share of takes, in percent, over the levels from `low` up by 10s.
    auto takes = [&](int32_t low, int32_t count) {
        int32_t taken = 0;
        for (const Hanging& h : positions) {
            for (int32_t elo = low; elo < low + 10 * count; elo += 10) {
                search_setup(h.fen);
                const StrengthLevel level = strength_at(elo);
                limits.node_limit = level.nodes;
                if (level.depth > 0) limits.depth_limit = level.depth;
                limits.multipv = level.lines;
                captured([] { iterative_deepening(); });
                EXPECT_EQ(root.line_count, level.lines) << h.fen << " at " << elo;
                RootLine line = root.lines[0];
                play_at_level(elo, line);
                EXPECT_LE(root.lines[0].score - line.score, level.margin_cp) << h.fen << " at " << elo;
                taken += move_from(line.pv[0]) == sq(h.from) && move_to(line.pv[0]) == sq(h.to);
            }
        }
        root.line_count = 0;
        return taken * 100 / (count * 5);
    };
    const int32_t lowest = takes(ELO_MIN, 20), higher = takes(1100, 20);
    EXPECT_GE(lowest, 40);
    EXPECT_LT(lowest, 100);
    EXPECT_GT(higher, lowest);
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
