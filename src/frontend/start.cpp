// Start-up: the defaults, the tables built once, the first position; and
// "vorpent bench", which starts the engine without its command loop.
#include <cstdio>

#include "eval/eval.h"
#include "frontend/frontend.h"
#include "movegen/movegen.h"
#include "search/bench.h"
#include "search/hash.h"
#include "search/limits.h"
#include "search/report.h"
#include "search/search_thread.h"

namespace vorpent {

void set_defaults() {
    set_uci_mode(false);
    plain_carry.depth_limit = MAX_DEPTH_LIMIT;
    // Its ply stack and attack maps too: "evasions" reads ply 0's maps
    // before any evaluation has run.
    start_search_thread(0, false);
    reset_options();
    drop_held_commands();
}

// The order matters: the geometry tables come before anything that reads
// them, and the exchange table before the first evaluation.
void engine_init() {
    set_defaults();
    clear_board();
    if (!init_hash_table()) hash_allocation_failed();
    init_distance_table();
    init_delta_table();
    init_exchange_table();
    set_up_position(START_FEN);
}

int32_t bench_from_command_line() {
    engine_init();
    install_reporter(nullptr);  // the searches say nothing
    // Nothing is read during the searches: the input may be closed, or a
    // terminal whose lines are not for them.
    set_input_fd(NO_INPUT);
    uint32_t ms = 0;
    const uint64_t nodes = signature_nodes(SIGNATURE_DEPTH, &ms);
    printf("%llu nodes %llu nps\n", static_cast<unsigned long long>(nodes),
           static_cast<unsigned long long>(nodes * 1000 / (ms ? ms : 1)));
    return 0;
}

void hash_allocation_failed() {
    printf("ERROR: Couldn't allocate memory for hash table\n");
    engine_exit(1);
}

}  // namespace vorpent
