// The strength limit. A weak player sees less, not worse: a level searches
// few nodes, or a beginner a ply or three, so that what it misses is what a
// short look misses (a tactic a few moves deep, a slow threat), and then
// plays one of the near-best root lines, a worse one less often and none too
// much worse. Its blunders come from the short look, and they thin out as
// the look grows with the level. The choice is drawn from the position's key
// and the level, so a fixed level replays a position the same way.
#include <cmath>

#include "search/deepen.h"
#include "search/limits.h"
#include "search/strength.h"

namespace vorpent {

namespace {

// ---- Calibration -------------------------------------------------------------
// Levels on Stockfish's UCI_Elo scale, between which the nodes grow
// geometrically and the rest linearly. From 1350 up,
// bench/strength/calibrate.py measures them against Stockfish at its own
// UCI_Elo at 10+0.1; below 1350, Stockfish's floor, bench/strength/ladder.py
// rates them through a chain of weaker outside players (docs/strength.md).
// The top is the engine's full strength at that clock, about 2000 there; the
// point below it spends many nodes on two lines, so the clock ends its search.
// Below 1350 the look is a depth, one ply and the captures after it at the
// bottom, and the choice is wider; the nodes only bound the time. A first
// iteration over ten lines took at most 12,375 nodes in 300 positions of
// the lowest level's games, so a beginner's move is a ranked line, not the
// move a cut-off iteration happened to hold. The lowest margin lets a level
// hang a piece, but not a rook or a queen.
constexpr uint64_t BEGINNER_NODES = 14000;
struct LevelPoint {
    int32_t elo;
    StrengthLevel level;
};
constexpr LevelPoint Levels[] = {
    {ELO_MIN, {BEGINNER_NODES, 10, 110, 500, 1}},
    {850, {BEGINNER_NODES, 8, 80, 380, 2}},
    {1100, {BEGINNER_NODES, 6, 70, 300, 3}},
    {1350, {14000, 4, 55, 220}},
    {1700, {200000, 4, 30, 120}},
    {ELO_TIMED_FROM, {1000000, 2, 15, 50}},
    {ELO_MAX, {NO_NODE_LIMIT, 1, 1, 0}},
};
constexpr int32_t LEVEL_POINTS = sizeof Levels / sizeof Levels[0];

// 2^(-i/16) in 1/65536 for i = 0..15: the weights halve every halving_cp.
struct HalvingTable {
    uint32_t v[16];
};
constexpr HalvingTable make_halving() {
    HalvingTable t{};
    double w = 65536;
    for (int32_t i = 0; i < 16; i++, w *= 0.9576032806985737)  // 2^(-1/16)
        t.v[i] = static_cast<uint32_t>(w + 0.5);
    return t;
}
constexpr HalvingTable Halving = make_halving();

// The weight of a line d centipawns below the best.
uint32_t weight(int32_t d, int32_t halving_cp) {
    const int32_t sixteenths = halving_cp > 0 ? d * 16 / halving_cp : 64 * 16;
    return sixteenths >= 32 * 16 ? 0 : Halving.v[sixteenths & 15] >> (sixteenths >> 4);
}

// The seed of the level's choice: a number mixed from the position's key
// and the level, so the same position at the same level chooses alike.
uint64_t level_seed(int32_t elo) {
    constexpr uint64_t GOLDEN = 0x9e3779b97f4a7c15, MIX1 = 0xbf58476d1ce4e5b9, MIX2 = 0x94d049bb133111eb;
    uint64_t v = key_bits(board.key) ^ static_cast<uint64_t>(static_cast<uint32_t>(elo)) * GOLDEN;
    v = (v ^ (v >> 30)) * MIX1;
    v = (v ^ (v >> 27)) * MIX2;
    return v ^ (v >> 31);
}

}  // namespace

StrengthLevel strength_at(int32_t elo) {
    if (elo <= Levels[0].elo) return Levels[0].level;
    for (int32_t i = 1; i < LEVEL_POINTS; i++) {
        const LevelPoint &lo = Levels[i - 1], &hi = Levels[i];
        if (elo >= hi.elo) continue;
        if (hi.level.nodes == NO_NODE_LIMIT) return lo.level;  // only the top plays at full strength
        // The share of the way from lo to hi: the nodes by their ratio, the
        // margins by their difference.
        const double share = static_cast<double>(elo - lo.elo) / (hi.elo - lo.elo);
        const double ratio = static_cast<double>(hi.level.nodes) / static_cast<double>(lo.level.nodes);
        auto between = [share](int32_t a, int32_t b) { return a + static_cast<int32_t>((b - a) * share); };
        return {static_cast<uint64_t>(static_cast<double>(lo.level.nodes) * std::pow(ratio, share)), lo.level.lines,
                between(lo.level.halving_cp, hi.level.halving_cp), between(lo.level.margin_cp, hi.level.margin_cp),
                lo.level.depth};
    }
    return Levels[LEVEL_POINTS - 1].level;
}

int32_t play_at_level(int32_t elo, RootLine& line) {
    // One line leaves nothing to choose: the search's answer stands, a
    // stopped iteration's new best move included, as with the limit off.
    if (root.line_count <= 1) return 0;
    const StrengthLevel level = strength_at(elo);
    const int32_t best = root.lines[0].score;
    uint64_t total = 0;
    uint32_t weights[MAX_MULTIPV];
    for (int32_t i = 0; i < root.line_count; i++) {
        const int32_t d = best - root.lines[i].score;
        weights[i] = d > level.margin_cp ? 0 : weight(d, level.halving_cp);
        total += weights[i];
    }
    if (total == 0) return 0;
    uint64_t pick = level_seed(elo) % total;
    int32_t chosen = 0;
    while (pick >= weights[chosen]) pick -= weights[chosen++];
    line = root.lines[chosen];
    return chosen;
}

}  // namespace vorpent
