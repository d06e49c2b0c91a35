// The program's process: started with the ending signals blocked in the launcher all along, so
// none can come between fork and the launcher knowing the program's id; waited for by taking
// the signals synchronously, one at a time, and passing each on.
#include "tools/launcher/ChildProcess.h"

#include "tools/launcher/LaunchFailure.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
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

// Takes one signal that came: passes on an ending signal; on SIGCHLD, true with the status when
// the program has ended.
bool TakeSignal(pid_t child, int signalNumber, int& status) {
  if (signalNumber == SIGCHLD) return waitpid(child, &status, WNOHANG) == child;
  if (signalNumber > 0) kill(child, signalNumber);
  return false;
}

// Waits for the program's end, passing on every forwarded signal that comes meanwhile.
int WaitForEnd(pid_t child, const sigset_t& waited) {
  int status = 0;
  while (!TakeSignal(child, sigwaitinfo(&waited, nullptr), status)) {
  }
  return status;
}

// As WaitForEnd, serving the channel between signals. The signals stay blocked: a signal
// descriptor hands them over, so none is lost between a poll and the next.
int WaitServingChannel(pid_t child, const sigset_t& waited, TChildChannel& channel) {
  const int signals = signalfd(-1, &waited, SFD_CLOEXEC);
  if (signals < 0) return WaitForEnd(child, waited);
  int status = 0;
  pollfd ready[2] = {{signals, POLLIN, 0}, {channel.LauncherEnd, POLLIN, 0}};
  for (;;) {
    if (poll(ready, 2, -1) < 0) {
      if (errno == EINTR) continue;
      close(signals);
      return WaitForEnd(child, waited); // the channel is no more: signals only
    }
    if (ready[1].revents != 0 && !channel.Serve()) {
      // The talk is over: the program hears so at once, and only signals are waited for.
      shutdown(channel.LauncherEnd, SHUT_RDWR);
      ready[1].fd = -1;
    }
    if ((ready[0].revents & POLLIN) == 0) continue;
    signalfd_siginfo taken;
    if (read(signals, &taken, sizeof taken) != static_cast<ssize_t>(sizeof taken)) continue;
    if (TakeSignal(child, static_cast<int>(taken.ssi_signo), status)) break;
  }
  close(signals);
  return status;
}

// In the program's process: its end of the channel at the descriptor it looks for, kept open
// over exec.
bool PlaceChannel(const TChildChannel& channel) {
  if (channel.ProgramEnd == channel.ProgramDescriptor) return fcntl(channel.ProgramEnd, F_SETFD, 0) == 0;
  return dup2(channel.ProgramEnd, channel.ProgramDescriptor) == channel.ProgramDescriptor;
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

int TChildProcess::Run(int folder, const std::string& program, const std::vector<std::string>& arguments,
                       TChildChannel* channel) {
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
    if ((!channel || PlaceChannel(*channel)) && fchdir(folder) == 0) execv(path.c_str(), argv.data());
    const int error = errno;
    [[maybe_unused]] const ssize_t told = write(report[1], &error, sizeof error);
    _exit(ExecFailedStatus);
  }
  close(report[1]);
  if (channel) {
    close(channel->ProgramEnd);
    channel->ProgramEnd = -1;
  }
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
  sigset_t waited = Forwarded;
  sigaddset(&waited, SIGCHLD);
  return channel ? WaitServingChannel(child, waited, *channel) : WaitForEnd(child, waited);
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
