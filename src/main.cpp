// Vorpent: a UCI chess engine.
#include <cstdio>
#include <cstring>

#include "frontend/frontend.h"

int main(int argc, char** argv) {
    // Unbuffered before the first output, so every reply reaches the GUI at once.
    setvbuf(stdout, nullptr, _IONBF, 0);
    // The one argument the engine knows; any other is ignored.
    if (argc > 1 && strcmp(argv[1], "bench") == 0) return vorpent::bench_from_command_line();
    printf("\n\t %s %s \n\n", vorpent::ENGINE_NAME, vorpent::ENGINE_VERSION);
    vorpent::engine_init();
    vorpent::command_loop();
}
