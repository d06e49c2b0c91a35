// Writes the fuzzers' seed inputs from the test fixtures' level texts and the given level
// files: raw texts for the level reader, texts wrapped in short key scripts for the rules; and a
// few small bitmaps for the texture reader; and small collections for the collection import.
// Usage: crandel3d_fuzz_seeds <seed folder> [level file...]
#include "tests/game/LevelFolder.h"
#include "tests/render/BitmapFile.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {
namespace fs = std::filesystem;

// Key script bytes: low four bits Left, Right, Up, Down; high four bits the ticks held minus 1.
constexpr unsigned char HoldUp = 0xf4;
constexpr unsigned char HoldLeft = 0xf1;
constexpr unsigned char HoldDown = 0xf8;
constexpr unsigned char HoldRight = 0xf2;
constexpr unsigned char HoldNothing = 0x30;

void WriteFile(const fs::path& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

// The rules fuzzer's layout: script at the front, level text, a 4-byte clock, then the script
// length as the very last byte.
std::string GameInput(const std::string& script, const std::string& level) {
  return script + level + std::string("\x10\x27\0\0", 4) + static_cast<char>(script.size());
}

std::vector<std::pair<std::string, std::string>> FixtureLevels() {
  auto shortLine = PaddedLines({"11111", "1*#@1", "11111"});
  shortLine[7].resize(12);
  auto edges = PaddedLines({"#*#", "@ @"});
  edges[19] = "$000000000000000000#";
  return {
      {"corridor", CorridorLevel()},
      {"corridor-crlf", LevelText(PaddedLines({"11111", "1*#@1", "11111"}), "\r\n")},
      {"corridor-cr", LevelText(PaddedLines({"11111", "1*#@1", "11111"}), "\r")},
      {"nineteen-lines", LevelText(PaddedLines({"11111", "1*#@1", "11111"}, 19))},
      {"short-line-7", LevelText(shortLine)},
      {"boxes-at-the-edges", LevelText(edges)},
      {"no-start", LevelText(PaddedLines({"0#@0", "0000"}))},
  };
}
// A square, a width with row padding, pixels past a longer header, and an image size of 0.
void WriteBitmapSeeds(const fs::path& folder) {
  fs::create_directories(folder);
  TBitmapLayout square;
  TBitmapLayout padded;
  padded.Width = 2;
  padded.Height = 3;
  TBitmapLayout gap;
  gap.PixelOffset = 70;
  TBitmapLayout noImageSize;
  noImageSize.ComputeImageSize = false;
  const std::pair<const char*, TBitmapLayout> seeds[] = {
      {"square", square}, {"padded", padded}, {"gap", gap}, {"no-image-size", noImageSize}};
  for (const auto& [name, layout] : seeds)
    ::WriteFile((folder / name).string(), MakeBitmap(layout));
}

// Collections in the common format: titles after or before the levels, comments, CR LF line
// ends, and levels the game cannot play (the player on a goal, more boxes than targets).
void WriteCollectionSeeds(const fs::path& folder) {
  fs::create_directories(folder);
  WriteFile(folder / "titles-after", "Set: seeds\n\n#####\n#@$.#\n#####\nTitle: One\nAuthor: A\n\n"
                                     "  ####\n###  #\n#@ $.#\n######\nTitle: Two\n");
  WriteFile(folder / "text-before", "; First\n\n######\n#@$ .#\n######\n\n; Second\n#####\n#+$ #\n#####\n");
  WriteFile(folder / "comments-after-crlf",
            "####\r\n#@.#\r\n####\r\n; 1\r\n\r\n######\r\n#@$$.#\r\n######\r\n; 2\r\n");
}
} // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: " << argv[0] << " <seed folder> [level file...]\n";
    return 2;
  }
  const fs::path root = argv[1];
  auto levels = FixtureLevels();
  for (int i = 2; i < argc; ++i) {
    std::ifstream file(argv[i], std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    levels.emplace_back(fs::path(argv[i]).stem().string(), text.str());
  }
  const std::string script{static_cast<char>(HoldUp),    static_cast<char>(HoldLeft),
                           static_cast<char>(HoldUp),    static_cast<char>(HoldDown),
                           static_cast<char>(HoldRight), static_cast<char>(HoldNothing)};
  fs::create_directories(root / "level");
  fs::create_directories(root / "game");
  for (const auto& [name, text] : levels) {
    WriteFile(root / "level" / name, text);
    WriteFile(root / "game" / name, GameInput(script, text));
  }
  WriteBitmapSeeds(root / "bitmap");
  WriteCollectionSeeds(root / "collection");
  return 0;
}
