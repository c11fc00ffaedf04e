// Piece pass: material and tables, mobility, outposts, rook terms, bishop
// pair, piece counts and the marks it adds to the attack maps.
#include <gtest/gtest.h>

#include "eval_fixture.h"

namespace vorpent {
namespace {

using evaltest::PassScores;
using evaltest::run_pass;
using evaltest::sq;

struct PieceCase {
    const char* fen;
    PassScores expected;  // mg white, eg white, mg black, eg black
};

// Each king adds 10000 plus its tables: e1 and e8 give 9995 / 9990.
const PieceCase PieceCases[] = {
    // Knights on their table values (-15), bishops and rooks with mobility 0
    // (-15 each), queen 1050, bishop pair worth 0 with sixteen pawns.
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", {13329, 13324, 13329, 13324}},
    // After 1.e4 the f1 bishop reaches five empty squares (+15 instead of -15).
    {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq -", {13359, 13354, 13329, 13324}},
    // Knight e5: 10, plus the outpost 18 when the d4 pawn defends it.
    {"4k3/8/8/4N3/3P4/8/8/4K3 w - -", {10353, 10348, 9995, 9990}},
    {"4k3/8/8/4N3/8/8/8/4K3 w - -", {10335, 10330, 9995, 9990}},
    // Rook d7: table 14, open file 15, mobility 14 squares (26), and on the
    // seventh +30 (king on the eighth) or +10 (king on g7, mobility 12) in
    // the end game.
    {"6k1/3R4/8/8/8/8/8/4K3 w - -", {10580, 10605, 10004, 9985}},
    {"8/3R2k1/8/8/8/8/8/4K3 w - -", {10578, 10583, 10000, 9995}},
    // Half-open file (+5, mobility 8) and open file (+15, mobility 10).
    {"4k3/p7/8/8/8/8/8/R3K3 w - -", {10544, 10539, 9995, 9990}},
    {"4k3/8/8/8/8/8/8/R3K3 w - -", {10559, 10554, 9995, 9990}},
    // Rook h6 reads 6 (not the a-file's 4); a black rook on h3 mirrors it.
    {"4k3/8/7R/8/8/8/8/4K3 w - -", {10572, 10567, 9995, 9990}},
    {"4k3/8/8/8/8/7r/8/4K3 w - -", {9995, 9990, 10572, 10567}},
    // Two bishops with seven squares each, and the pair worth 64 without pawns.
    {"4k3/8/8/8/8/8/8/2B1KB2 w - -", {10763, 10758, 9995, 9990}},
    // Knight table: f7 is 0, g2 -2; black knights g7 (-2) and c2 (2) mirror.
    {"4k3/5N2/8/8/8/8/6N1/4K3 w - -", {10653, 10648, 9995, 9990}},
    {"4k3/6n1/8/8/8/8/2n5/4K3 w - -", {9995, 9990, 10655, 10650}},
    // Queen d7: 12.
    {"4k3/3Q4/8/8/8/8/8/4K3 w - -", {11057, 11052, 9995, 9990}},
    // King tables: the black king's middle-game b8 is 4, where b1 is 5.
    {"1k6/8/8/8/8/8/8/1K6 w - -", {10005, 9985, 10004, 9985}},
    // End-game king table: h7 and h2 are -11 (not the a-file's -15).
    {"8/7k/8/8/8/8/8/K7 w - -", {10003, 9980, 9999, 9989}},
    {"k7/7K/8/8/8/8/8/8 w - -", {9980, 9989, 10003, 9980}},
};

TEST(EvalPieces, PassTotals) {
    for (const PieceCase& c : PieceCases) EXPECT_EQ(run_pass(c.fen, evaltest::PIECES), c.expected) << c.fen;
}

TEST(EvalPieces, Counts) {
    run_pass("r3k3/1q6/2b5/8/8/1NN5/8/2B1K2R w - -", evaltest::PIECES);
    const PlyRecord& rec = stack.plies[0];
    EXPECT_EQ(rec.knight_count[WHITE], 2);
    EXPECT_EQ(rec.bishop_count[WHITE], 1);
    EXPECT_EQ(rec.rook_count[WHITE], 1);
    EXPECT_EQ(rec.queen_count[WHITE], 0);
    EXPECT_EQ(rec.piece_count[WHITE], 4);
    EXPECT_EQ(rec.bishop_count[BLACK], 1);
    EXPECT_EQ(rec.rook_count[BLACK], 1);
    EXPECT_EQ(rec.queen_count[BLACK], 1);
    EXPECT_EQ(rec.piece_count[BLACK], 3);
}

// Map rows from rank 8 down, files a to h.
static void expect_map_rows(const uint8_t* map, const uint8_t (&rows)[8][8], const char* what) {
    for (int32_t r = 0; r < 8; r++)
        for (int32_t f = 0; f < 8; f++)
            EXPECT_EQ(map[(7 - r) * 16 + f], rows[r][f]) << what << " rank " << 8 - r << " file " << f;
}

TEST(EvalPieces, StartPositionMaps) {
    run_pass("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", evaltest::PIECES);
    const uint8_t white[8][8] = {
        {}, {}, {}, {}, {},
        {0x1a, 0x0a, 0x1b, 0x0a, 0x0a, 0x1b, 0x0a, 0x1a},
        {0x21, 0x11, 0x41, 0xd4, 0xd4, 0x81, 0x11, 0x21},
        {0x00, 0x21, 0x41, 0x81, 0x41, 0x81, 0x21, 0x00},
    };
    const uint8_t black[8][8] = {
        {0x00, 0x21, 0x41, 0x81, 0x41, 0x81, 0x21, 0x00},
        {0x21, 0x11, 0x41, 0xd4, 0xd4, 0x81, 0x11, 0x21},
        {0x1a, 0x0a, 0x1b, 0x0a, 0x0a, 0x1b, 0x0a, 0x1a},
        {}, {}, {}, {}, {},
    };
    expect_map_rows(maps_at(0)[WHITE], white, "white");
    expect_map_rows(maps_at(0)[BLACK], black, "black");
}

TEST(EvalPieces, RaysStopAtTheFirstOccupiedCell) {
    // After 1.e4 the f1 bishop's diagonal ends on the margin cell beyond a6.
    run_pass("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq -", evaltest::PIECES);
    EXPECT_EQ(maps_at(0)[WHITE][sq("a6") + 15], 0x11);

    // A rook checking along the eighth rank marks the king's square but not
    // the square behind it.
    run_pass("R3k3/8/8/8/8/8/8/4K3 b - -", evaltest::PIECES);
    EXPECT_EQ(maps_at(0)[WHITE][sq("d8")], 0x21);
    EXPECT_EQ(maps_at(0)[WHITE][sq("e8")], 0x21);
    EXPECT_EQ(maps_at(0)[WHITE][sq("f8")], 0x00);

    // A rook behind a rook adds nothing beyond the front one; where a bishop
    // and a rook meet, both kinds are flagged and two attacks counted.
    run_pass("4k3/8/8/8/3R4/3R4/8/B3K3 w - -", evaltest::PIECES);
    EXPECT_EQ(maps_at(0)[WHITE][sq("d5")], 0x21);
    EXPECT_EQ(maps_at(0)[WHITE][sq("d4")], 0x32);
    EXPECT_EQ(maps_at(0)[WHITE][sq("d3")], 0x21);
    EXPECT_EQ(maps_at(0)[WHITE][sq("c3")], 0x32);
    EXPECT_EQ(maps_at(0)[WHITE][sq("d2")], 0xa2);
}

}  // namespace
}  // namespace vorpent
