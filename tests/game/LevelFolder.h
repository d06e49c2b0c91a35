// A temporary folder of level files for tests, removed with the object, and the corridor level
// that many tests play: walls around (1..3, 1), the vehicle on (1, 1), a box on (2, 1) and a
// target on (3, 1).
#pragma once

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

class TLevelFolder {
public:
  // In $TMPDIR, or /tmp. A folder that cannot be made (a full disk, a missing $TMPDIR) throws,
  // which fails the test that wanted it with the reason.
  TLevelFolder() {
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern = std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp") +
                          "/crandel3d-levels-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
      throw std::runtime_error("cannot make the level folder " + pattern + ": " + std::strerror(errno));
    Path = pattern + '/';
  }
  ~TLevelFolder() { std::filesystem::remove_all(Path); }

  void Write(int level, const std::string& text) const {
    std::ofstream(Path + "plansza" + std::to_string(level) + ".txt", std::ios::binary) << text;
  }

  std::string Path; // ends in '/'
};

// Joins lines with a line end, padding each to 20 characters unless asked not to.
inline std::string LevelText(std::vector<std::string> lines, const std::string& lineEnd = "\n") {
  std::string text;
  for (auto& line : lines)
    text += line + lineEnd;
  return text;
}

inline std::vector<std::string> PaddedLines(std::vector<std::string> lines, std::size_t count = 20) {
  lines.resize(count);
  for (auto& line : lines)
    line.resize(20, ' ');
  return lines;
}

inline std::string CorridorLevel() { return LevelText(PaddedLines({"11111", "1*#@1", "11111"})); }
