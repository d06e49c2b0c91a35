// The command-line values of the solver's time and memory limits and the ranges they must lie
// in, shared by the level checker and the replay.
#pragma once

#include <cstddef>

constexpr double MaxSolveSeconds = 7 * 24 * 3600.0; // s: a week; the least is anything above 0
constexpr double MinSolveMegabytes = 1;             // MB (2^20 bytes)
constexpr double MaxSolveMegabytes = 1 << 20;       // MB: 1 TiB

// --max-seconds: a finite number of seconds in (0, MaxSolveSeconds]. False for anything else.
bool ParseMaxSeconds(const char* text, double& seconds);
// --max-memory: a finite number of megabytes in [MinSolveMegabytes, MaxSolveMegabytes], given
// back in bytes. False for anything else.
bool ParseMaxMegabytes(const char* text, std::size_t& bytes);
