// A time limit on a scope of a test: a read that blocks (an open of a FIFO without a writer)
// would otherwise hang the whole run.
#pragma once

#include <unistd.h>

constexpr unsigned DeadlineSeconds = 10; // s before the test program is ended

// Ends the test program (with SIGALRM's default action) if the scope is not left in time.
class TDeadline {
public:
  TDeadline() { alarm(DeadlineSeconds); }
  ~TDeadline() { alarm(0); }
};
