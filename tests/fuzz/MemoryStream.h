// An input stream over a caller's bytes, read in place, so that the sanitizers see any read
// past the fuzzer's buffer rather than past a copy of it.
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
};

class TMemoryStream : public std::istream {
public:
  TMemoryStream(const std::uint8_t* data, std::size_t size) : std::istream(nullptr), Buffer(data, size) {
    rdbuf(&Buffer);
  }

private:
  TMemoryBuffer Buffer;
};
