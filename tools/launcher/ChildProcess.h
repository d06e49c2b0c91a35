// Running the program as a child of the launcher, which passes on to it every signal that
// would otherwise end the launcher and then ends as the program ended.
#pragma once

#include <csignal>
#include <functional>
#include <string>
#include <vector>

// A socket the program talks to the launcher on while it runs: its end goes to the program at a
// fixed descriptor; the launcher's end is served whenever the program has written to it.
struct TChildChannel {
  int ProgramEnd = -1;         // closed in the launcher once the program has started
  int ProgramDescriptor = -1;  // where the program finds its end
  int LauncherEnd = -1;        // polled while the program runs
  std::function<bool()> Serve; // reads and answers what came; false when the talk is over
};

class TChildProcess {
public:
  // Blocks the ending signals (INT, TERM, HUP, QUIT, USR1, USR2, ALRM, PIPE) and SIGCHLD from
  // here on, before the program exists, so that one that comes while it starts waits for it.
  // Signals the launcher was started with ignored stay ignored, for the program too (nohup).
  TChildProcess();

  // Starts ./program in the folder, with the launcher's standard input and the signal mask it
  // was started with; passes on each ending signal until the program has ended. Returns its
  // status as waitpid gives it. Throws TLaunchFailure when it cannot be started.
  // With a channel, its launcher's end is served until the program closes it or ends.
  int Run(int folder, const std::string& program, const std::vector<std::string>& arguments,
          TChildChannel* channel = nullptr);

private:
  sigset_t Forwarded;  // the ending signals whose action is the default one
  sigset_t CallerMask; // the launcher's mask as it was started
};

// Exits with the program's exit status, or dies by the signal that ended it.
[[noreturn]] void EndAsProgramEnded(int waitStatus);
