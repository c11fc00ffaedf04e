// Debug-build checks: incremental and cached state compared with a full
// recomputation. They cost nothing unless the build defines VORPENT_CHECKS
// (cmake -DVORPENT_CHECKS=ON), and then a failed check aborts at once.
#pragma once

namespace vorpent {

[[noreturn]] void check_failed(const char* what, const char* file, int line);

#ifdef VORPENT_CHECKS
constexpr bool CHECKS = true;
#else
constexpr bool CHECKS = false;
#endif

}  // namespace vorpent

#define VORPENT_CHECK(cond) \
    ((!::vorpent::CHECKS || (cond)) ? (void)0 : ::vorpent::check_failed(#cond, __FILE__, __LINE__))
