// The program's process: started with the ending signals blocked in the launcher all along, so
// none can come between fork and the launcher knowing the program's id; waited for by taking
// the signals synchronously, one at a time, and passing each on.
#include "tools/launcher/ChildProcess.h"

#include "tools/launcher/LaunchFailure.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Every signal whose default action ends a process and that a user, a terminal or a session
// sends to end a program.
constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE};
constexpr int ExecFailedStatus = 127; // the child's status when the program could not be started

bool Ignored(int signalNumber) {
  struct sigaction action;
  return sigaction(signalNumber, nullptr, &action) == 0 && action.sa_handler == SIG_IGN;
}

// Waits for the program's end, passing on every forwarded signal that comes meanwhile.
int WaitForEnd(pid_t child, const sigset_t& forwarded) {
  sigset_t waited = forwarded;
  sigaddset(&waited, SIGCHLD);
  for (;;) {
    const int signalNumber = sigwaitinfo(&waited, nullptr);
    if (signalNumber == SIGCHLD) {
      int status = 0;
      if (waitpid(child, &status, WNOHANG) == child) return status;
    } else if (signalNumber > 0) {
      kill(child, signalNumber);
    }
  }
}
} // namespace

TChildProcess::TChildProcess() {
  sigemptyset(&Forwarded);
  for (int signalNumber : EndingSignals)
    if (!Ignored(signalNumber)) sigaddset(&Forwarded, signalNumber);
  // Ignored, SIGCHLD would have the kernel reap the program, and its status would be lost.
  signal(SIGCHLD, SIG_DFL);
  sigset_t blocked = Forwarded;
  sigaddset(&blocked, SIGCHLD);
  sigprocmask(SIG_BLOCK, &blocked, &CallerMask);
}

int TChildProcess::Run(int folder, const std::string& program, const std::vector<std::string>& arguments) {
  const std::string path = "./" + program;
  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (const std::string& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const std::string cannot = "cannot start " + program + " in the run folder: ";

  // The child tells why exec failed through a pipe that a successful exec closes.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) throw TLaunchFailure(cannot + std::strerror(errno));
  const pid_t child = fork();
  if (child < 0) {
    const int error = errno;
    close(report[0]);
    close(report[1]);
    throw TLaunchFailure(cannot + std::strerror(error));
  }
  if (child == 0) {
    close(report[0]);
    sigprocmask(SIG_SETMASK, &CallerMask, nullptr);
    if (fchdir(folder) == 0) execv(path.c_str(), argv.data());
    const int error = errno;
    [[maybe_unused]] const ssize_t told = write(report[1], &error, sizeof error);
    _exit(ExecFailedStatus);
  }
  close(report[1]);
  int error = 0;
  ssize_t got;
  do
    got = read(report[0], &error, sizeof error);
  while (got < 0 && errno == EINTR);
  close(report[0]);
  if (got == static_cast<ssize_t>(sizeof error)) {
    waitpid(child, nullptr, 0);
    throw TLaunchFailure(cannot + std::strerror(error));
  }
  return WaitForEnd(child, Forwarded);
}

void EndAsProgramEnded(int waitStatus) {
  if (WIFSIGNALED(waitStatus)) {
    const int signalNumber = WTERMSIG(waitStatus);
    // A core dump, if any, was the program's: the launcher leaves none of its own.
    prctl(PR_SET_DUMPABLE, 0);
    signal(signalNumber, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signalNumber);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signalNumber);
    std::_Exit(128 + signalNumber); // a signal whose default action ends no process
  }
  std::exit(WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : FailureStatus);
}
