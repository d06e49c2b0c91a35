// Why the launcher stops before its program runs: one line for standard error and the exit
// status, thrown from wherever it is found and said once by main.
#pragma once

#include <stdexcept>
#include <string>

constexpr int FailureStatus = 1; // bad input, or the program cannot be started
constexpr int UsageStatus = 2;   // a wrong command line

struct TLaunchFailure : std::runtime_error {
  explicit TLaunchFailure(const std::string& message, int status = FailureStatus)
      : std::runtime_error(message), Status(status) {}
  int Status; // the launcher's exit status
};
