// crandel3d-levelcheck: checks level files and proves them solvable.
#include "leveldata/CollectionPacks.h"
#include "leveldata/SolveLimitOptions.h"
#include "solver/LargeAllocations.h"
#include "tools/levelcheck/CheckLevel.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {
const char* const Usage =
    "usage: crandel3d-levelcheck [options] [--] FILE...\n"
    "       crandel3d-levelcheck --list COLLECTION\n"
    "       crandel3d-levelcheck --import [--pack N] --output-folder DIR [--] COLLECTION\n"
    "  --solutions DIR        verify each FILE by DIR/<name>.keys when it exists, else solve it\n"
    "  --verify KEYFILE       verify the one FILE by this key file\n"
    "  --solve                also solve files that have a stored solution\n"
    "  --write-solutions DIR  store each solution found as DIR/<name>.keys\n"
    "  --max-seconds S        give up solving after S seconds in all (default 60; 0 < S <= 604800,\n"
    "                         a week)\n"
    "  --max-memory MB        give up solving before using more than MB megabytes in all (default 1024;\n"
    "                         1 <= MB <= 1048576, 1 TiB)\n"
    "  --search KIND          optimal: only the push-optimal search; any: only the search for any\n"
    "                         solution; both (default): the two side by side, on two threads\n"
    "  --without PRUNING      measuring: solve without frozen-boxes, matching or corrals pruning\n"
    "  --import               FILE is in the common box-pushing text format\n"
    "  --output LEVELFILE     with --import and one FILE: write it as a level file of this game\n"
    "  --list COLLECTION      list the levels of a collection in the common format that the game\n"
    "                         can play, by pack and place, and count them\n"
    "  --output-folder DIR    with --import and one FILE, a collection: write pack N (default 1) as\n"
    "                         DIR/plansza1.txt ... and DIR/levels.txt, removing an older pack's\n"
    "                         planszaN.txt beyond it\n"
    "  --pack N               pack N holds levels 10N-9 to 10N of those the game can play\n"
    "Exit status 0 when every FILE is valid and solvable (a collection: listed, or its pack written),\n"
    "1 otherwise, 2 for a wrong command line. Files are written whole beside their names and\n"
    "renamed over them; a link, FIFO, folder, device or read-only file at a name is refused.\n";

bool ParseNumber(const char* text, double& value) {
  char* end = nullptr;
  value = std::strtod(text, &end);
  return end != text && *end == 0 && value > 0;
}

struct TCollectionRequest {
  std::string ListFile;     // the collection to list; empty for none
  int Pack = 0;             // the pack to import; 0 when not given
  std::string OutputFolder; // where the pack's level files go; empty for none
};

bool ParsePack(const char* text, int& pack) {
  double number = 0;
  const bool whole = ParseNumber(text, number) && number <= 1e6 && number == static_cast<int>(number);
  pack = whole ? static_cast<int>(number) : 0;
  return whole;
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

// --list stands alone; --pack and --output-folder import one collection.
bool ValidCollectionRequest(const TCollectionRequest& request, const TCheckOptions& options,
                            const std::vector<std::string>& files) {
  if (!request.ListFile.empty())
    return files.empty() && !options.Import && request.Pack == 0 && request.OutputFolder.empty();
  return options.Import && files.size() == 1 && !request.OutputFolder.empty() && options.ImportOutput.empty();
}

bool ParseArguments(int argc, char** argv, TCheckOptions& options, TCollectionRequest& request,
                    std::vector<std::string>& files) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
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
    else if (arg == "--max-seconds" && hasValue && ParseMaxSeconds(argv[++i], options.Limits.MaxSeconds))
      continue;
    else if (arg == "--max-memory" && hasValue && ParseMaxMegabytes(argv[++i], options.Limits.MaxMemoryBytes))
      continue;
    else if (arg == "--search" && hasValue && ParseSearch(argv[++i], options.Limits.Search))
      continue;
    else if (arg == "--without" && hasValue && ParsePruning(argv[++i], options.Limits.Pruning))
      continue;
    else if (arg == "--list" && hasValue)
      request.ListFile = argv[++i];
    else if (arg == "--pack" && hasValue && ParsePack(argv[++i], request.Pack))
      continue;
    else if (arg == "--output-folder" && hasValue)
      request.OutputFolder = argv[++i];
    else if (arg == "--") {
      files.insert(files.end(), argv + i + 1, argv + argc);
      break;
    } else if (!arg.empty() && arg[0] != '-')
      files.push_back(arg);
    else
      return false;
  }
  if (!request.ListFile.empty() || request.Pack != 0 || !request.OutputFolder.empty())
    return ValidCollectionRequest(request, options, files);
  if (files.empty()) return false;
  const bool oneFileOnly = !options.SolutionFile.empty() || !options.ImportOutput.empty();
  return !(oneFileOnly && files.size() != 1) && (options.ImportOutput.empty() || options.Import);
}
} // namespace

int main(int argc, char** argv) {
  ReturnLargeArraysToTheSystem();
  // A file larger than the user's file-size limit is then a failed write, reported with the old
  // file left in place, not the end of the program with a half-written file beside it.
  std::signal(SIGXFSZ, SIG_IGN);
  TCheckOptions options;
  TCollectionRequest request;
  std::vector<std::string> files;
  if (!ParseArguments(argc, argv, options, request, files)) {
    std::cerr << Usage;
    return 2;
  }
  if (!request.ListFile.empty()) return ListCollection(request.ListFile, std::cout, std::cerr) ? 0 : 1;
  if (!request.OutputFolder.empty())
    return ImportPack(files.front(), std::max(request.Pack, 1), request.OutputFolder, std::cout, std::cerr)
               ? 0
               : 1;
  bool allGood = true;
  for (const std::string& file : files)
    allGood = CheckLevelFile(file, options, std::cout, std::cerr) && allGood;
  return allGood ? 0 : 1;
}
