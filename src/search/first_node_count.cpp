// The count a search thread starts from, in a library of its own so that a
// test build can link one of its own (tests/seams/).
#include "search/poll.h"

namespace vorpent {

uint64_t first_node_count() { return 0; }

}  // namespace vorpent
