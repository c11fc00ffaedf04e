// Whole evaluations: reference values, the blend, the draw rule, the side to
// move, and the attack maps checked against the attack test on many positions.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "eval_fixture.h"

namespace vorpent {
namespace {

using evaltest::eval_fen;
using evaltest::set_position;
using evaltest::sq;

struct EvalCase {
    const char* fen;
    int32_t expected;
};

const EvalCase ReferenceCases[] = {
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", 0},
    {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq -", -47},
    {"r1bqk1nr/pppp1ppp/2n5/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq -", 4},
    {"7k/8/8/8/3P4/8/8/4K3 w - -", 118},
    {"6k1/3R4/8/8/8/8/5PPP/6K1 w - -", 955},
    // Material exactly 2730: pure end game, no king safety or development.
    {"qq6/8/8/8/8/8/1P6/K1k2R2 w - -", -1448},
    // Material 3150, between the thresholds: mg -3201 and eg -3143 blend to
    // -18033750 / 5730, truncated toward zero.
    {"qqq1k3/8/8/8/8/8/8/6K1 w - -", -3147},
    // Not caught by the draw rule: two knights (630), a rook (564), a pawn (86).
    {"4k3/8/8/8/8/8/8/1N2K1N1 w - -", 630},
    {"4k3/8/8/8/8/8/8/R3K3 w - -", 564},
    {"4k3/8/8/8/8/8/4P3/4K3 w - -", 86},
    // Drawn by lack of material whatever the other terms say.
    {"4k3/8/8/8/8/8/8/4K3 w - -", 0},
    {"4k3/8/8/8/8/8/8/4KN2 w - -", 0},
    {"4k1n1/8/8/8/8/8/8/2B1K3 w - -", 0},
    {"7k/8/8/8/8/8/8/B6K w - -", 0},
};

static std::string with_other_side(const char* fen) {
    std::string s = fen;
    const size_t p = s.find(' ');
    s[p + 1] = s[p + 1] == 'w' ? 'b' : 'w';
    return s;
}

TEST(Evaluate, ReferenceValues) {
    for (const EvalCase& c : ReferenceCases) {
        EXPECT_EQ(eval_fen(c.fen), c.expected) << c.fen;
        // No term depends on the side to move.
        EXPECT_EQ(eval_fen(with_other_side(c.fen).c_str()), -c.expected) << c.fen;
    }
}

TEST(Evaluate, MaterialAtTheThresholds) {
    // At 2730 the score is the end-game difference alone.
    eval_fen("qq6/8/8/8/8/8/1P6/K1k2R2 w - -");
    EXPECT_EQ(stack.plies[0].material, MATERIAL_ENDGAME);
    EXPECT_EQ(eval.eg_score[WHITE] - eval.eg_score[BLACK], -1448);
    // At 8460 the middle-game difference alone.
    const int32_t score = eval_fen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq -");
    EXPECT_EQ(score, eval.mg_score[WHITE] - eval.mg_score[BLACK]);
    EXPECT_NE(score, eval.eg_score[WHITE] - eval.eg_score[BLACK]);
}

TEST(Evaluate, SetsTheCountsOfItsPly) {
    set_position("r1bqk1nr/pppp1ppp/2n5/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq -");
    stack.plies[0].pawn_count[WHITE] = 99;  // stale values must not survive
    stack.plies[0].queen_count[BLACK] = 99;
    evaluate();
    const PlyRecord& rec = stack.plies[0];
    EXPECT_EQ(rec.pawn_count[WHITE], 8);
    EXPECT_EQ(rec.pawn_count[BLACK], 8);
    EXPECT_EQ(rec.queen_count[BLACK], 1);
    EXPECT_EQ(rec.piece_count[WHITE], 7);
    EXPECT_EQ(rec.piece_count[BLACK], 7);
}

TEST(Evaluate, EachPlyKeepsItsOwnMaps) {
    set_position("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -");
    evaluate();
    const uint8_t e3 = maps_at(0)[WHITE][sq("e3")];

    read_fen("4k3/8/8/8/8/8/8/R3K3 w - -");
    stack.ply = 1;
    stack.plies[1].material = 530;
    evaluate();
    EXPECT_EQ(maps_at(1)[WHITE][sq("e3")], 0);
    EXPECT_EQ(maps_at(1)[WHITE][sq("a8")], 0x21);
    EXPECT_EQ(newest_maps()[WHITE], maps_at(1)[WHITE]);

    EXPECT_EQ(maps_at(0)[WHITE][sq("e3")], e3);
    EXPECT_EQ(e3, 0x0a);
    stack.ply = 0;
}

// Two plies below each position, every evaluation derives its maps from its
// parent's. Maps, counts and score must equal a build afresh: the moves cover
// captures of every piece, castling on both wings, en passant and promotions
// with and without capture, and a position whose squares take eight attacks.
TEST(Evaluate, DerivedMapsEqualFreshOnes) {
    const char* const fens[] = {
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
        "r1n1k2r/1P4P1/8/8/8/8/1p4p1/R1N1K2R w KQkq - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "4k3/8/2N1N3/1NQ1QN2/2PBP3/1N1R1N2/2N1N3/4K3 w - - 0 1",
    };
    for (const char* fen : fens) {
        set_position(fen);
        evaluate();
        generate_moves();
        const std::vector<MoveSlot> moves(stack.plies[0].first_move, stack.plies[1].first_move);
        for (const MoveSlot& slot : moves) {
            make_move(slot.move);
            if (!in_check(board.xside)) {
                const int32_t derived = evaluate();
                EXPECT_TRUE(attack_counts_are_ok()) << fen << " " << move_to_text(slot.move);
                generate_moves();
                const std::vector<MoveSlot> replies(stack.plies[1].first_move, stack.plies[2].first_move);
                for (const MoveSlot& reply : replies) {
                    make_move(reply.move);
                    evaluate();
                    EXPECT_TRUE(attack_counts_are_ok())
                        << fen << " " << move_to_text(slot.move) << " " << move_to_text(reply.move);
                    unmake_move(reply.move);
                }
                // The same position built afresh: its parent's maps withheld.
                stack.ply = 0;
                set_attack_counts_valid(false);
                stack.ply = 1;
                EXPECT_EQ(evaluate(), derived) << fen << " " << move_to_text(slot.move);
                EXPECT_TRUE(attack_counts_are_ok());
                stack.ply = 0;
                evaluate();
                stack.ply = 1;
            }
            unmake_move(slot.move);
        }
    }
}

// The piece types the counts say capture nothing are left out of the capture
// list without changing it: captures of every kind, en passant, promotions.
TEST(Evaluate, CapturingTypesKeepTheCaptureList) {
    const char* const fens[] = {
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
        "r1n1k2r/1P4P1/8/8/8/8/1p4p1/R1N1K2R b KQkq - 0 1",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "4k3/8/8/3q4/8/8/8/R3K3 w - - 0 1",
    };
    for (const char* fen : fens) {
        set_position(fen);
        evaluate();
        generate_captures();
        const std::vector<std::string> all = test::current_list();
        generate_captures_of(capturing_types(board.side));
        EXPECT_EQ(test::current_list(), all) << fen;
    }
}

TEST(Evaluate, ClearsStaleMarks) {
    eval_fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -");
    eval_fen("4k3/8/8/8/8/8/8/4K3 w - -");
    for (Square s = 0; s < 128; s++) {
        const bool near_king = distance(s, sq("e1")) == 1 || distance(s, sq("e8")) == 1;
        if (!on_board(s) || near_king) continue;
        EXPECT_EQ(maps_at(0)[WHITE][s] | maps_at(0)[BLACK][s], 0) << s;
    }
}

static std::vector<std::string> wac_positions() {
    std::vector<std::string> fens;
    FILE* f = fopen(VORPENT_DATA_DIR "/wac.epd", "r");
    if (!f) return fens;
    char line[512];
    while (fgets(line, sizeof line, f)) {
        // The four FEN fields of an EPD record.
        std::string s = line;
        size_t p = 0;
        for (int32_t field = 0; field < 4 && p != std::string::npos; field++) p = s.find(' ', p + 1);
        if (p != std::string::npos) fens.push_back(s.substr(0, p));
    }
    fclose(f);
    return fens;
}

static int32_t position_material() { return stack.plies[0].material; }

// The same position with the colours exchanged and the board turned over.
static std::string colour_flipped(const std::string& fen) {
    const size_t p1 = fen.find(' ');
    std::vector<std::string> ranks;
    std::string placement = fen.substr(0, p1), rank;
    for (char c : placement) {
        if (c == '/') {
            ranks.push_back(rank);
            rank.clear();
        } else {
            rank += static_cast<char>(isupper(c) ? tolower(c) : toupper(c));
        }
    }
    ranks.push_back(rank);
    std::string out;
    for (size_t i = ranks.size(); i-- > 0;) out += ranks[i] + (i ? "/" : "");
    std::string rest = fen.substr(p1 + 1);
    rest[0] = rest[0] == 'w' ? 'b' : 'w';
    for (size_t i = 2; i < rest.size() && rest[i] != ' '; i++)
        if (isalpha(rest[i])) rest[i] = static_cast<char>(isupper(rest[i]) ? tolower(rest[i]) : toupper(rest[i]));
    const size_t ep = rest.rfind(' ');
    if (ep != std::string::npos && ep + 2 < rest.size() && isdigit(rest[ep + 2]))
        rest[ep + 2] = static_cast<char>('1' + '8' - rest[ep + 2]);
    return out + " " + rest;
}

// An on-board byte is non-zero exactly where that side attacks the square
// (the square of a side's own king aside, which the attack test counts as
// reached by its own king); in particular it shows the check.
TEST(Evaluate, MapsAgreeWithTheAttackTest) {
    const std::vector<std::string> fens = wac_positions();
    ASSERT_EQ(fens.size(), 300u);
    for (const std::string& fen : fens) {
        eval_fen(fen.c_str());
        for (int32_t side = 0; side < 2; side++)
            for (Square s = 0; s < 128; s++) {
                if (!on_board(s) || s == king_square(side)) continue;
                ASSERT_EQ(maps_at(0)[side][s] != 0, square_attacked(side, s) != 0)
                    << fen << " side " << side << " square " << s;
            }
    }
}

// Turning the board over and exchanging the colours leaves the score of the
// side to move unchanged, except for the one deliberate asymmetry of the
// middle-game king table (b1 is worth 5, b8 only 4).
TEST(Evaluate, ColourSymmetry) {
    const std::vector<std::string> fens = wac_positions();
    ASSERT_EQ(fens.size(), 300u);
    int32_t compared = 0;
    for (const std::string& fen : fens) {
        const int32_t score = eval_fen(fen.c_str());
        if (king_square(WHITE) == B1 || king_square(BLACK) == B8) continue;
        const int32_t material = position_material();
        const std::string flipped = colour_flipped(fen);
        EXPECT_EQ(eval_fen(flipped.c_str()), score) << fen << " / " << flipped;
        EXPECT_EQ(position_material(), material);
        compared++;
    }
    EXPECT_GT(compared, 250);
}

}  // namespace
}  // namespace vorpent
