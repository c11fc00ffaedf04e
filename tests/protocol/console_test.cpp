// The developer console: board and list prints, move lists, moves typed in
// and taken back, the position command, and the analysis commands.
#include <string>
#include <vector>

#include "protocol/engine_process.h"

namespace vorpent::protocol {
namespace {

constexpr const char* START_PLACEMENT = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
// Sixteen marks, the length that mask_keys blanks out, so an expected board with the default key
// equals a masked print.
constexpr const char* ANY_KEY = "################";

// The "board" print of a position; placement as in a FEN, ranks from the eighth.
std::string board_print(std::string_view placement, const char* castle, const char* fifty, const char* ep, int side,
                        int ply, const char* key = ANY_KEY) {
    // Each square takes four characters, so a rank is 32 wide. The castle, fifty and en-passant
    // values are passed as the text the console shows; nothing is worked out from the placement.
    std::string out = "The Board ...\n\n";
    for (const char c : placement) {
        if (c == '/') {
            out += '\n';
        } else if (c >= '1' && c <= '8') {
            // A digit stands for that many empty squares: "4P3" gives four dots, the pawn and
            // three dots.
            for (int i = 0; i < c - '0'; ++i) out += "  . ";
        } else {
            out += "  ";
            out += c;
            out += ' ';
        }
    }
    // The newline in front of "Castle:" ends the first rank, which has no slash behind it. In the
    // tests below KQkq rights read f, kq alone c and none 0. The en-passant field reads 24 after
    // e2e4, 54 after e7e5, and c0 when no double step was just made.
    out += "\nCastle: " + std::string(castle) + "\nfifty: " + fifty + "\nenpassant: " + ep + "\nside: " + std::to_string(side) +
           "\ntotal ply: " + std::to_string(ply) + "\nhash key: " + key + " \n\n\n";
    return out;
}

std::string start_board() { return board_print(START_PLACEMENT, "f", "0", "c0", 0, 0); }

// Hides the hash keys, whose values are the engine's own choice.
std::string mask_keys(std::string out) {
    static constexpr std::string_view label = "hash key: ";
    // Each search starts one past the label just found, or it would find the same one for ever.
    // The marks replace the key character by character, so the text keeps its length.
    for (size_t at = out.find(label); at != std::string::npos; at = out.find(label, at + 1)) {
        // The second bound stops at the end of the output if a key was cut short there.
        for (size_t i = at + label.size(); i < at + label.size() + 16 && i < out.size(); ++i) out[i] = '#';
    }
    return out;
}

// Returns the keys in the order printed, so that a test can pair each with the "board" command
// that produced it. It needs the unmasked output.
std::vector<std::string> hash_keys(const std::string& out) {
    static constexpr std::string_view label = "hash key: ";
    std::vector<std::string> keys;
    for (size_t at = out.find(label); at != std::string::npos; at = out.find(label, at + 1))
        keys.push_back(out.substr(at + label.size(), 16));
    return keys;
}

// Empty lines are kept, so an index in the list and attack tests is the line's place in the print.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // A text that ends in a newline adds no empty last entry, while an unfinished last line is
    // kept.
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

std::string lines_of(std::initializer_list<const char*> lines) {
    std::string out;
    for (const char* line : lines) out += std::string(line) + "\n";
    return out;
}

// The twenty opening moves, pawns from the h-file to the a-file, then the knights. The blank
// behind each move is part of the print; the divide test reuses this list and cuts the blank off.
const std::string START_MOVES = lines_of({"h2h3 ", "h2h4 ", "g2g3 ", "g2g4 ", "f2f3 ", "f2f4 ", "e2e3 ",
                                          "e2e4 ", "d2d3 ", "d2d4 ", "c2c3 ", "c2c4 ", "b2b3 ", "b2b4 ",
                                          "a2a3 ", "a2a4 ", "g1f3 ", "g1h3 ", "b1a3 ", "b1c3 "});

// ---- Move lists -----------------------------------------------------------

class ConsoleMoves : public ::testing::TestWithParam<Exchange> {};

// Compared as one text, so the order, the blank after each move and the "+" of a checking move all
// count.
TEST_P(ConsoleMoves, ListsInGenerationOrder) { EXPECT_EQ(reply(GetParam().input), GetParam().output); }

// The upper-case command must give the same list as the lower-case one. A "+" follows a move that
// gives check: h1h8 attacks the king on e8 along the eighth rank, and so does b7c8q, but b7b8q has
// the rook on c8 in its way and gets no mark.
INSTANTIATE_TEST_SUITE_P(
    Positions, ConsoleMoves,
    ::testing::Values(
        Exchange{"moves\n", START_MOVES},
        Exchange{"MOVES\n", START_MOVES},
        // King moves, castling king side first, then the rook read last.
        Exchange{"setboard r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1\nmoves\n",
                 lines_of({"e1d1 ", "e1f1 ", "e1e2 ", "e1d2 ", "e1f2 ", "e1g1 ", "e1c1 ", "h1g1 ",
                           "h1f1 ", "h1h2 ", "h1h3 ", "h1h4 ", "h1h5 ", "h1h6 ", "h1h7 ", "h1h8 +",
                           "a1b1 ", "a1c1 ", "a1d1 ", "a1a2 ", "a1a3 ", "a1a4 ", "a1a5 ", "a1a6 ",
                           "a1a7 ", "a1a8 +"})},
        // Capture promotions before push promotions, queen first.
        Exchange{"setboard 2r1k3/1P6/8/8/8/8/8/4K3 w - - 0 1\nmoves\n",
                 lines_of({"e1d1 ", "e1f1 ", "e1e2 ", "e1d2 ", "e1f2 ", "b7c8q +", "b7c8n ", "b7c8r +",
                           "b7c8b ", "b7b8q ", "b7b8n ", "b7b8r ", "b7b8b "})},
        // Black to move after a double step: the pawn list and en passant.
        Exchange{"setboard 4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1\nmoves\n",
                 lines_of({"e8d8 ", "e8f8 ", "e8e7 ", "e8f7 ", "e8d7 ", "d4e3 ", "d4d3 "})}));

// ---- Playing and taking back moves ----------------------------------------

class ConsoleInput : public ::testing::TestWithParam<Exchange> {};

// An accepted move prints nothing, so most inputs that play one add "undo", whose reply shows
// which move was on the board.
TEST_P(ConsoleInput, Answers) { EXPECT_EQ(reply(GetParam().input), GetParam().output); }

// Undo takes back the latest move first, so after e2e4 e7e5 the number of e7e5 comes out before
// that of e2e4. Moves must be in lower case, E2E4 being refused, though the promotion letter may
// be a capital, as in b7b8N. A promotion without its letter is illegal. The position command
// reports the rest of its list from the first move it refuses: "e2e4 e7e5", not just the second
// e2e4.
INSTANTIATE_TEST_SUITE_P(
    Commands, ConsoleInput,
    ::testing::Values(
        Exchange{"move e2e4\nundo\n", "unmaking move: 0x401434\n"},
        Exchange{"move e2e4\nmove e7e5\nundo\nundo\n", "unmaking move: 0x406444\nunmaking move: 0x401434\n"},
        Exchange{"e2e4\nundo\n", "unmaking move: 0x401434\n"},
        Exchange{"move g1f3\r\nundo\n", "unmaking move: 0x625\n"},
        // An unknown word followed by a move plays the move.
        Exchange{"foo e2e4\nundo\n", "unmaking move: 0x401434\n"},
        Exchange{"setboard r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1\ne1g1\nundo\n", "unmaking move: 0x800406\n"},
        Exchange{"e2e5\n", "illegal command: e2e5\n"},
        Exchange{"E2E4\n", "illegal command: E2E4\n"},
        Exchange{"foo bar\n", "illegal command: bar\n"},
        Exchange{"foo\n", "illegal command: foo\n"},
        Exchange{"move\n", "illegal move: move\n"},
        Exchange{"move e1e2\n", "illegal move: e1e2\n"},
        Exchange{"move e7e5\n", "illegal move: e7e5\n"},
        Exchange{"setboard 4k3/1P6/8/8/8/8/8/4K3 w - - 0 1\nmove b7b8\nmove b7b8x\n",
                 "illegal move: b7b8\nillegal move: b7b8x\n"},
        Exchange{"setboard 4k3/1P6/8/8/8/8/8/4K3 w - - 0 1\nmove b7b8N\nundo\n", "unmaking move: 0x416171\n"},
        Exchange{"position startpos moves e2e4 E7E5\n", "Error, Invalid move: E7E5 \n"},
        Exchange{"position startpos moves e2e4 e2e4 e7e5\n", "Error, Invalid move: e2e4 e7e5 \n"},
        // Nothing but the console's own reply for these.
        Exchange{"eval\n", ""},
        Exchange{"hung\n", "hung value: 0\n"},
        Exchange{"captures\n", "generating captures ... \n"},
        Exchange{"evasions\n", "generating evasions ... \n"}));

TEST(ConsoleBoard, StartPosition) {
    const std::string out = reply("board\n");
    EXPECT_EQ(mask_keys(out), start_board());
}

// The masked prints show that placement, rights and counters come back. The keys are hidden there,
// so they are compared on their own: undo has to restore the key as well.
TEST(ConsoleBoard, UndoRestoresTheStartPosition) {
    const std::string out = reply("board\nmove e2e4\nmove e7e5\nundo\nundo\nboard\n");
    EXPECT_EQ(mask_keys(out), start_board() + "unmaking move: 0x406444\nunmaking move: 0x401434\n" + start_board());
    const std::vector<std::string> keys = hash_keys(out);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0], keys[1]);
}

TEST(ConsoleBoard, BadFenLeavesWhatWasReadWithItsKey) {
    // Reading stops at the x, with the eighth rank and four pawns on the board. The second FEN
    // describes just that much, so both boards must print alike and carry the same key.
    const std::string out = reply("setboard rnbqkbnr/ppppxppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\nboard\n"
                                  "setboard rnbqkbnr/pppp4/8/8/8/8/8/8 w - - 0 1\nboard\n");
    // The fields behind the bad rank are never read: the first FEN says KQkq, yet the castle field
    // is expected to be 0.
    const std::string board = board_print("rnbqkbnr/pppp4/8/8/8/8/8/8", "0", "0", "c0", 0, 0);
    EXPECT_EQ(mask_keys(out), "FEN error \n" + board + board);
    const std::vector<std::string> keys = hash_keys(out);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0], keys[1]);
}

class PositionCommand : public ::testing::TestWithParam<Exchange> {};

// The board is asked for after the tested input, so an error message comes first in the output and
// the board shows what the command left behind.
TEST_P(PositionCommand, SetsUpTheBoard) {
    EXPECT_EQ(mask_keys(reply(GetParam().input + "board\n")), GetParam().output);
}

// A refused move keeps those before it: after e2e4 e2e4 the board stands at ply 1 with black to
// move. In the castling game the last pawn move is e7e5, and g1f3, b8c6, f1c4, g8f6 and e1g1
// follow, so fifty is 5 while the ply is 7. A bare "position" or an unknown word behind it leaves
// the board alone.
INSTANTIATE_TEST_SUITE_P(
    Games, PositionCommand,
    ::testing::Values(
        Exchange{"position startpos moves e2e4\n",
                 board_print("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR", "f", "0", "24", 1, 1)},
        Exchange{"position startpos moves e2e4 e2e4\n",
                 "Error, Invalid move: e2e4 \n" +
                     board_print("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR", "f", "0", "24", 1, 1)},
        Exchange{"POSITION STARTPOS MOVES e2e4 e7e5\n",
                 board_print("rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR", "f", "0", "54", 0, 2)},
        Exchange{"position startpos moves e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 e1g1\n",
                 board_print("r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQ1RK1", "c", "5", "c0", 1, 7)},
        Exchange{"position fen 8/8/8/8/8/8/8/K6k w - - 0 1\n", board_print("8/8/8/8/8/8/8/K6k", "0", "0", "c0", 0, 0)},
        Exchange{"position fen 8/8/8/8/8/8/8/K6k w - - 0 1 moves a1a2\n",
                 board_print("8/8/8/8/8/8/K7/7k", "0", "1", "c0", 1, 1)},
        // Without "startpos" or "fen" the moves go on from the current board.
        Exchange{"position startpos moves e2e4\nposition moves e7e5\n",
                 board_print("rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR", "f", "0", "54", 0, 2)},
        Exchange{"move e2e4\nposition\nposition xyz\n",
                 board_print("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR", "f", "0", "24", 1, 1)}));

// Any run of blanks and tabs separates two tokens, and a carriage return may
// end the line; read as tokens, the extra blanks once shifted the board by a
// rank or handed the move to the wrong side.
INSTANTIATE_TEST_SUITE_P(
    WhiteSpace, PositionCommand,
    ::testing::Values(
        Exchange{"position fen  8/8/8/4k3/8/8/4K3/8 b - - 0 1\n", board_print("8/8/8/4k3/8/8/4K3/8", "0", "0", "c0", 1, 0)},
        Exchange{"position fen 8/8/8/4k3/8/8/4K3/8  b - - 0 1\n", board_print("8/8/8/4k3/8/8/4K3/8", "0", "0", "c0", 1, 0)},
        Exchange{"position\tfen\t8/8/8/4k3/8/8/4K3/8\tb\tKQkq\t -\t0\t1\r\n",
                 board_print("8/8/8/4k3/8/8/4K3/8", "f", "0", "c0", 1, 0)},
        Exchange{"position  fen \t 8/8/8/4k3/8/8/4K3/8 b - - 0 1 \t moves \t e5d5\t\te2e3  \r\n",
                 board_print("8/8/8/3k4/8/4K3/8/8", "0", "2", "c0", 1, 2)},
        Exchange{"position  startpos \t moves\te2e4  e7e5\r\n",
                 board_print("rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR", "f", "0", "54", 0, 2)}));

// Moves made one by one and the same position read from a FEN carry one key.
TEST(ConsoleBoard, KeyDependsOnlyOnThePosition) {
    // Keys 0 to 2 are the starting position: fresh, after both knights went out and home, and from
    // a FEN. The knight trip takes four plies, so neither the ply nor the fifty count may enter
    // the key. Keys 3 and 4 are the castled position by moves and by FEN, 5 and 6 the one after
    // e2e4.
    const std::string out = reply(
        "board\n"
        "position startpos moves g1f3 g8f6 f3g1 f6g8\nboard\n"
        "setboard rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\nboard\n"
        "position startpos moves e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 e1g1\nboard\n"
        "setboard r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQ1RK1 b kq - 5 4\nboard\n"
        "position startpos moves e2e4\nboard\n"
        "setboard rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1\nboard\n");
    const std::vector<std::string> k = hash_keys(out);
    // A missing print must end the test here, before the indexing below runs past the end of the
    // list.
    ASSERT_EQ(k.size(), 7u) << out;
    EXPECT_EQ(k[0], k[1]);
    EXPECT_EQ(k[0], k[2]);
    EXPECT_EQ(k[3], k[4]);
    EXPECT_EQ(k[5], k[6]);  // the en-passant square is not part of the key
    // The unequal pairs are needed too: a key that was the same for every position would pass all
    // the checks above.
    EXPECT_NE(k[0], k[3]);
    EXPECT_NE(k[0], k[5]);
}

// ---- Piece lists and attack maps --------------------------------------------

TEST(ConsoleLists, StartPositionHeadsAndFirstRank) {
    const std::vector<std::string> lines = split_lines(reply("lists\n"));
    // Two blocks of 18 lines each, every one a heading, an empty line and the table, which puts
    // the second heading at index 18.
    ASSERT_EQ(lines.size(), 36u);
    EXPECT_EQ(lines[0], "Next List ...");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], " 80  17   6   5   7   3   4  80  80  67  76  75  77  73  74  80 ");
    EXPECT_EQ(lines[13], " 80  80  80  80  80   2   1   0   0   0   0   0   0   0   0   0 ");
    EXPECT_EQ(lines[18], "Prev List ...");
    EXPECT_EQ(lines[19], "");
}

TEST(ConsoleAttacks, StartPositionMaps) {
    const std::vector<std::string> lines = split_lines(reply("attacks\n"));
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[0], "white attacks");
    EXPECT_EQ(lines[6], "1a 0a 1b 0a 0a 1b 0a 1a ");  // third rank
    EXPECT_EQ(lines[9], "");
    EXPECT_EQ(lines[10], "black attacks");
    EXPECT_EQ(lines[13], "1a 0a 1b 0a 0a 1b 0a 1a ");  // sixth rank
    // Eight cells of three characters, the blank included, make 24. For these ranks only the width
    // is checked, not the contents.
    for (int i : {1, 2, 3, 4, 14, 15, 16, 17, 18}) EXPECT_EQ(lines[i].size(), 24u) << i;
}

// ---- Perft ------------------------------------------------------------------

struct PerftCase {
    // Console input sent ahead of the command, with its own newline; empty means the starting
    // position.
    std::string setup;
    int depth;
    // The moves made at all plies up to the depth, not the leaves alone, so depth 0 gives 0.
    int nodes;
};
// GoogleTest finds this overload by the argument's type and uses it to print the parameter in
// place of its raw bytes.
void PrintTo(const PerftCase& c, std::ostream* os) { *os << c.setup << " depth " << c.depth; }

class Perft : public ::testing::TestWithParam<PerftCase> {};

TEST_P(Perft, CountsNodes) {
    const PerftCase& c = GetParam();
    // The board is printed in the same run, after the walk, and compared at the end with that of a
    // second engine that made no walk. Nothing is masked there, so the hash key has to be the same
    // as well.
    const std::string out = reply(c.setup + "perft " + std::to_string(c.depth) + "\nboard\n");
    const size_t board_at = out.find("The Board");
    ASSERT_NE(board_at, std::string::npos) << out;
    // The times vary from run to run, so only this part goes through the pattern; the node count
    // is still exact.
    EXPECT_TRUE(matches(out.substr(0, board_at), "perft for depth " + std::to_string(c.depth) + "\nNodes: " +
                                                     std::to_string(c.nodes) + "   time: %d.%d   Nodes/sec: %d\n"))
        << out;
    // The walk leaves the position as it found it.
    EXPECT_EQ(out.substr(board_at), reply(c.setup + "board\n"));
}

// Each count is the sum over the plies. From the start, 20 + 400 = 420 at depth 2, and 8902 more
// make 9322 at depth 3. The castling position gives 48 + 2039 = 2087, the rook ending 14 + 191 +
// 2812 = 3017.
INSTANTIATE_TEST_SUITE_P(
    Positions, Perft,
    ::testing::Values(PerftCase{"", 0, 0}, PerftCase{"", 1, 20}, PerftCase{"", 2, 420}, PerftCase{"", 3, 9322},
                      PerftCase{"setboard r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1\n",
                                2, 2087},
                      PerftCase{"setboard 8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1\n", 3, 3017}));

TEST(Perft, RefusesDepthsOutsideTheRange) {
    // A missing depth and a word that is no number get the same answer as one out of range; there
    // is no default depth.
    for (const char* command : {"perft\n", "perft -1\n", "perft 21\n", "perft abc\n", "perft 99\n"}) {
        EXPECT_EQ(reply(command), "perft: depth must be a number from 0 to 20\n") << command;
    }
}

// ---- Divide -----------------------------------------------------------------

// "<move>: <leaves>" per legal root move in generation order, then the total.
TEST(Divide, LeafCountPerRootMove) {
    // The first four characters drop the trailing blank of each move. Every one of the twenty
    // moves has 20 answers, so the total is 400, where perft 2 gives 420 because it also counts
    // the first ply.
    std::string expected;
    for (const std::string& line : split_lines(START_MOVES)) expected += line.substr(0, 4) + ": 20\n";
    EXPECT_EQ(reply("divide 2\n"), expected + "Total: 400\n");
    EXPECT_EQ(reply("setboard 7k/6Q1/6K1/8/8/8/8/8 b - - 0 1\ndivide 3\n"), "Total: 0\n");  // mated
    // At depth 1 each root move is its own leaf. Promotions keep their letter, but the "+" of the
    // move list is not printed, although b7b8q gives check.
    EXPECT_EQ(reply("setboard 4k3/1P6/8/8/8/8/8/4K3 w - - 0 1\ndivide 1\n"),
              lines_of({"e1d1: 1", "e1f1: 1", "e1e2: 1", "e1d2: 1", "e1f2: 1", "b7b8q: 1", "b7b8n: 1",
                        "b7b8r: 1", "b7b8b: 1", "Total: 9"}));
}

// Board, lists (order included) and the undo data of earlier moves survive.
TEST(Divide, LeavesTheBoardAsItFoundIt) {
    // The move c4c5 is played before the divide so that there is an earlier move to take back: the
    // undo that follows works only if the walk left its data alone.
    const std::string setup = "setboard r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1\nmove c4c5\n";
    const std::string out = reply(setup + "divide 3\nboard\nlists\nundo\nboard\n");
    const size_t total_at = out.find("Total: ");
    ASSERT_NE(total_at, std::string::npos) << out;
    // Cuts off everything up to the end of the "Total:" line. What is left must equal the output
    // of a run that never divided, keys and list order included.
    const std::string after = out.substr(out.find('\n', total_at) + 1);
    EXPECT_EQ(after, reply(setup + "board\nlists\nundo\nboard\n"));
}

TEST(Divide, RefusesDepthsOutsideTheRange) {
    // Depth 0 is refused here, while perft accepts it.
    for (const char* command : {"divide\n", "divide 0\n", "divide -1\n", "divide 21\n", "divide abc\n"}) {
        EXPECT_EQ(reply(command), "divide: depth must be a number from 1 to 20\n") << command;
    }
}

// ---- Trace ------------------------------------------------------------------

class Trace : public ::testing::TestWithParam<Exchange> {};

TEST_P(Trace, TableOfPasses) { EXPECT_EQ(reply(GetParam().input), GetParam().output); }

// The total line is the sum of the passes: 684 + 13329 + 54 - 100 = 13967. After e2e4 at full
// phase the blend is the middle-game difference, 14014 - 13967 = 47, and the score turns it to the
// side to move, -47 for black. At phase 0 it is the end-game difference, 10310 - 9990 = 320, yet
// the score is 0 because a lone knight is insufficient material.
INSTANTIATE_TEST_SUITE_P(
    Positions, Trace,
    ::testing::Values(
        Exchange{"trace\n", lines_of({"pass          white mg  white eg  black mg  black eg",
                                      "pawns              684       736       684       736",
                                      "pieces           13329     13324     13329     13324",
                                      "king safety         54         0        54         0",
                                      "development       -100         0      -100         0",
                                      "total            13967     14060     13967     14060",
                                      "material          8460",
                                      "phase        5730/5730",
                                      "blended              0  white's view",
                                      "score                0  white to move"})},
        Exchange{"move e2e4\nTRACE\n", lines_of({"pass          white mg  white eg  black mg  black eg",
                                                 "pawns              709       744       684       736",
                                                 "pieces           13359     13354     13329     13324",
                                                 "king safety         36         0        54         0",
                                                 "development        -90         0      -100         0",
                                                 "total            14014     14098     13967     14060",
                                                 "material          8460",
                                                 "phase        5730/5730",
                                                 "blended             47  white's view",
                                                 "score              -47  black to move"})},
        Exchange{"setboard 4k3/8/8/8/8/8/8/4KN2 w - -\ntrace\n",
                 lines_of({"pass          white mg  white eg  black mg  black eg",
                           "pawns                0         0         0         0",
                           "pieces           10315     10310      9995      9990",
                           "king safety          0         0         0         0",
                           "development          0         0         0         0",
                           "total            10315     10310      9995      9990",
                           "material           330",
                           "phase           0/5730",
                           "blended            320  white's view",
                           "score                0  white to move, insufficient material"})}));

}  // namespace
}  // namespace vorpent::protocol
