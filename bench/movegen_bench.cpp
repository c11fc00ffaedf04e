// Throughput of the hottest code: for every move of a fixed set of positions,
// generate, make, test legality and unmake, many times over. Prints the rate.
#include <cstdio>

#include "board/board.h"
#include "frontend/frontend.h"
#include "movegen/movegen.h"
#include "search/clock.h"

using namespace vorpent;

static const char* const Positions[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
};

// Two plies deep: every move of the position and every reply to it.
static uint64_t walk(int32_t depth) {
    generate_moves();
    uint64_t n = 0;
    MoveSlot* const end = stack.plies[stack.ply + 1].first_move;
    for (MoveSlot* s = stack.plies[stack.ply].first_move; s < end; s++) {
        make_move(s->move);
        if (!in_check(board.xside)) {
            n++;
            if (depth > 1) n += walk(depth - 1);
        }
        unmake_move(s->move);
    }
    return n;
}

int main() {
    clear_board();
    init_distance_table();
    init_delta_table();
    reset_ply_stack();
    const int32_t rounds = 2000;
    uint64_t moves = 0;
    const uint32_t t0 = clock_ms();
    for (int32_t r = 0; r < rounds; r++)
        for (const char* fen : Positions) {
            read_fen(fen);
            stack.ply = 0;
            moves += walk(2);
        }
    uint32_t ms = clock_ms() - t0;
    if (ms == 0) ms = 1;
    printf("generate+make+legality+unmake: %llu legal moves in %u ms, %.1f M moves/s\n",
           static_cast<unsigned long long>(moves), ms, static_cast<double>(moves) / ms / 1000.0);
    return 0;
}
