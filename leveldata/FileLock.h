// An exclusive lock between processes on a lock file of its own, held while the object lives, so
// that a read, change and replace of a file shared by several runs is done by one run at a time.
#pragma once

#include <string>

class TFileLock {
public:
  TFileLock() = default;
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;
  ~TFileLock();

  // Makes the lock file when missing (mode 0600, never through a symbolic link) and waits until
  // no other process holds the lock. False with a one-line reason when the lock file cannot be
  // opened or is not a regular file.
  bool Acquire(const std::string& lockPath, std::string& error);
  // Removes the lock file while the lock is still held; a process waiting on it then finds the
  // name gone and takes a lock on a new file.
  void RemoveLockFile();

private:
  void Release();

  int Descriptor = -1; // the locked lock file; -1 while not held
  std::string Path;
};
