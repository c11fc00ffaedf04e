// The exchange table: the outcome of every exchange on one square, indexed by
// the two sides' attack bytes, and the capture and hanging values read from it.
#include "eval/eval.h"

namespace vorpent {

int8_t ExchangeTable[7][65536];

int32_t exchange_reply(int32_t a, int32_t b, int32_t v) {
    if ((a & ATK_COUNT) == 0) return 0;
    if ((b & ATK_COUNT) == 0) return v;
    const int32_t r = v - exchange_reply(b, WithoutLowestAttacker[a], LowestAttackerUnits[a]);
    return r > 0 ? r : 0;
}

// The table of the piece type worth these units; every attacker's units are
// the value of one of the target types.
static int32_t units_type(int32_t units) {
    switch (units) {
        case 1: return PAWN;
        case 3: return KNIGHT;
        case 5: return ROOK;
        case 10: return QUEEN;
        default: return KING;
    }
}

// An entry equals exchange_reply(hi, lo, units of the target), whose one
// recursive step is itself an entry with one attack fewer in all. Filling by
// rising total count therefore needs no recursion.
void init_exchange_table() {
    uint8_t by_count[8][32];
    int32_t filled[8] = {};
    for (int32_t b = 0; b < 256; b++) {
        const int32_t c = b & ATK_COUNT;
        by_count[c][filled[c]++] = static_cast<uint8_t>(b);
    }
    int32_t reply_type[256];
    for (int32_t b = 0; b < 256; b++) reply_type[b] = units_type(LowestAttackerUnits[b]);

    for (int32_t total = 0; total <= 14; total++) {
        for (int32_t chi = total > 7 ? total - 7 : 0; chi <= total && chi <= 7; chi++) {
            const int32_t clo = total - chi;
            for (int32_t i = 0; i < 32; i++) {
                const int32_t hi = by_count[chi][i];
                const int32_t rest = WithoutLowestAttacker[hi];
                const int8_t* reply = ExchangeTable[reply_type[hi]];
                for (int32_t j = 0; j < 32; j++) {
                    const int32_t lo = by_count[clo][j];
                    const int32_t index = (hi << 8) | lo;
                    for (int32_t t = PAWN; t <= KING; t++) {
                        int32_t e;
                        if (chi == 0)
                            e = 0;
                        else if (clo == 0)
                            e = PieceUnits[t];
                        else {
                            e = PieceUnits[t] - reply[(lo << 8) | rest];
                            if (e < 0) e = 0;
                        }
                        ExchangeTable[t][index] = static_cast<int8_t>(e);
                    }
                }
            }
        }
    }
}

int32_t capture_value(Move m) {
    const uint8_t* sq = board.squares;
    const Square to = move_to(m);
    const uint8_t piece = sq[move_from(m)];
    const int32_t t = piece & 7;
    const int32_t side = piece >> 3;
    const int32_t gain = PieceUnits[sq[to] & 15];  // an empty square (en passant) is worth 0
    const PlyMaps maps = maps_at(stack.ply);
    const int32_t opp = maps[side ^ 1][to];
    if (opp == 0) return gain;
    // The mover no longer defends the square it now stands on.
    const int32_t own = static_cast<uint8_t>((maps[side][to] - 1) & ~AttackFlag[t]);
    return gain - ExchangeTable[t][(opp << 8) | own];
}

int32_t hanging_value(int32_t side) {
    const PlyMaps maps = maps_at(stack.ply);
    const uint8_t* own = maps[side];
    const uint8_t* enemy = maps[side ^ 1];
    const int32_t code = side * 8;
    // Knights read the bishop's table: both are worth 3 units.
    static constexpr int32_t Kinds[5][2] = {{QUEEN, QUEEN}, {ROOK, ROOK}, {BISHOP, BISHOP},
                                            {KNIGHT, BISHOP}, {PAWN, PAWN}};
    int32_t sum = 0;
    for (const auto& kind : Kinds) {
        const int8_t* table = ExchangeTable[kind[1]];
        for (Square q = list_first(code + kind[0]); q < LIST_END; q = list_next(q))
            sum += table[(enemy[q] << 8) | own[q]];
    }
    return sum * 100;
}

}  // namespace vorpent
