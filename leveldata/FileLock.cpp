// flock on a lock file that is never written, opened without following a link and checked after
// locking to be still the file at the name, as a holder may have removed it meanwhile.
#include "leveldata/FileLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr mode_t LockFileMode = 0600; // only the owner's runs share the lock
constexpr int LockAttempts = 100;     // lock files removed under us before giving up

int OpenLockFile(const std::string& path, std::string& error) {
  // Read-only is enough for flock; O_NONBLOCK keeps a FIFO planted at the name from holding the open.
  const int descriptor =
      open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, LockFileMode);
  if (descriptor < 0) {
    error = errno == ELOOP ? "the lock file is a symbolic link"
                           : std::string("the lock file cannot be opened: ") + std::strerror(errno);
    return -1;
  }
  struct stat info {};
  if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = "the lock file is not a regular file";
    close(descriptor);
    return -1;
  }
  return descriptor;
}

bool StillNamed(int descriptor, const std::string& path) {
  struct stat locked {
  }, named{};
  return fstat(descriptor, &locked) == 0 && lstat(path.c_str(), &named) == 0 &&
         locked.st_dev == named.st_dev && locked.st_ino == named.st_ino;
}
} // namespace

TFileLock::~TFileLock() { Release(); }

bool TFileLock::Acquire(const std::string& lockPath, std::string& error) {
  Release();
  for (int attempt = 0; attempt < LockAttempts; ++attempt) {
    const int descriptor = OpenLockFile(lockPath, error);
    if (descriptor < 0) return false;
    int locked;
    do
      locked = flock(descriptor, LOCK_EX);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
      error = std::string("the lock file cannot be locked: ") + std::strerror(errno);
      close(descriptor);
      return false;
    }
    if (StillNamed(descriptor, lockPath)) {
      Descriptor = descriptor;
      Path = lockPath;
      return true;
    }
    close(descriptor);
  }
  error = "the lock file keeps being removed";
  return false;
}

void TFileLock::RemoveLockFile() {
  if (Descriptor >= 0) unlink(Path.c_str());
}

void TFileLock::Release() {
  if (Descriptor < 0) return;
  close(Descriptor);
  Descriptor = -1;
  Path.clear();
}
