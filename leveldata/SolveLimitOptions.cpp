// Parsing the solver's limits: a whole argument read as one number, checked against its range
// before it is converted or used.
#include "leveldata/SolveLimitOptions.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {
constexpr double BytesPerMegabyte = 1024.0 * 1024.0;

// The whole text as a number, which strtod alone would take from its start. It may be "inf" or
// "nan": the range tests below are written so that both fail them.
bool ParseWhole(const char* text, double& value) {
  char* end = nullptr;
  value = std::strtod(text, &end);
  return end != text && *end == 0;
}
} // namespace

bool ParseMaxSeconds(const char* text, double& seconds) {
  double value = 0;
  if (!ParseWhole(text, value) || !(value > 0 && value <= MaxSolveSeconds)) return false;
  seconds = value;
  return true;
}

bool ParseMaxMegabytes(const char* text, std::size_t& bytes) {
  double value = 0;
  if (!ParseWhole(text, value) || !(value >= MinSolveMegabytes && value <= MaxSolveMegabytes)) return false;
  // Where size_t is narrower than the range, the largest count it holds stands for the rest.
  const double largest = static_cast<double>(std::numeric_limits<std::size_t>::max());
  bytes = static_cast<std::size_t>(std::min(value * BytesPerMegabyte, largest));
  return true;
}
