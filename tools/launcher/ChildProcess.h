// Running the program as a child of the launcher, which passes on to it every signal that
// would otherwise end the launcher and then ends as the program ended.
#pragma once

#include <csignal>
#include <string>
#include <vector>

class TChildProcess {
public:
  // Blocks the ending signals (INT, TERM, HUP, QUIT, USR1, USR2, ALRM, PIPE) and SIGCHLD from
  // here on, before the program exists, so that one that comes while it starts waits for it.
  // Signals the launcher was started with ignored stay ignored, for the program too (nohup).
  TChildProcess();

  // Starts ./program in the folder, with the launcher's standard input and the signal mask it
  // was started with; passes on each ending signal until the program has ended. Returns its
  // status as waitpid gives it. Throws TLaunchFailure when it cannot be started.
  int Run(int folder, const std::string& program, const std::vector<std::string>& arguments);

private:
  sigset_t Forwarded;  // the ending signals whose action is the default one
  sigset_t CallerMask; // the launcher's mask as it was started
};

// Exits with the program's exit status, or dies by the signal that ended it.
[[noreturn]] void EndAsProgramEnded(int waitStatus);
