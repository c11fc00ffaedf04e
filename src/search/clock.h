// The search's millisecond clock.
#pragma once
#include <cstdint>

namespace vorpent {

// Added to every clock reading. Zero in the engine; tests move it to put the
// clock anywhere, just before its wrap in particular.
extern uint32_t clock_offset;

// Milliseconds of a monotonic clock in 32 bits: it wraps every 49.7 days, so
// readings are only ever compared through their difference.
uint32_t clock_ms();

}  // namespace vorpent
