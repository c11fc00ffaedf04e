// The debug console: its table of commands and their handlers. Every first
// word that is no UCI command comes here.
#include <cstdio>
#include <cstring>

#include "eval/eval.h"
#include "frontend/commands.h"
#include "movegen/movegen.h"
#include "search/bench.h"
#include "search/clock.h"
#include "search/deepen.h"
#include "search/limits.h"

namespace vorpent {

// Console moves raise the search ply and only "undo" lowers it; the ply
// stack must keep one record above the last move for generation.
constexpr int32_t CONSOLE_MAX_PLY = MAX_PLY - 2;

// Makes a move typed at the console, within the bounds of the stacks.
static void make_console_move(Move m, const char* text) {
    if (stack.ply >= CONSOLE_MAX_PLY) {
        printf("%sError, too many moves in a row: %s\n", mode->notice_prefix, text);
        return;
    }
    if (board.ply >= MAX_GAME_PLY) {
        printf("%sError, game history full: %s \n", mode->notice_prefix, text);
        return;
    }
    make_move(m);
}

void print_lists() {
    const ListPair* l = board.lists;
    printf("Next List ...\n");
    for (int32_t r = 15; r >= 0; r--) {
        printf("\n");
        for (int32_t c = 0; c < 16; c++) printf("%3x ", l[16 * r + c - 64].next);
    }
    printf("\n");
    printf("Prev List ...\n");
    for (int32_t r = 15; r >= 0; r--) {
        printf("\n");
        for (int32_t c = 0; c < 16; c++) printf("%3x ", l[16 * r + c - 64].prev);
    }
    printf("\n");
}

static void print_map(const uint8_t* map) {
    for (int32_t rank = 7; rank >= 0; rank--) {
        for (int32_t file = 0; file < 8; file++) printf("%02x ", map[rank * 16 + file]);
        printf("\n");
    }
}

static void board_cmd(char*) { print_board(); }
static void lists_cmd(char*) { print_lists(); }

static void eval_cmd(char*) {
    if (refuse_unplayable()) return;
    init_search();
    evaluate();
}

// One row per pass, the totals, then how the totals become the score. Like
// "eval" it starts from a fresh search start, so ply 0's material is the board's.
static void trace_cmd(char*) {
    if (refuse_unplayable()) return;
    init_search();
    const EvalTrace t = trace_evaluation();
    printf("%-12s%10s%10s%10s%10s\n", "pass", "white mg", "white eg", "black mg", "black eg");
    for (int32_t p = 0; p < EVAL_PASSES; p++)
        printf("%-12s%10d%10d%10d%10d\n", EvalPassNames[p], t.mg[p][WHITE], t.eg[p][WHITE], t.mg[p][BLACK],
               t.eg[p][BLACK]);
    printf("%-12s%10d%10d%10d%10d\n", "total", t.mg_total[WHITE], t.eg_total[WHITE], t.mg_total[BLACK],
           t.eg_total[BLACK]);
    char phase[24];
    snprintf(phase, sizeof phase, "%d/%d", t.phase, MATERIAL_FULL - MATERIAL_ENDGAME);
    printf("%-12s%10d\n", "material", t.material);
    printf("%-12s%10s\n", "phase", phase);
    printf("%-12s%10d  white's view\n", "blended", t.blended);
    printf("%-12s%10d  %s to move%s\n", "score", t.score, board.side == WHITE ? "white" : "black",
           t.drawn ? ", insufficient material" : "");
}

// A search for the given time, without a best-move answer.
static void timed_search(uint32_t seconds) {
    if (refuse_unplayable()) return;
    limits = base_limits();
    limits.plan.hard_ms = seconds < INT32_MAX / 1000 ? static_cast<int32_t>(seconds * 1000) : INT32_MAX;
    limits.start_clock(clock_ms());
    iterative_deepening();
}
static void hint_cmd(char*) { timed_search(5); }
static void think_cmd(char* args) { timed_search(static_cast<uint32_t>(read_int(args))); }
static void bench_cmd(char*) { bench(base_limits()); }
static void perft_cmd(char* args) { perft_command(args); }
static void divide_cmd(char* args) { divide_command(args); }

static void attacks_cmd(char*) {
    if (refuse_unplayable()) return;
    evaluate();
    printf("white attacks\n");
    print_map(maps_at(stack.ply)[WHITE]);
    printf("\n");
    printf("black attacks\n");
    print_map(maps_at(stack.ply)[BLACK]);
}

static void hung_cmd(char*) {
    if (refuse_unplayable()) return;
    evaluate();
    printf("hung value: %d\n", hanging_value(board.side));
}

static void moves_cmd(char*) {
    if (refuse_unplayable()) return;
    stack.plies[stack.ply].first_move = stack.moves;
    generate_moves();
    MoveSlot* const end = stack.plies[stack.ply + 1].first_move;
    for (MoveSlot* slot = stack.plies[stack.ply].first_move; slot < end; slot++) {
        printf("%s ", move_to_text(slot->move));
        if (gives_check(slot->move)) printf("+");
        printf("\n");
    }
}

static void evasions_cmd(char*) {
    if (refuse_unplayable()) return;
    stack.ply = 0;
    printf("generating evasions ... \n");
    generate_evasions(newest_maps()[board.xside]);
    for (MoveSlot* slot = stack.plies[0].first_move; slot < stack.plies[1].first_move; slot++)
        printf("%s \n", move_to_text(slot->move));
}

static void captures_cmd(char*) {
    if (refuse_unplayable()) return;
    stack.plies[stack.ply].first_move = stack.moves;
    printf("generating captures ... \n");
    evaluate();
    generate_captures();
    MoveSlot* const end = stack.plies[stack.ply + 1].first_move;
    for (MoveSlot* slot = stack.plies[stack.ply].first_move; slot < end; slot++) {
        const int32_t value = capture_value(slot->move);
        printf(" %s (%d)\n", move_to_text(slot->move), value);
    }
}

static void move_cmd(char* args) {
    if (refuse_unplayable()) return;
    stack.plies[stack.ply].first_move = stack.moves;
    const Move m = text_to_move(args);
    if (m)
        make_console_move(m, args);
    else
        printf("%sillegal move: %s\n", mode->notice_prefix, args);
}

static void setboard_cmd(char* args) { set_up(args); }

static void undo_cmd(char*) {
    // Only a move made since the position was set up, whose undo data is
    // still in the ply stack, can be taken back.
    if (board.ply == 0 || stack.ply == 0) {
        printf("undo: no move to take back\n");
        return;
    }
    const Move m = board.history[board.ply].move;
    printf("unmaking move: 0x%x\n", m);
    unmake_move(m);
}

// The console's commands; they are matched after the UCI commands, and a
// first word that matches neither is tried as a move.
static constexpr Command ConsoleCommands[] = {
    {"board", board_cmd, nullptr, WAITS},
    {"lists", lists_cmd, nullptr, WAITS},
    {"eval", eval_cmd, nullptr, WAITS},
    {"hint", hint_cmd, nullptr, WAITS},
    {"think", think_cmd, nullptr, WAITS},
    {"bench", bench_cmd, nullptr, WAITS},
    {"perft", perft_cmd, nullptr, WAITS},
    {"attacks", attacks_cmd, nullptr, WAITS},
    {"hung", hung_cmd, nullptr, WAITS},
    {"moves", moves_cmd, nullptr, WAITS},
    {"evasions", evasions_cmd, nullptr, WAITS},
    {"captures", captures_cmd, nullptr, WAITS},
    {"move", move_cmd, nullptr, WAITS},
    {"setboard", setboard_cmd, nullptr, WAITS},
    {"undo", undo_cmd, nullptr, WAITS},
    {"test", nothing_command, nullptr, WAITS},
    {"divide", divide_cmd, nullptr, WAITS},
    {"trace", trace_cmd, nullptr, WAITS},
};

std::span<const Command> console_commands() { return ConsoleCommands; }

void console_command(const char* word, char* args) {
    if (const Command* c = find_command(word, ConsoleCommands)) {
        c->run(args);
        return;
    }
    // Anything else is tried as a move, in the list of the current ply.
    if (parse_move_text(args) && refuse_unplayable()) return;
    const Move m = text_to_move(args);
    if (m)
        make_console_move(m, args);
    else
        printf("%sillegal command: %s\n", mode->notice_prefix, args);
}

}  // namespace vorpent
