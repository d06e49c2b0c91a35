// The progress store: the collection's content key, the state folder, and the progress file's
// text, read through the safe reader and replaced whole under a lock.
#include "leveldata/CollectionProgress.h"

#include "game/InputFile.h"
#include "leveldata/FileLock.h"
#include "leveldata/FileReplacement.h"

#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {
constexpr std::uint64_t FnvOffsetBasis = 14695981039346656037ull; // FNV-1a, 64 bits
constexpr std::uint64_t FnvPrime = 1099511628211ull;
constexpr std::size_t KeyChunkBytes = 64 * 1024;           // bytes hashed at once
constexpr std::size_t ReadChunkBytes = 4096;               // bytes of a progress file read at once
constexpr std::size_t MaxProgressBytes = 1 << 20;          // bytes; a larger progress file is broken
constexpr int MaxLevelNumber = 10000000;                   // levels in a collection
constexpr std::size_t MaxLevelDigits = 8;                  // decimal digits of MaxLevelNumber
constexpr std::size_t MaxKeyBytes = 64;                    // characters of a key taken as a file name
constexpr mode_t StateFolderMode = 0700;                   // what players finished is nobody else's business
const std::string ProgressHeader = "crandel3d progress 1"; // the first line; 1 is the format's version
const std::string FinishedWord = "finished";               // opens the second line

enum class TFileState {
  Missing,    // no file: nothing finished yet
  Read,       // a progress file, read
  Broken,     // something else stands at the name: to be set aside
  Unreadable, // a file that cannot be opened (no permission): left alone
};

struct TProgressFile {
  TFileState State = TFileState::Missing;
  std::set<int> Finished;
  std::string Reason; // why Broken or Unreadable, a few words
};

TProgressFile Broken(std::string reason) { return {TFileState::Broken, {}, std::move(reason)}; }

std::string Joined(const std::string& folder, const std::string& name) {
  return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// "finished" and then each number after one space: decimal, no sign, no leading zero, 1..max.
bool ParseFinishedLine(const std::string& line, std::set<int>& finished) {
  if (line.compare(0, FinishedWord.size(), FinishedWord) != 0) return false;
  std::size_t at = FinishedWord.size();
  while (at < line.size()) {
    if (line[at] != ' ') return false;
    const std::size_t start = ++at;
    int number = 0;
    while (at < line.size() && at - start < MaxLevelDigits && line[at] >= '0' && line[at] <= '9')
      number = number * 10 + (line[at++] - '0');
    if (at == start || line[start] == '0' || number > MaxLevelNumber) return false;
    finished.insert(number);
  }
  return true;
}

TProgressFile ParseProgress(const std::string& text) {
  if (text.compare(0, ProgressHeader.size() + 1, ProgressHeader + "\n") != 0)
    return Broken("not a progress file of this program (its first line is not \"" + ProgressHeader + "\")");
  const std::string rest = text.substr(ProgressHeader.size() + 1);
  TProgressFile file{TFileState::Read, {}, ""};
  if (rest.empty() || rest.find('\n') != rest.size() - 1 ||
      !ParseFinishedLine(rest.substr(0, rest.size() - 1), file.Finished))
    return Broken("damaged (its second line is not \"" + FinishedWord + "\" and level numbers 1.." +
                  std::to_string(MaxLevelNumber) + ")");
  return file;
}

std::string FormatProgress(const std::set<int>& finished) {
  std::string text = ProgressHeader + "\n" + FinishedWord;
  for (int number : finished)
    text += " " + std::to_string(number);
  return text + "\n";
}

TProgressFile ReadProgressFile(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return {};
    return {TFileState::Unreadable, {}, std::strerror(errno)};
  }
  // A link is set aside rather than read: it is not a file this program wrote.
  if (S_ISLNK(info.st_mode)) return Broken("a symbolic link, not a regular file");
  TInputFile input(path);
  if (input.Outcome() == TInputStatus::CannotOpen) {
    if (lstat(path.c_str(), &info) != 0 && errno == ENOENT) return {}; // forgotten meanwhile
    return {TFileState::Unreadable, {}, input.Refusal()};
  }
  if (!input.IsOpen()) return Broken(input.Refusal());
  std::string text;
  std::vector<char> chunk(ReadChunkBytes);
  do {
    input.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    text.append(chunk.data(), static_cast<std::size_t>(input.gcount()));
  } while (input && text.size() <= MaxProgressBytes);
  if (text.size() > MaxProgressBytes) return Broken("larger than 1 MiB");
  return ParseProgress(text);
}

// Renames what stands at path to path + ".broken", replacing an older one even of another kind
// (a file set aside after a folder was); only an empty older folder is removed.
bool SetAside(const std::string& path, std::string& error) {
  const std::string brokenPath = path + ".broken";
  if (rename(path.c_str(), brokenPath.c_str()) == 0) return true;
  int renameErrno = errno;
  struct stat older {};
  if (lstat(brokenPath.c_str(), &older) == 0) {
    const int removed = S_ISDIR(older.st_mode) ? rmdir(brokenPath.c_str()) : unlink(brokenPath.c_str());
    if (removed == 0 && rename(path.c_str(), brokenPath.c_str()) == 0) return true;
    renameErrno = errno;
  }
  error = std::string("it cannot be set aside: ") + std::strerror(renameErrno);
  return false;
}

// Makes each missing folder of the path; parents that exist are left as they are.
bool MakeFolders(const std::string& folder, std::string& error) {
  std::size_t end = 0;
  do {
    end = folder.find('/', end + 1);
    const std::string part = folder.substr(0, end);
    if (mkdir(part.c_str(), StateFolderMode) == 0) continue;
    const int mkdirErrno = errno;
    struct stat info {};
    if (stat(part.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
    error =
        part + ": the folder cannot be made: " + std::strerror(mkdirErrno == EEXIST ? ENOTDIR : mkdirErrno);
    return false;
  } while (end != std::string::npos);
  return true;
}

// Keys are made by CollectionKey; anything else must not lead the file out of the folder.
bool IsPlainName(const std::string& key) {
  if (key.empty() || key.size() > MaxKeyBytes) return false;
  for (char c : key)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_'))
      return false;
  return true;
}
} // namespace

std::string CollectionKey(std::istream& collection) {
  std::uint64_t hash = FnvOffsetBasis;
  std::uint64_t length = 0;
  std::vector<char> chunk(KeyChunkBytes);
  while (collection) {
    collection.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    const auto count = static_cast<std::size_t>(collection.gcount());
    for (std::size_t i = 0; i < count; ++i) {
      hash ^= static_cast<unsigned char>(chunk[i]);
      hash *= FnvPrime;
    }
    length += count;
  }
  char key[48];
  std::snprintf(key, sizeof key, "%016" PRIx64 "-%" PRIu64, hash, length);
  return key;
}

std::string ProgressFolder(const char* xdgStateHome, const char* home) {
  if (IsAbsolute(xdgStateHome)) return Joined(xdgStateHome, "crandel3d");
  if (IsAbsolute(home)) return Joined(home, ".local/state/crandel3d");
  return "";
}

TCollectionProgress::TCollectionProgress(std::string folder, std::string key)
    : Folder(std::move(folder)), Key(std::move(key)) {}

std::string TCollectionProgress::ProgressPath() const { return Joined(Folder, Key + ".progress"); }

std::string TCollectionProgress::LockPath() const { return Joined(Folder, Key + ".lock"); }

bool TCollectionProgress::CanKeep(std::string& error) const {
  if (Folder.empty()) {
    error = "no folder to keep the progress in (neither XDG_STATE_HOME nor HOME is an absolute path)";
    return false;
  }
  if (!IsPlainName(Key)) {
    error = "the collection's key \"" + Key.substr(0, MaxKeyBytes) + "\" is not a plain file name";
    return false;
  }
  return true;
}

std::set<int> TCollectionProgress::Finished(std::ostream& warnings) {
  std::string error;
  if (!CanKeep(error)) return {};
  const std::string path = ProgressPath();
  TProgressFile file = ReadProgressFile(path);
  if (file.State == TFileState::Broken) {
    // Set aside only under the lock and after reading again: another run may have set it aside
    // and written its own progress since.
    TFileLock lock;
    if (!lock.Acquire(LockPath(), error)) {
      warnings << path << ": warning: " << file.Reason << "; it cannot be set aside (" << error
               << "), the progress starts empty\n";
      return {};
    }
    file = ReadProgressFile(path);
    if (file.State == TFileState::Broken) {
      if (SetAside(path, error))
        warnings << path << ": warning: " << file.Reason << "; set aside as " << Key
                 << ".progress.broken, the progress starts empty\n";
      else
        warnings << path << ": warning: " << file.Reason << "; " << error << ", the progress starts empty\n";
      return {};
    }
  }
  if (file.State == TFileState::Unreadable)
    warnings << path << ": warning: cannot be read (" << file.Reason << "), the progress starts empty\n";
  return file.Finished;
}

bool TCollectionProgress::MarkFinished(int number, std::string& error) {
  if (number < 1 || number > MaxLevelNumber) {
    error = "level " + std::to_string(number) + " is outside 1.." + std::to_string(MaxLevelNumber);
    return false;
  }
  if (!CanKeep(error) || !MakeFolders(Folder, error)) return false;
  const std::string path = ProgressPath();
  TFileLock lock;
  if (!lock.Acquire(LockPath(), error)) {
    error = LockPath() + ": " + error;
    return false;
  }
  RemoveLeftNewFiles(path);
  TProgressFile file = ReadProgressFile(path);
  if (file.State == TFileState::Unreadable) {
    error = path + ": cannot be read: " + file.Reason;
    return false;
  }
  if (file.State == TFileState::Broken && !SetAside(path, error)) {
    error = path + ": " + file.Reason + "; " + error;
    return false;
  }
  if (!file.Finished.insert(number).second) return true;
  const std::string text = FormatProgress(file.Finished);
  if (text.size() > MaxProgressBytes) {
    error = path + ": the progress would be larger than 1 MiB";
    return false;
  }
  if (!ReplaceFileText(path, text, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

bool TCollectionProgress::Forget(std::string& error) {
  if (!CanKeep(error)) return true; // nothing is kept, so nothing is left to forget
  const std::string path = ProgressPath();
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 && lstat(LockPath().c_str(), &info) != 0) return true;
  TFileLock lock;
  if (!lock.Acquire(LockPath(), error)) {
    error = LockPath() + ": " + error;
    return false;
  }
  if (unlink(path.c_str()) != 0 && errno != ENOENT) {
    error = path + ": cannot be removed: " + std::strerror(errno);
    return false;
  }
  RemoveLeftNewFiles(path);
  lock.RemoveLockFile();
  return true;
}
