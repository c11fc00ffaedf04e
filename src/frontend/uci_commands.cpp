// The handlers of the UCI commands that need no file of their own.
#include <cstdio>

#include "frontend/commands.h"
#include "search/game_rules.h"
#include "search/threads.h"

namespace vorpent {

void nothing_command(char*) {}

void uci_command(char*) {
    set_uci_mode(true);
    printf("id name %s %s \n", ENGINE_NAME, ENGINE_VERSION);
    printf("id author %s\n", ENGINE_AUTHOR);
    print_option_lines();
    printf("uciok\n");
}

void isready_command(char*) { printf("readyok\n"); }

void quit_command(char*) {
    end_search_threads();
    printf("%sBye\n", mode->notice_prefix);
    engine_exit(0);
}

void ucinewgame_command(char*) {
    if (mode->new_game_forgets) new_game();
}

// "setoption" takes its options behind the word "name"; any other word does nothing.
void setoption_name_command(char* args) {
    char word[WORD_SIZE];
    split_line(args, word);
    if (equals_nocase(word, "name")) setoption_command(args);
}

}  // namespace vorpent
