// The millisecond count that the rotating light follows.
#pragma once

#include <cstdint>

// Milliseconds on the system's monotonic clock (time since boot), wrapping at 2^32.
std::uint32_t MonotonicMilliseconds();
