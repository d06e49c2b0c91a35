// Writing a file the user named without ever writing through what stands at that name: the text
// goes into a new file beside it, which is renamed over the name only once all of it is on disk.
#pragma once

#include <cstddef>
#include <string>

// One file being replaced. Write makes and fills the new file; Commit puts it in the target's
// place. Until Commit succeeds the target is as it was, and a replacement dropped uncommitted
// removes its new file, so several can be written first and committed only when all were.
class TFileReplacement {
public:
  explicit TFileReplacement(std::string targetPath);
  TFileReplacement(TFileReplacement&& other) noexcept;
  TFileReplacement(const TFileReplacement&) = delete;
  TFileReplacement& operator=(const TFileReplacement&) = delete;
  TFileReplacement& operator=(TFileReplacement&&) = delete;
  ~TFileReplacement();

  // Refuses a target that exists but is not a writable regular file (a symbolic link, a FIFO, a
  // folder, a device, a read-only file), then writes text into a new file beside it, flushed to
  // disk and closed. False with the reason in error (one line, without the path) on failure.
  bool Write(const std::string& text, std::string& error);
  // Renames the written file over the target. False with the reason in error on failure.
  bool Commit(std::string& error);

  const std::string& TargetPath() const { return Target; }

private:
  void RemoveNewFile();

  std::string Target;  // the name the user gave
  std::string NewPath; // the written file not yet renamed over Target; empty for none
};

// Write and Commit of one file.
bool ReplaceFileText(const std::string& path, const std::string& text, std::string& error);

// Removes the new files of targetPath that a writer killed before its Commit left beside it. Only
// for a caller that knows no one else is writing the target now (one holding the target's lock).
void RemoveLeftNewFiles(const std::string& targetPath);

// Writes all size bytes to the descriptor, going on after an interrupted or partial write.
// False, with errno set, when a write fails or takes nothing.
bool WriteAll(int descriptor, const char* data, std::size_t size);
