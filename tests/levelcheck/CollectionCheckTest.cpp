// The real crandel3d-levelcheck checking whole collections with --import: a line a level in the
// collection's numbers, the tally, the key files named by those numbers, the bound on the whole
// run, the packs and the exit status.
#include "game/InputFile.h"
#include "leveldata/CommonFormatImport.h"
#include "leveldata/KeyFile.h"
#include "leveldata/Replay.h"
#include "tests/game/LevelFolder.h"
#include "tests/levelcheck/RunChecker.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

namespace {
const std::string Corridor = "#####\n#@$.#\n#####\n";        // one push
const std::string LongCorridor = "######\n#@$ .#\n######\n"; // two pushes
const std::string Stuck = "########\n#..$@$ #\n########\n";  // the right box can only go right
const std::string PlayerOnGoal = "#####\n#+$.#\n#####\n";    // skipped: the game's start is floor
const std::string TooWide =
    std::string(21, '#') + "\n#@$." + std::string(16, ' ') + "#\n" + std::string(21, '#') + "\n";
constexpr const char* TinyTime = "0.2"; // s a level: the corridors take milliseconds, the hall far longer

// A hall of 72 boxes, each beside a target: no search settles it within TinyTime.
std::string Hall() {
  constexpr int Inside = 14; // cells across
  std::string text = std::string(Inside + 2, '#') + "\n#@" + std::string(Inside - 1, ' ') + "#\n";
  for (int row = 0; row < Inside - 2; ++row) {
    text += "# ";
    for (int column = 1; column < Inside - 1; ++column)
      text += (row + column) % 2 == 0 ? '.' : '$';
    text += " #\n";
  }
  return text + "#" + std::string(Inside, ' ') + "#\n" + std::string(Inside + 2, '#') + "\n";
}

std::string Titled(const std::string& level, const std::string& title) {
  return level + "Title: " + title + "\n\n";
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The output with the folders' paths left out, every time as "T s", and the solver's reasons
// for unsolvable and unknown as "...": what the report must say, without what varies.
std::string Normalised(std::string text, const std::vector<std::string>& folders) {
  for (const std::string& folder : folders)
    for (std::size_t at; (at = text.find(folder)) != std::string::npos;)
      text.erase(at, folder.size());
  text = std::regex_replace(text, std::regex(R"(\d+\.\d\d s)"), "T s");
  return std::regex_replace(text, std::regex(R"((unsolvable in T s|unknown after T s): [^\n]*)"), "$1: ...");
}

// The collection's level numbers on each line of the output that reports a level.
std::vector<int> ReportedLevels(const std::string& out) {
  std::vector<int> numbers;
  const std::regex levelLine(R"(^[^\n]*: level (\d+)[ :])");
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (std::regex_search(line, match, levelLine)) numbers.push_back(std::stoi(match[1]));
  }
  return numbers;
}

TLevel Imported(const std::string& text) {
  std::istringstream stream(text);
  return ImportCommonFormatText(stream).Level;
}

// Every kind of level, in the collection's order: each named by its number and title, the
// tally summing the skipped ones by reason, and only the solved ones' keys stored, by number.
TEST(CollectionCheck, ReportsEveryLevelInOrderAndStoresKeysByItsNumber) {
  TLevelFolder input, out;
  WriteFile(input.Path + "set.sok", Titled(Corridor, "First") + Titled(PlayerOnGoal, "On a goal") +
                                        Titled(Stuck, "Stuck") + Titled(Hall(), "Hall") +
                                        Titled(TooWide, "Wide") + Titled(LongCorridor, "Last"));
  const std::string folder = out.Path.substr(0, out.Path.size() - 1);
  const TRun run = RunChecker(
      {"--import", "--max-seconds", TinyTime, "--write-solutions", folder, input.Path + "set.sok"});
  EXPECT_EQ(run.Status, 1) << run.Err;
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(
      Normalised(run.Out, {input.Path, out.Path}),
      "set.sok: level 1 \"First\": solved in T s, 1 pushes (push-optimal); solution written to level1.keys\n"
      "set.sok: level 2 \"On a goal\": skipped: the player stands on a goal at line 2 column 2 of the level, "
      "which this game cannot express: its start cell is always floor\n"
      "set.sok: level 3 \"Stuck\": unsolvable in T s: ...\n"
      "set.sok: level 4 \"Hall\": unknown after T s: ...\n"
      "set.sok: level 5 \"Wide\": skipped: the level is 21 by 3 cells, larger than the board of 20\n"
      "set.sok: level 6 \"Last\": solved in T s, 2 pushes (push-optimal); solution written to level6.keys\n"
      "set.sok: 4 levels checked: 2 solved (2 push-optimal), 1 unsolvable, 1 unknown; 2 skipped (1 with the "
      "player on "
      "a goal, 1 larger than the 20 by 20 board); T s in all\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out.Path), {}), 2);
  for (const auto& [keyFile, level, named] :
       {std::tuple{"level1.keys", Corridor, "level 1 \"First\" of set.sok"},
        std::tuple{"level6.keys", LongCorridor, "level 6 \"Last\" of set.sok"}}) {
    SCOPED_TRACE(keyFile);
    const TReplayResult replay = ReplayKeys(Imported(level), ReadKeyFile(out.Path + keyFile));
    EXPECT_TRUE(replay.Finished && replay.Failure.empty()) << replay.Failure;
    std::ifstream keys(out.Path + keyFile);
    std::string firstLine;
    std::getline(keys, firstLine);
    EXPECT_NE(firstLine.find(named), std::string::npos) << firstLine;
  }
}

// Once the whole run's time is spent, no level is started: the rest are unknown, not tried.
TEST(CollectionCheck, TotalTimeLeavesTheLevelsAfterItUntried) {
  TLevelFolder input;
  WriteFile(input.Path + "set.sok", Titled(Hall(), "Hall") + Titled(Corridor, "Easy"));
  const TRun run = RunChecker(
      {"--import", "--max-seconds", TinyTime, "--max-total-seconds", "0.1", input.Path + "set.sok"});
  EXPECT_EQ(run.Status, 1) << run.Err;
  EXPECT_EQ(Normalised(run.Out, {input.Path}),
            "set.sok: level 1 \"Hall\": unknown after T s: ...\n"
            "set.sok: level 2 \"Easy\": unknown (not tried: total time spent)\n"
            "set.sok: 2 levels checked: 0 solved (0 push-optimal), 0 unsolvable, 2 unknown (1 not tried); 0 "
            "skipped; "
            "T s in all\n");
}

// Pack N checks levels 10N-9 to 10N of the playable ones, with the skipped levels after each of
// them (pack 1 also those before it): every level is reported in exactly one pack.
TEST(CollectionCheck, EachPackReportsItsOwnLevelsAndEveryLevelFallsInOne) {
  TLevelFolder input;
  std::string text = PlayerOnGoal;
  for (int i = 0; i < 10; ++i)
    text += "\n" + Corridor;
  text += "\n" + TooWide + "\n" + Corridor + "\n" + LongCorridor + "\n" + PlayerOnGoal;
  WriteFile(input.Path + "set.sok", text);
  const TRun first = RunChecker({"--import", "--pack", "1", input.Path + "set.sok"});
  const TRun second = RunChecker({"--import", "--pack", "2", input.Path + "set.sok"});
  EXPECT_EQ(first.Status, 0) << first.Err;
  EXPECT_EQ(second.Status, 0) << second.Err;
  EXPECT_EQ(ReportedLevels(first.Out), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(ReportedLevels(second.Out), (std::vector<int>{13, 14, 15}));
  EXPECT_NE(
      first.Out.find(": pack 1: 10 levels checked: 10 solved (10 push-optimal), 0 unsolvable, 0 unknown; 2 "
                     "skipped (1 with the player on a goal, 1 larger than the 20 by 20 board); "),
      std::string::npos)
      << first.Out;
  const TRun missing = RunChecker({"--import", "--pack", "3", input.Path + "set.sok"});
  EXPECT_EQ(missing.Status, 1);
  EXPECT_EQ(missing.Out, "");
  EXPECT_EQ(missing.Err,
            input.Path + "set.sok: error: there is no pack 3: 12 levels the game can play, in 2 packs\n");
}

struct TStatusCase {
  const char* Name;
  std::string Collection;
  int Status;
  std::string Err;    // standard error, the folder left out
  std::string OutHas; // a line standard output must hold
};

void PrintTo(const TStatusCase& c, std::ostream* out) { *out << c.Name; }

class CollectionStatus : public ::testing::TestWithParam<TStatusCase> {};

// 0 only when every level the game can play is solved; a file of one level is checked as before.
TEST_P(CollectionStatus, IsZeroOnlyWhenEveryPlayableLevelIsSolved) {
  TLevelFolder input;
  WriteFile(input.Path + "set.sok", GetParam().Collection);
  const TRun run = RunChecker({"--import", "--max-seconds", TinyTime, input.Path + "set.sok"});
  EXPECT_EQ(run.Status, GetParam().Status) << run.Out << run.Err;
  EXPECT_EQ(Normalised(run.Err, {input.Path}), GetParam().Err);
  EXPECT_NE(Normalised(run.Out, {input.Path}).find(GetParam().OutHas), std::string::npos) << run.Out;
}

INSTANTIATE_TEST_SUITE_P(
    Collections, CollectionStatus,
    ::testing::Values(
        TStatusCase{
            "SolvedAndSkipped", Corridor + "\n" + PlayerOnGoal + "\n" + LongCorridor, 0, "",
            "set.sok: 2 levels checked: 2 solved (2 push-optimal), 0 unsolvable, 0 unknown; 1 skipped"},
        TStatusCase{"OneUnsolvable", Corridor + "\n" + Stuck, 1, "", "set.sok: level 2: unsolvable in T s"},
        TStatusCase{"OneUnknown", Corridor + "\n" + Hall(), 1, "", "set.sok: level 2: unknown after T s"},
        TStatusCase{
            "NothingPlayable", PlayerOnGoal + "\n" + TooWide, 1,
            "set.sok: error: no level the game can play among its 2 levels\n",
            "set.sok: 0 levels checked: 0 solved (0 push-optimal), 0 unsolvable, 0 unknown; 2 skipped"},
        TStatusCase{"OneLevelIsReportedAsALevel", "Title: One\n#####\n#   #\n#@$.#\n#####\n", 0, "",
                    "set.sok: solved: 1 pushes (push-optimal), "}),
    [](const ::testing::TestParamInfo<TStatusCase>& info) { return std::string(info.param.Name); });
} // namespace
