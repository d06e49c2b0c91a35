// Opens a file that came from outside (a level, a texture, a key file, a collection) for reading:
// only a regular file is read, and the check is made on the open descriptor, never by name.
#pragma once

#include <istream>
#include <streambuf>
#include <string>
#include <vector>

// How opening an input file ended.
enum class TInputStatus {
  Open,       // a regular file, ready to read
  CannotOpen, // open(2) failed; OpenError() says why
  Folder,     // a folder, refused
  NotRegular, // a FIFO, a device or a socket: refused, as reading one could wait for ever
};

// Reads a file descriptor through a buffer of its own, and seeks on it, as a file stream does.
class TDescriptorBuffer : public std::streambuf {
public:
  explicit TDescriptorBuffer(int descriptor);

protected:
  int_type underflow() override;
  pos_type seekoff(off_type offset, std::ios_base::seekdir from, std::ios_base::openmode) override;
  pos_type seekpos(pos_type position, std::ios_base::openmode) override;

private:
  int Descriptor;
  std::vector<char> Buffer;
};

// An input stream over a regular file. A FIFO, a device or a folder is refused without blocking:
// the file is opened non-blocking, its type checked with fstat on the descriptor, and only then
// is the descriptor made blocking for the reader.
class TInputFile : public std::istream {
public:
  explicit TInputFile(const std::string& fileName);
  ~TInputFile() override;
  TInputFile(const TInputFile&) = delete;
  TInputFile& operator=(const TInputFile&) = delete;

  bool IsOpen() const { return Status == TInputStatus::Open; }
  TInputStatus Outcome() const { return Status; }
  // Why the file is not read, in a few words ("not a regular file", "No such file or directory");
  // empty when it is open.
  std::string Refusal() const;

private:
  // Declared before Descriptor, which is opened while they are set.
  TInputStatus Status = TInputStatus::CannotOpen;
  int OpenError = 0; // errno of a failed open
  int Descriptor;    // -1 unless Status is Open
  TDescriptorBuffer Buffer;
};
