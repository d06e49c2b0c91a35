// An input stream over a caller's bytes, read in place, so that the sanitizers see any read
// past the fuzzer's buffer rather than past a copy of it. It seeks like a file stream, which the
// bitmap reader needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <streambuf>

class TMemoryBuffer : public std::streambuf {
public:
  TMemoryBuffer(const std::uint8_t* data, std::size_t size) {
    char* begin = const_cast<char*>(reinterpret_cast<const char*>(data));
    setg(begin, begin, begin + size);
  }

protected:
  // Seeking within the bytes, as a file stream seeks within its file.
  pos_type seekoff(off_type offset, std::ios_base::seekdir from, std::ios_base::openmode) override {
    const off_type base = from == std::ios_base::beg   ? 0
                          : from == std::ios_base::cur ? gptr() - eback()
                                                       : egptr() - eback();
    return seekpos(pos_type(base + offset), std::ios_base::in);
  }

  pos_type seekpos(pos_type position, std::ios_base::openmode) override {
    const off_type offset = off_type(position);
    if (offset < 0 || offset > egptr() - eback()) return pos_type(off_type(-1));
    setg(eback(), eback() + offset, egptr());
    return position;
  }
};

class TMemoryStream : public std::istream {
public:
  TMemoryStream(const std::uint8_t* data, std::size_t size) : std::istream(nullptr), Buffer(data, size) {
    rdbuf(&Buffer);
  }

private:
  TMemoryBuffer Buffer;
};
