// The checker's report of a whole collection: a line for each level as it is settled, its key
// file named by its number in the collection, and the tally at the end.
#include "tools/levelcheck/CheckCollection.h"

#include "game/InputFile.h"
#include "leveldata/CollectionCheck.h"
#include "leveldata/CollectionReader.h"
#include "tools/levelcheck/SolutionFile.h"

#include <cstdio>

namespace {
std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Named(const TCollectionLevel& entry) {
  return "level " + std::to_string(entry.Number) + (entry.Title.empty() ? "" : " \"" + entry.Title + "\"");
}

std::string Outcome(const TCheckedLevel& level) {
  const std::string seconds = Fixed(level.Seconds, 2) + " s";
  switch (level.Verdict) {
  case TCollectionVerdict::Solved:
    return "solved in " + seconds + ", " + std::to_string(level.Found.Solved.Pushes.size()) + " pushes (" +
           (level.Found.Solved.PushOptimal ? "push-optimal" : "not proven optimal") + ")";
  case TCollectionVerdict::Unsolvable:
    return "unsolvable in " + seconds + ": " + level.Reason;
  case TCollectionVerdict::Unknown:
    return "unknown after " + seconds + ": " + level.Reason;
  case TCollectionVerdict::NotTried:
    return "unknown (not tried: " + level.Reason + ")";
  case TCollectionVerdict::Skipped:
    break;
  }
  return "skipped: " + level.Reason;
}

// The key file of a collection's level: level<number>.keys, apart from the game's planszaN.keys,
// since the number is the level's place in the collection, not in a pack.
std::string KeyFileOf(const std::string& folder, const TCollectionLevel& entry) {
  return folder + "/level" + std::to_string(entry.Number) + ".keys";
}

// What an option for one level cannot do with a collection of many; empty when none is given.
std::string WhyNotForCollection(const TCheckOptions& options) {
  if (!options.ImportOutput.empty())
    return "--output writes one level file: write the collection's packs with --output-folder";
  if (!options.SolutionFile.empty()) return "--verify replays a key file on one level";
  if (!options.SolutionFolder.empty()) return "--solutions verifies level files, and its levels are solved";
  return "";
}

bool CheckCollectionFile(const std::string& fileName, std::istream& file, const TCheckOptions& options,
                         std::ostream& out, std::ostream& err) {
  const TCollectionCheckLimits limits{options.Limits, options.MaxTotalSeconds, options.Pack};
  bool allWritten = true;
  const TCollectionCheck check = CheckCollection(file, limits, [&](const TCheckedLevel& level) {
    out << fileName << ": " << Named(level.Entry) << ": " << Outcome(level);
    if (level.Verdict == TCollectionVerdict::Solved && !options.WriteSolutionTo.empty()) {
      const std::string keyFile = KeyFileOf(options.WriteSolutionTo, level.Entry);
      std::string error;
      if (WriteSolutionFile(keyFile, Named(level.Entry) + " of " + BaseName(fileName), level.Found.Solved,
                            level.Found.Drive, error)) {
        out << "; solution written to " << keyFile;
      } else {
        err << keyFile << ": error: cannot write the solution: " << error << std::endl;
        allWritten = false;
      }
    }
    // Each line as soon as its level is settled: a long run shows how far it has come.
    out << std::endl;
  });
  const TCollectionTally& tally = check.Tally;
  if (tally.Checked + tally.Skipped > 0)
    out << fileName << ": " << (options.Pack != 0 ? "pack " + std::to_string(options.Pack) + ": " : "")
        << TallyLine(tally) << "\n";
  const std::string shortfall = WhyCheckFellShort(check, options.Pack);
  if (!shortfall.empty()) err << fileName << ": error: " << shortfall << "\n";
  return shortfall.empty() && allWritten && tally.AllSolved();
}
} // namespace

bool CheckImportedFile(const std::string& fileName, const TCheckOptions& options, std::ostream& out,
                       std::ostream& err) {
  TInputFile file(fileName);
  // A file that cannot be read is reported as a level that cannot.
  if (!file.IsOpen() || (options.Pack == 0 && CountLevelBlocks(file, 2) < 2))
    return CheckLevelFile(fileName, options, out, err);
  const std::string refused = WhyNotForCollection(options);
  if (!refused.empty()) {
    err << fileName << ": error: a collection of more than one level: " << refused << "\n";
    return false;
  }
  file.clear();
  file.seekg(0);
  return CheckCollectionFile(fileName, file, options, out, err);
}
