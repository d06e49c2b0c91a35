// The opener of outside input files and the stream buffer that reads their descriptor.
#include "game/InputFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr std::size_t ReadChunkBytes = 64 * 1024; // bytes read from the descriptor at once

// Opens without blocking (a FIFO with no writer would hold a blocking open for ever) and without
// taking a terminal as the controlling one, then decides on what the descriptor is, so that no
// other file can be put in its place between the check and the read.
int OpenRegular(const std::string& fileName, TInputStatus& status, int& openError) {
  const int descriptor = open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) {
    openError = errno;
    status = TInputStatus::CannotOpen;
    return -1;
  }
  struct stat info {};
  int flags = -1;
  if (fstat(descriptor, &info) != 0) {
    openError = errno;
    status = TInputStatus::CannotOpen;
  } else if (!S_ISREG(info.st_mode)) {
    status = S_ISDIR(info.st_mode) ? TInputStatus::Folder : TInputStatus::NotRegular;
  } else if ((flags = fcntl(descriptor, F_GETFL)) < 0 ||
             fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    openError = errno;
    status = TInputStatus::CannotOpen;
  } else {
    status = TInputStatus::Open;
    return descriptor;
  }
  close(descriptor);
  return -1;
}
} // namespace

TDescriptorBuffer::TDescriptorBuffer(int descriptor) : Descriptor(descriptor) {
  if (descriptor >= 0) Buffer.resize(ReadChunkBytes);
}

TDescriptorBuffer::int_type TDescriptorBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (Descriptor < 0) return traits_type::eof();
  ssize_t count;
  do
    count = read(Descriptor, Buffer.data(), Buffer.size());
  while (count < 0 && errno == EINTR);
  // A read error ends the text as the end of the file does; the readers then report the text
  // they got as cut short.
  if (count <= 0) return traits_type::eof();
  setg(Buffer.data(), Buffer.data(), Buffer.data() + count);
  return traits_type::to_int_type(*gptr());
}

TDescriptorBuffer::pos_type TDescriptorBuffer::seekoff(off_type offset, std::ios_base::seekdir from,
                                                       std::ios_base::openmode) {
  if (Descriptor < 0) return pos_type(off_type(-1));
  off_type target = offset;
  if (from == std::ios_base::cur) {
    // The descriptor stands past the bytes still waiting in the buffer.
    const off_t descriptorAt = lseek(Descriptor, 0, SEEK_CUR);
    if (descriptorAt < 0) return pos_type(off_type(-1));
    target += descriptorAt - (egptr() - gptr());
  } else if (from == std::ios_base::end) {
    struct stat info {};
    if (fstat(Descriptor, &info) != 0) return pos_type(off_type(-1));
    target += info.st_size;
  }
  return seekpos(pos_type(target), std::ios_base::in);
}

TDescriptorBuffer::pos_type TDescriptorBuffer::seekpos(pos_type position, std::ios_base::openmode) {
  if (Descriptor < 0 || off_type(position) < 0) return pos_type(off_type(-1));
  if (lseek(Descriptor, off_t(off_type(position)), SEEK_SET) < 0) return pos_type(off_type(-1));
  setg(nullptr, nullptr, nullptr);
  return position;
}

TInputFile::TInputFile(const std::string& fileName)
    : std::istream(nullptr), Descriptor(OpenRegular(fileName, Status, OpenError)), Buffer(Descriptor) {
  if (Descriptor >= 0)
    rdbuf(&Buffer);
  else
    setstate(std::ios_base::failbit);
}

TInputFile::~TInputFile() {
  if (Descriptor >= 0) close(Descriptor);
}

std::string TInputFile::Refusal() const {
  switch (Status) {
  case TInputStatus::Open:
    return "";
  case TInputStatus::CannotOpen:
    return std::strerror(OpenError);
  case TInputStatus::Folder:
    return "a folder, not a regular file";
  case TInputStatus::NotRegular:
    break;
  }
  return "not a regular file";
}
