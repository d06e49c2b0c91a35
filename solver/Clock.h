// The one clock that the searches read to keep within their time.
#pragma once

#include <chrono>

inline double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
