// Vorpent: a UCI chess engine.
#include <cstdio>

#include "frontend/frontend.h"

int main() {
    // Unbuffered before the first output, so every reply reaches the GUI at once.
    setvbuf(stdout, nullptr, _IONBF, 0);
    printf("\n\t %s %s \n\n", vorpent::ENGINE_NAME, vorpent::ENGINE_VERSION);
    vorpent::engine_init();
    vorpent::command_loop();
}
