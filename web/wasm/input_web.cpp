// The line reader's input in the browser build: the bytes come from the
// JavaScript side (lines posted to the worker, or standard input under Node),
// which also lets the worker take its messages while a search polls.
#include "frontend/frontend.h"

extern "C" {
int32_t vorpent_input_read(char* buffer, int32_t size);
int32_t vorpent_input_pending();
}

namespace vorpent {

int32_t read_input(int, char* buffer, int32_t size) { return vorpent_input_read(buffer, size); }

bool input_arrived(int) { return vorpent_input_pending() != 0; }

}  // namespace vorpent
