// crandel3d-solverbench: measures the solver on collections in the common text format, a line a
// level and a summary a collection; each solution is driven and replayed through the game's rules,
// and each level's whole wall time is held against its time limit.
#include "leveldata/CollectionPacks.h"
#include "leveldata/SolveLimitOptions.h"
#include "leveldata/VerifiedSolution.h"
#include "solver/LargeAllocations.h"
#include "solver/PruningNames.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {
// Ends in an unfinished line on purpose: main prints TechniqueNames() straight after it, so the
// list of techniques is not repeated here.
const char* const Usage =
    "usage: crandel3d-solverbench [options] COLLECTION...\n"
    "  --max-seconds S    time limit a level (default 10)\n"
    "  --max-memory MB    memory limit a level (default 1024)\n"
    "  --max-expansions N expansion limit of each search a level (default none): the same limit on\n"
    "                     a loaded machine as on a quiet one, for comparing two builds side by side\n"
    "  --search KIND      optimal, any or both (default)\n"
    "  --order ORDER      the any-solution search alone: mixed (default), weighted,\n"
    "                     features or box-moves\n"
    "  --count-held       box moves: every box moved onto a target is progress, besides the targets\n"
    "                     filled in the packing order\n"
    "  --weight-factor N  box moves: positions by N times their weight plus their bound (default 0:\n"
    "                     by their weight alone)\n"
    "  --with NAME        switch a technique on (repeatable)\n"
    "  --without NAME     switch a technique off (repeatable): ";

// Of the box moves' ranking: the weights of long lines of moves, times a larger factor, would only
// pass the queue's largest priority and tie there.
constexpr long MostWeightFactor = 1000;

struct TBenchOptions {
  TSolveLimits Limits;
  // Both ends are included. The default Last lies far above 1000000, the highest number
  // ParseLevelNumber accepts.
  int First = 1, Last = 1 << 30; // levels by their numbers in each collection
  std::vector<std::string> Files;
};

// One collection's figures. Each measured level adds to Levels and to exactly one of Solved,
// Unsolvable, Unknown and Failed; Optimal counts a part of Solved.
struct TTally {
  int Levels = 0, Solved = 0, Optimal = 0, Unsolvable = 0, Unknown = 0, Failed = 0;
  // The solver's own times, of verified solutions only, in the order measured until PrintSummary
  // sorts them.
  std::vector<double> SolvedSeconds;
  double WorstWallSeconds = 0; // s: the longest a level took from the call to its answer let go
  int WorstWallLevel = 0;
};

// How far a wall time went past the time limit, in per cent of the limit (below 0 within it).
double OvershootPercent(double wallSeconds, double limitSeconds) {
  // With a limit of 10 s, a wall time of 10.5 s gives +5 and one of 8 s gives -20.
  return (wallSeconds - limitSeconds) / limitSeconds * 100;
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

bool ParseOrder(const std::string& text, TAnySearchOrder& order) {
  if (text == "mixed")
    order = TAnySearchOrder::Mixed;
  else if (text == "weighted")
    order = TAnySearchOrder::Weighted;
  else if (text == "features")
    order = TAnySearchOrder::Features;
  else if (text == "box-moves")
    order = TAnySearchOrder::BoxMoves;
  else
    return false;
  return true;
}

// Accepts a whole decimal number above zero; count keeps its value when the text is refused.
bool ParseCount(const char* text, std::size_t& count) {
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  // strtoull takes a minus sign and wraps the value round, so "-1" would become an enormous limit
  // without the test of the first character. The test of end refuses text without digits and text
  // with a tail, such as "12x".
  if (end == text || *end != 0 || text[0] == '-' || value == 0) return false;
  count = static_cast<std::size_t>(value);
  return true;
}

// A whole number from lowest to highest.
bool ParseNumber(const char* text, long lowest, long highest, int& number) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // A number too long for strtol comes back as the largest or smallest long, which falls outside
  // the bounds used here and is refused too. Those bounds also fit an int, so the cast below loses
  // nothing.
  if (end == text || *end != 0 || value < lowest || value > highest) return false;
  number = static_cast<int>(value);
  return true;
}

bool ParseLevelNumber(const char* text, int& number) { return ParseNumber(text, 1, 1000000, number); }

bool ParseArguments(int argc, char** argv, TBenchOptions& options) {
  // Set before the loop so that --max-seconds can replace it.
  options.Limits.MaxSeconds = 10;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    // In this chain ++i runs only once the name has matched and a value follows. When the value is
    // refused, arg still holds the option's name, so no later branch matches it and the test for a
    // leading '-' ends the parse: "--max-seconds abc" returns false and never takes "abc" for a
    // file.
    if (arg == "--max-seconds" && hasValue && ParseMaxSeconds(argv[++i], options.Limits.MaxSeconds)) continue;
    if (arg == "--max-memory" && hasValue && ParseMaxMegabytes(argv[++i], options.Limits.MaxMemoryBytes))
      continue;
    if (arg == "--max-expansions" && hasValue && ParseCount(argv[++i], options.Limits.MaxExpansions))
      continue;
    if (arg == "--search" && hasValue && ParseSearch(argv[++i], options.Limits.Search)) continue;
    if (arg == "--order" && hasValue && ParseOrder(argv[++i], options.Limits.AnyOrder)) continue;
    if (arg == "--count-held") {
      options.Limits.Ranking.CountsHeld = true;
      continue;
    }
    if (arg == "--weight-factor" && hasValue &&
        ParseNumber(argv[++i], 0, MostWeightFactor, options.Limits.Ranking.WeightFactor))
      continue;
    // Both switches change the same Pruning, in the order they stand on the command line.
    if (arg == "--without" && hasValue && SwitchOffTechnique(argv[++i], options.Limits.Pruning)) continue;
    if (arg == "--with" && hasValue && SwitchOnTechnique(argv[++i], options.Limits.Pruning)) continue;
    if (arg == "--first" && hasValue && ParseLevelNumber(argv[++i], options.First)) continue;
    if (arg == "--last" && hasValue && ParseLevelNumber(argv[++i], options.Last)) continue;
    // Reached by unknown options, by options without their value and by refused values. A
    // collection whose name begins with '-' has to be given with a path, as "./-name".
    if (arg.empty() || arg[0] == '-') return false;
    options.Files.push_back(arg);
  }
  return !options.Files.empty();
}

const char* StatusName(const TVerifiedSolution& found) {
  // A solution the solver reports but the replay does not confirm gets a name of its own, so it
  // cannot pass for a solved level.
  if (found.Solved.Status == TSolveStatus::Solved) return found.Verified() ? "solved" : "FAILED-REPLAY";
  return found.Solved.Status == TSolveStatus::Unsolvable ? "unsolvable" : "unknown";
}

// The wall time is the whole of the checker's work on a level: solving (the searches' memory let
// go included), driving and replaying.
void Measure(const TCollectionLevel& entry, const TLevel& level, const TBenchOptions& options,
             TTally& tally) {
  const auto started = std::chrono::steady_clock::now();
  const TVerifiedSolution found = FindVerifiedSolution(level, options.Limits);
  // Read before anything is counted or printed, so the output's own time stays out of the figure.
  const double wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const TSolveResult& result = found.Solved;
  ++tally.Levels;
  // Strictly greater, so the earliest level is kept when two tie.
  if (wallSeconds > tally.WorstWallSeconds) {
    tally.WorstWallSeconds = wallSeconds;
    tally.WorstWallLevel = entry.Number;
  }
  if (result.Status == TSolveStatus::Solved) {
    if (found.Verified()) {
      ++tally.Solved;
      tally.Optimal += result.PushOptimal;
      tally.SolvedSeconds.push_back(result.Seconds);
    } else {
      // An unconfirmed solution adds neither to Optimal nor to the times, so the median and the
      // slowest time rest on verified solutions alone.
      ++tally.Failed;
    }
  }
  tally.Unsolvable += result.Status == TSolveStatus::Unsolvable;
  tally.Unknown += result.Status == TSolveStatus::Unknown;
  // The two times are the solver's own and the wall time; the percentage is taken from the wall
  // time. The last column says what failed for a level with status Solved, and the solver's reason
  // for the others.
  std::printf("%4d %-13s %5zu %-8s %7.2f s %7.3f s %+6.1f %% %10zu  %s\n", entry.Number, StatusName(found),
              result.Pushes.size(), result.PushOptimal ? "optimal" : "-", result.Seconds, wallSeconds,
              OvershootPercent(wallSeconds, options.Limits.MaxSeconds), result.Positions,
              result.Status == TSolveStatus::Solved ? found.Failure.c_str() : result.Reason.c_str());
  // Shows each level as soon as it is done even through a pipe, and keeps the finished lines if
  // the run is stopped.
  std::fflush(stdout);
}

void PrintSummary(const std::string& file, TTally& tally, double limitSeconds) {
  std::sort(tally.SolvedSeconds.begin(), tally.SolvedSeconds.end());
  // For an even count this is the upper of the two middle values: of 1, 2, 3 and 9 s it takes
  // index 2, so 3 s.
  const double median = tally.SolvedSeconds.empty() ? 0 : tally.SolvedSeconds[tally.SolvedSeconds.size() / 2];
  const double slowest = tally.SolvedSeconds.empty() ? 0 : tally.SolvedSeconds.back();
  rusage usage{};
  // The peak is that of the whole process so far, so a later collection's figure is never below an
  // earlier one's. Linux gives ru_maxrss in kilobytes, hence the division by 1024 below.
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%s: %d levels, %d solved (%d push-optimal), %d unsolvable, %d unknown, %d failed replays; "
              "solved in median %.2f s, slowest %.2f s; longest wall time %.3f s (level %d) against the "
              "limit of %.3f s: %+.1f %%; peak memory %ld MB\n",
              file.c_str(), tally.Levels, tally.Solved, tally.Optimal, tally.Unsolvable, tally.Unknown,
              tally.Failed, median, slowest, tally.WorstWallSeconds, tally.WorstWallLevel, limitSeconds,
              OvershootPercent(tally.WorstWallSeconds, limitSeconds), usage.ru_maxrss / 1024);
}
} // namespace

int main(int argc, char** argv) {
  ReturnLargeArraysToTheSystem();
  TBenchOptions options;
  if (!ParseArguments(argc, argv, options)) {
    std::cerr << Usage << TechniqueNames() << "\n";
    return 2;
  }
  for (const std::string& file : options.Files) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      std::cerr << file << ": cannot be read\n";
      // Collections after an unreadable one are not measured; the results of those before it are
      // already printed.
      return 1;
    }
    TTally tally;
    SortIntoPacks(
        in,
        [&](const TCollectionLevel& entry, TPackPlace, const TLevel& level) {
          // Levels outside the range are still read and sorted, but neither solved nor counted.
          if (entry.Number >= options.First && entry.Number <= options.Last)
            Measure(entry, level, options, tally);
        },
        [](const TCollectionLevel&, const std::string&) {});
    // When no level was in range, the summary shows zeros and an overshoot of -100 %.
    PrintSummary(file, tally, options.Limits.MaxSeconds);
  }
  // Unsolved levels and failed replays do not change the exit status; a script has to read them
  // from the output.
  return 0;
}
