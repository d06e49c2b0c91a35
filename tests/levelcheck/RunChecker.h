// Runs the real crandel3d-levelcheck with its output and errors caught, for the tests of its exit
// status, its lines and the files it leaves.
#pragma once

#include <csignal>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

constexpr unsigned CheckerTimeLimit = 20; // s before a checker stuck on a FIFO is ended by SIGALRM

struct TRun {
  int Status = -1; // exit status, or -1 when the checker was ended by a signal
  std::string Out, Err;
};

// Runs the checker with its output and errors on pipes; fileSizeBytes, when given, is the
// largest file it may write (RLIMIT_FSIZE), as on a full disk.
inline TRun RunChecker(const std::vector<std::string>& arguments, rlim_t fileSizeBytes = RLIM_INFINITY) {
  int outPipe[2], errPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = fork();
  if (child == 0) {
    dup2(outPipe[1], 1);
    dup2(errPipe[1], 2);
    close(outPipe[0]);
    close(errPipe[0]);
    const rlimit fileSize{fileSizeBytes, fileSizeBytes};
    setrlimit(RLIMIT_FSIZE, &fileSize);
    alarm(CheckerTimeLimit);
    std::vector<char*> argv{const_cast<char*>(CRANDEL3D_LEVELCHECK)};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(outPipe[1]);
  close(errPipe[1]);
  TRun run;
  pollfd pipes[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* texts[2] = {&run.Out, &run.Err};
  for (int open = 2; open > 0;) {
    poll(pipes, 2, -1);
    for (int i = 0; i < 2; ++i) {
      if (pipes[i].fd < 0 || pipes[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t count = read(pipes[i].fd, buffer, sizeof buffer);
      if (count > 0) {
        texts[i]->append(buffer, static_cast<std::size_t>(count));
        continue;
      }
      close(pipes[i].fd);
      pipes[i].fd = -1;
      --open;
    }
  }
  int status = 0;
  waitpid(child, &status, 0);
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}
