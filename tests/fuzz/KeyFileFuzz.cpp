// Fuzz target: any bytes as a stored solution's key text. Reading either gives keys or a
// TKeyFileError with a place inside the text; keys written back as a key file read the same.
#include "leveldata/KeyFile.h"

#include <cstdlib>
#include <sstream>

namespace {
void Check(bool condition) {
  if (!condition) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream input(text);
  std::vector<TArrowKey> keys;
  try {
    keys = ReadKeyText(input);
  } catch (const TKeyFileError& error) {
    Check(error.Line >= 1 && error.Column >= 1 && static_cast<std::size_t>(error.Line) <= size + 1);
    return 0;
  }
  Check(keys.size() <= size);
  std::istringstream written(KeyFileText({"a comment", text.substr(0, 40)}, keys, 1 + size % 70));
  Check(ReadKeyText(written) == keys);
  return 0;
}
