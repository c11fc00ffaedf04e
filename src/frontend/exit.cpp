// The one way out of the program. Kept alone in its own library so that a
// test build can link a replacement that returns control to the test.
#include <cstdlib>

#include "frontend/frontend.h"

namespace vorpent {

void engine_exit(int32_t status) { exit(status); }

}  // namespace vorpent
