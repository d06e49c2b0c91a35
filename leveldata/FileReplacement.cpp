// A new file made beside its target with O_EXCL and O_NOFOLLOW, so nothing planted at either
// name is ever opened for writing, and renamed over the target, which renames over a link
// rather than through it.
#include "leveldata/FileReplacement.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
constexpr mode_t NewFileMode = 0666;          // the umask takes off what the user does not give
constexpr mode_t AnyoneMayWrite = 0222;       // the write bits of owner, group and others
constexpr std::size_t MaxNameStemBytes = 200; // bytes of the target's name kept in the new file's name
constexpr int NameAttempts = 100;             // new names tried while another file holds each

std::string Reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

const char* KindOf(mode_t mode) {
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "something else";
}

// Whether the target may be replaced: it does not exist yet, or it is a regular file that
// someone may write. The mode bits are asked as well as access(), which grants root everything.
bool TargetReplaceable(const std::string& target, std::string& error) {
  struct stat info {};
  if (lstat(target.c_str(), &info) != 0) {
    if (errno == ENOENT) return true;
    error = Reason("it cannot be looked at");
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    error = std::string(KindOf(info.st_mode)) + ", not a regular file: nothing is written to it";
    return false;
  }
  if ((info.st_mode & AnyoneMayWrite) == 0 || access(target.c_str(), W_OK) != 0) {
    error = "a read-only file: it is left as it is";
    return false;
  }
  return true;
}

// The target's folder, ending in '/' (empty for the working folder), and its name.
std::pair<std::string, std::string> SplitTarget(const std::string& target) {
  const std::size_t slash = target.find_last_of('/');
  if (slash == std::string::npos) return {"", target};
  return {target.substr(0, slash + 1), target.substr(slash + 1)};
}

// What every new file name of the target starts with.
std::string NewFileStem(const std::string& name) { return "." + name.substr(0, MaxNameStemBytes) + "."; }

// The new file's name: hidden, beside the target, named after it and unlikely to be taken:
// the stem, then "<pid>.<count>.<hex ticks>.new".
std::string NewFileName(const std::string& target) {
  static std::atomic<unsigned> made{0};
  const auto [folder, name] = SplitTarget(target);
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  char suffix[48];
  std::snprintf(suffix, sizeof suffix, "%d.%u.%llx.new", static_cast<int>(getpid()), made++,
                static_cast<unsigned long long>(ticks) & 0xffffffu);
  return folder + NewFileStem(name) + suffix;
}

// Whether text is "<decimal>.<decimal>.<hex>.new", the tail NewFileName puts after the stem.
bool IsNewFileTail(const std::string& text) {
  const char* const kinds[] = {"0123456789", "0123456789", "0123456789abcdef"};
  std::size_t at = 0;
  for (const char* digits : kinds) {
    const std::size_t end = text.find_first_not_of(digits, at);
    if (end == std::string::npos || end == at || text[end] != '.') return false;
    at = end + 1;
  }
  return text.compare(at, std::string::npos, "new") == 0;
}

} // namespace

bool WriteAll(int descriptor, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t count = write(descriptor, data, size);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    if (count == 0) {
      errno = EIO; // a write that takes nothing would never end
      return false;
    }
    data += count;
    size -= static_cast<std::size_t>(count);
  }
  return true;
}

TFileReplacement::TFileReplacement(std::string targetPath) : Target(std::move(targetPath)) {}

TFileReplacement::TFileReplacement(TFileReplacement&& other) noexcept
    : Target(std::move(other.Target)), NewPath(std::exchange(other.NewPath, {})) {}

TFileReplacement::~TFileReplacement() { RemoveNewFile(); }

bool TFileReplacement::Write(const std::string& text, std::string& error) {
  RemoveNewFile();
  if (!TargetReplaceable(Target, error)) return false;
  int descriptor = -1;
  for (int attempt = 0; attempt < NameAttempts && descriptor < 0; ++attempt) {
    NewPath = NewFileName(Target);
    descriptor = open(NewPath.c_str(), O_CREAT | O_EXCL | O_NOFOLLOW | O_WRONLY | O_CLOEXEC, NewFileMode);
    if (descriptor < 0 && errno != EEXIST) break;
  }
  if (descriptor < 0) {
    error = Reason("a new file beside it cannot be made");
    NewPath.clear();
    return false;
  }
  const bool written = WriteAll(descriptor, text.data(), text.size()) && fsync(descriptor) == 0;
  const int writeErrno = errno;
  const bool closed = close(descriptor) == 0;
  if (!written || !closed) {
    error = std::strerror(written ? errno : writeErrno);
    RemoveNewFile();
    return false;
  }
  return true;
}

bool TFileReplacement::Commit(std::string& error) {
  if (NewPath.empty()) {
    error = "nothing was written to put in its place";
    return false;
  }
  if (rename(NewPath.c_str(), Target.c_str()) != 0) {
    error = Reason("the new file cannot take its place");
    RemoveNewFile();
    return false;
  }
  NewPath.clear();
  return true;
}

void TFileReplacement::RemoveNewFile() {
  if (NewPath.empty()) return;
  unlink(NewPath.c_str());
  NewPath.clear();
}

bool ReplaceFileText(const std::string& path, const std::string& text, std::string& error) {
  TFileReplacement replacement(path);
  return replacement.Write(text, error) && replacement.Commit(error);
}

void RemoveLeftNewFiles(const std::string& targetPath) {
  const auto [folder, name] = SplitTarget(targetPath);
  const std::string stem = NewFileStem(name);
  DIR* listing = opendir(folder.empty() ? "." : folder.c_str());
  if (listing == nullptr) return;
  while (const dirent* entry = readdir(listing)) {
    const std::string entryName = entry->d_name;
    if (entryName.compare(0, stem.size(), stem) == 0 && IsNewFileTail(entryName.substr(stem.size())))
      unlink((folder + entryName).c_str());
  }
  closedir(listing);
}
