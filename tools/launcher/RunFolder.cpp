// Making, filling and removing the run folder through descriptors: after mkdtemp no path
// names it again.
#include "tools/launcher/RunFolder.h"

#include "leveldata/FileReplacement.h"
#include "tools/launcher/LaunchFailure.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
constexpr mode_t PrivateFolderMode = 0700;      // what mkdtemp makes: the caller's alone
constexpr std::size_t CopyChunkBytes = 1 << 16; // bytes

std::string RunFolderPlace() {
  for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR"})
    if (const char* value = std::getenv(variable); value && *value) return value;
  return "/tmp";
}

std::string Reason() { return std::strerror(errno); }

// Where others may write and the sticky bit does not stop them, they may rename the new folder
// and put one of their own at its name between mkdtemp and the open.
std::string WhyUnsafePlace(const struct stat& place) {
  if (place.st_uid != 0 && place.st_uid != geteuid()) return "it belongs to another user";
  if ((place.st_mode & (S_IWGRP | S_IWOTH)) && !(place.st_mode & S_ISVTX))
    return "others may write there and it has no sticky bit";
  return "";
}

bool CopyAll(int from, int to) {
  std::vector<char> chunk(CopyChunkBytes);
  for (;;) {
    const ssize_t got = read(from, chunk.data(), chunk.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    if (!WriteAll(to, chunk.data(), static_cast<std::size_t>(got))) return false;
  }
}

// Empties the folder: a folder the program made in it goes too, never what a link names.
void RemoveContents(int folder) {
  const int listed = dup(folder);
  if (listed < 0) return;
  DIR* listing = fdopendir(listed);
  if (!listing) {
    close(listed);
    return;
  }
  std::vector<std::string> names;
  while (const dirent* entry = readdir(listing))
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
      names.push_back(entry->d_name);
  closedir(listing);
  for (const std::string& name : names) {
    if (unlinkat(folder, name.c_str(), 0) == 0 || errno != EISDIR) continue;
    const int inner = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (inner < 0) continue;
    RemoveContents(inner);
    close(inner);
    unlinkat(folder, name.c_str(), AT_REMOVEDIR);
  }
}
} // namespace

TRunFolder::TRunFolder(const std::string& program) {
  const std::string place = RunFolderPlace();
  const std::string cannot = "cannot make a run folder in " + place;
  if (place[0] != '/') throw TLaunchFailure(cannot + ", which is no absolute path");
  Parent = open(place.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (Parent < 0) throw TLaunchFailure(cannot + ": " + Reason());
  struct stat placeState;
  if (fstat(Parent, &placeState) != 0) throw TLaunchFailure(cannot + ": " + Reason());
  if (const std::string unsafe = WhyUnsafePlace(placeState); !unsafe.empty())
    throw TLaunchFailure(cannot + ": " + unsafe);

  std::string pattern = place + (place.back() == '/' ? "" : "/") + program + ".XXXXXXXX";
  if (!mkdtemp(pattern.data())) throw TLaunchFailure(cannot + ": " + Reason());
  FolderPath = pattern;
  Name = pattern.substr(pattern.rfind('/') + 1);
  // Opened by its name in the place already checked, then checked itself: still the folder that
  // mkdtemp made, this user's and private.
  Folder = openat(Parent, Name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  struct stat made;
  if (Folder < 0 || fstat(Folder, &made) != 0 || made.st_uid != geteuid() ||
      (made.st_mode & 07777) != PrivateFolderMode) {
    Name.clear(); // not ours to remove
    throw TLaunchFailure("the run folder " + FolderPath + " was changed by someone else before use");
  }
}

TRunFolder::~TRunFolder() { Remove(); }

void TRunFolder::Fail(const std::string& what) const {
  throw TLaunchFailure("cannot " + what + " into the run folder " + FolderPath + ": " + Reason());
}

void TRunFolder::PutProgram(int dataFolder, const std::string& name) {
  // Not a symbolic link: the program finds its level files beside /proc/self/exe, which a link
  // would lead back to the data folder.
  if (linkat(dataFolder, name.c_str(), Folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return;
  const int from = openat(dataFolder, name.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) Fail("put the program");
  const int to = openat(Folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700);
  bool copied = to >= 0 && CopyAll(from, to);
  int error = errno;
  close(from);
  if (to >= 0 && close(to) != 0 && copied) {
    copied = false;
    error = errno;
  }
  errno = error;
  if (!copied) Fail("put the program");
}

void TRunFolder::Link(const std::string& target, const std::string& name) {
  if (symlinkat(target.c_str(), Folder, name.c_str()) != 0) Fail("link " + name);
}

void TRunFolder::WriteFile(const std::string& name, const std::string& text) {
  const int file = openat(Folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (file < 0) Fail("write " + name);
  const bool written = WriteAll(file, text.data(), text.size());
  const int error = errno;
  if (close(file) != 0 || !written) {
    if (!written) errno = error;
    Fail("write " + name);
  }
}

void TRunFolder::Remove() {
  if (Folder >= 0) {
    RemoveContents(Folder);
    close(Folder);
    Folder = -1;
  }
  if (Parent >= 0) {
    if (!Name.empty()) unlinkat(Parent, Name.c_str(), AT_REMOVEDIR);
    close(Parent);
    Parent = -1;
  }
}
