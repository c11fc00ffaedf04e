// Vorpent: a UCI chess engine.
#include <cstdio>

#include "frontend/frontend.h"

int main(int argc, char** argv) {
    // Unbuffered before the first output, so every reply reaches the GUI at once.
    setvbuf(stdout, nullptr, _IONBF, 0);
    // A word on the command line (bench, --version, --help) runs instead of the command loop.
    if (argc > 1) return vorpent::command_line(argc - 1, argv + 1);
    printf("\n\t %s %s \n\n", vorpent::ENGINE_NAME, vorpent::ENGINE_VERSION);
    vorpent::engine_init();
    vorpent::command_loop();
}
