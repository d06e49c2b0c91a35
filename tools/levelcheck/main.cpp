// crandel3d-levelcheck: checks level files and collections and proves their levels solvable.
#include "leveldata/CollectionPacks.h"
#include "solver/LargeAllocations.h"
#include "tools/levelcheck/CheckCollection.h"
#include "tools/levelcheck/CheckLevel.h"
#include "tools/levelcheck/CommandLine.h"

#include <csignal>
#include <iostream>

namespace {
// The checks the command line asks for; the exit status.
int Run(const TCommandLine& line) {
  const TCheckOptions& options = line.Options;
  if (!line.ListFile.empty()) return ListCollection(line.ListFile, std::cout, std::cerr) ? 0 : 1;
  if (line.PackUnreachable) {
    for (const std::string& file : line.Files)
      std::cerr << file << ": error: there is no pack " << line.PackText
                << ": no collection of at most 32 MiB has so many levels\n";
    return 1;
  }
  if (!line.OutputFolder.empty())
    return ImportPack(line.Files.front(), options.Pack != 0 ? options.Pack : 1, line.OutputFolder, std::cout,
                      std::cerr)
               ? 0
               : 1;
  bool allGood = true;
  for (const std::string& file : line.Files)
    allGood =
        (options.Import ? CheckImportedFile : CheckLevelFile)(file, options, std::cout, std::cerr) && allGood;
  return allGood ? 0 : 1;
}
} // namespace

int main(int argc, char** argv) {
  ReturnLargeArraysToTheSystem();
  // A file larger than the user's file-size limit is then a failed write, reported with the old
  // file left in place, not the end of the program with a half-written file beside it.
  std::signal(SIGXFSZ, SIG_IGN);
  TCommandLine line;
  try {
    line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const TUsageError& error) {
    std::cerr << "crandel3d-levelcheck: error: " << error.what() << " (see --help)\n";
    return 2;
  }
  if (line.Help) {
    std::cout << Usage;
    return 0;
  }
  return Run(line);
}
