// crandel3d-levelcheck: checks level files and proves them solvable.
#include "CheckLevel.h"

#include <cstdlib>
#include <iostream>
#include <malloc.h>
#include <string>
#include <vector>

namespace {
constexpr int LargeArrayBytes = 128 * 1024; // allocations from this size on are mapped apart, bytes

const char* const Usage =
    "usage: crandel3d-levelcheck [options] FILE...\n"
    "  --solutions DIR        verify each FILE by DIR/<name>.keys when it exists, else solve it\n"
    "  --verify KEYFILE       verify the one FILE by this key file\n"
    "  --solve                also solve files that have a stored solution\n"
    "  --write-solutions DIR  store each solution found as DIR/<name>.keys\n"
    "  --max-seconds S        give up solving after S seconds in all (default 60)\n"
    "  --max-memory MB        give up solving before using more than MB megabytes in all (default 1024)\n"
    "  --search KIND          optimal: only the push-optimal search; any: only the search for any\n"
    "                         solution; both (default): any for 15% of the time, then optimal\n"
    "                         (the rest once a solution is known, else 70%, then any again)\n"
    "  --without PRUNING      measuring: solve without frozen-boxes, matching or corrals pruning\n"
    "  --import               FILE is in the common box-pushing text format\n"
    "  --output LEVELFILE     with --import and one FILE: write it as a level file of this game\n"
    "Exit status 0 when every FILE is valid and solvable, 1 otherwise.\n";

bool ParseNumber(const char* text, double& value) {
  char* end = nullptr;
  value = std::strtod(text, &end);
  return end != text && *end == 0 && value > 0;
}

bool ParseSearch(const std::string& text, TSearchKind& kind) {
  if (text == "optimal")
    kind = TSearchKind::PushOptimal;
  else if (text == "any")
    kind = TSearchKind::AnySolution;
  else if (text == "both")
    kind = TSearchKind::Both;
  else
    return false;
  return true;
}

bool ParsePruning(const std::string& text, TPruning& pruning) {
  if (text == "frozen-boxes")
    pruning.FrozenBoxes = false;
  else if (text == "matching")
    pruning.Matching = false;
  else if (text == "corrals")
    pruning.Corrals = false;
  else
    return false;
  return true;
}

bool ParseArguments(int argc, char** argv, TCheckOptions& options, std::vector<std::string>& files) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    double number = 0;
    if (arg == "--solve")
      options.Solve = true;
    else if (arg == "--import")
      options.Import = true;
    else if (arg == "--solutions" && hasValue)
      options.SolutionFolder = argv[++i];
    else if (arg == "--verify" && hasValue)
      options.SolutionFile = argv[++i];
    else if (arg == "--write-solutions" && hasValue)
      options.WriteSolutionTo = argv[++i];
    else if (arg == "--output" && hasValue)
      options.ImportOutput = argv[++i];
    else if (arg == "--max-seconds" && hasValue && ParseNumber(argv[++i], number))
      options.Limits.MaxSeconds = number;
    else if (arg == "--max-memory" && hasValue && ParseNumber(argv[++i], number))
      options.Limits.MaxMemoryBytes = static_cast<std::size_t>(number * 1024 * 1024);
    else if (arg == "--search" && hasValue && ParseSearch(argv[++i], options.Limits.Search))
      continue;
    else if (arg == "--without" && hasValue && ParsePruning(argv[++i], options.Limits.Pruning))
      continue;
    else if (!arg.empty() && arg[0] != '-')
      files.push_back(arg);
    else
      return false;
  }
  if (files.empty()) return false;
  const bool oneFileOnly = !options.SolutionFile.empty() || !options.ImportOutput.empty();
  return !(oneFileOnly && files.size() != 1) && (options.ImportOutput.empty() || options.Import);
}
} // namespace

int main(int argc, char** argv) {
  // The solver's large arrays come from the system and go back to it when freed; left to
  // itself the allocator raises this threshold as they are freed and keeps their pages, and
  // the resident memory outgrows --max-memory.
  mallopt(M_MMAP_THRESHOLD, LargeArrayBytes);
  TCheckOptions options;
  std::vector<std::string> files;
  if (!ParseArguments(argc, argv, options, files)) {
    std::cerr << Usage;
    return 2;
  }
  bool allGood = true;
  for (const std::string& file : files)
    allGood = CheckLevelFile(file, options, std::cout, std::cerr) && allGood;
  return allGood ? 0 : 1;
}
