// The checker's report of one level file: the reader's errors with line and column, a solution
// printed and stored, and the verdicts that fail a level.
#include "tools/levelcheck/CheckLevel.h"
#include "leveldata/KeyFile.h"
#include "leveldata/Replay.h"
#include "tests/game/LevelFolder.h"
#include "tests/game/LevelPicture.h"
#include "tests/solver/CrowdedRoom.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {
const TSearchKind SearchKinds[] = {TSearchKind::PushOptimal, TSearchKind::AnySolution, TSearchKind::Both};

// Runs the whole check on a level text written to a file in a folder of its own, so tests that
// run side by side never read each other's level.
struct TCheckRun {
  bool Ok;
  std::string Out, Err;
};

TCheckRun RunCheck(const std::string& text, TCheckOptions options = {}) {
  const TLevelFolder folder;
  const std::string name = folder.Path + "levelcheck_case.txt";
  std::ofstream(name, std::ios::binary) << text;
  std::ostringstream out, err;
  const bool ok = CheckLevelFile(name, options, out, err);
  return {ok, out.str(), err.str()};
}

TEST(CheckLevelFile, ReaderErrorsCarryTheLineAndColumnOfTheGame) {
  std::string shortLine = LevelTextOf({"11111", "1*#@1", "11111"});
  shortLine.replace(7 * 21, 20, "0000000000"); // line 8 (1-based) holds only ten characters
  std::string nineteenLines;
  for (int y = 0; y < BoardSize - 1; ++y)
    nineteenLines += std::string(BoardSize, ' ') + "\r\n";
  const TCheckRun runs[] = {RunCheck(shortLine), RunCheck(nineteenLines)};
  EXPECT_FALSE(runs[0].Ok);
  EXPECT_NE(runs[0].Err.find("levelcheck_case.txt:8:11: error: Range check error"), std::string::npos)
      << runs[0].Err;
  EXPECT_FALSE(runs[1].Ok);
  EXPECT_NE(runs[1].Err.find("levelcheck_case.txt:20: error: List index out of bounds (19)"),
            std::string::npos)
      << runs[1].Err;
}

// The keys the report prints, played through the game's own rules, finish the level.
void ExpectPrintedKeysFinish(const std::vector<std::string>& rows, const std::string& out) {
  const std::size_t keys = out.find("keys: ");
  ASSERT_NE(keys, std::string::npos) << out;
  std::istringstream text(out.substr(keys + 6, out.find('\n', keys) - keys - 6));
  const TReplayResult replay = ReplayKeys(LevelOf(rows), ReadKeyText(text));
  EXPECT_TRUE(replay.Finished && replay.Failure.empty()) << replay.Failure;
}

TEST(CheckLevelFile, SolvedLevelPrintsLurdAndKeys) {
  const std::vector<std::string> rows{"11111", "1*001", "1#001", "1@001", "11111"};
  const TCheckRun run = RunCheck(LevelTextOf(rows));
  EXPECT_TRUE(run.Ok) << run.Err;
  EXPECT_NE(run.Out.find("solved: 1 pushes (push-optimal), 1 moves, 1 keys"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("lurd: D\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("keys: U\n"), std::string::npos) << run.Out;
  ExpectPrintedKeysFinish(rows, run.Out);
}

TEST(CheckLevelFile, SolutionThatCannotBeWrittenFailsTheLevel) {
  TCheckOptions options;
  const TLevelFolder folder;
  options.WriteSolutionTo = folder.Path + "no-such-folder";
  const TCheckRun run = RunCheck(LevelTextOf({"11111", "1*#@1", "11111"}), options);
  EXPECT_FALSE(run.Ok);
  EXPECT_NE(run.Err.find("no-such-folder/levelcheck_case.keys: error: cannot write the solution"),
            std::string::npos)
      << run.Err;
  EXPECT_NE(run.Out.find("solved: 1 pushes"), std::string::npos) << run.Out;
}

TEST(CheckLevelFile, CrowdedLevelIsSolvedButNotProvenOptimal) {
  TCheckOptions options;
  options.Limits.MaxMemoryBytes = CrowdedRoomMemory;
  const TCheckRun run = RunCheck(LevelTextOf(CrowdedRoom), options);
  EXPECT_TRUE(run.Ok) << run.Err;
  EXPECT_NE(run.Out.find(" pushes (not proven optimal), "), std::string::npos) << run.Out;
  ExpectPrintedKeysFinish(CrowdedRoom, run.Out);
}

TEST(CheckLevelFile, UnknownAndUnsolvableFail) {
  TCheckOptions noTime;
  noTime.Limits.MaxSeconds = 0;
  const TCheckRun unknown = RunCheck(LevelTextOf({"1111111", "1*0#0@1", "1000001", "1111111"}), noTime);
  EXPECT_FALSE(unknown.Ok);
  EXPECT_NE(unknown.Err.find("solvability unknown"), std::string::npos) << unknown.Err;
  const TCheckRun unsolvable = RunCheck(LevelTextOf({"11111", "1#001", "10*01", "100@1", "11111"}));
  EXPECT_FALSE(unsolvable.Ok);
  EXPECT_NE(unsolvable.Err.find("unsolvable"), std::string::npos) << unsolvable.Err;
  // Only a search shows this one unsolvable: whichever runs says so and prints no solution.
  for (TSearchKind search : SearchKinds) {
    TCheckOptions options;
    options.Limits.Search = search;
    const TCheckRun searched = RunCheck(LevelTextOf({"11111111", "1@@#*#01", "11111111"}), options);
    EXPECT_FALSE(searched.Ok);
    EXPECT_NE(searched.Err.find("error: unsolvable: every position"), std::string::npos) << searched.Err;
    EXPECT_EQ(searched.Out.find("solved:"), std::string::npos) << searched.Out;
  }
}

TEST(CheckLevelFile, FewerBoxesThanTargetsWarnAndSolveMoreCannotBeFinished) {
  const TCheckRun fewer = RunCheck(LevelTextOf({"11111111", "110@1111", "11$11111", "1*00#0@1", "11111111"}));
  EXPECT_TRUE(fewer.Ok) << fewer.Err;
  EXPECT_NE(fewer.Err.find("warning: 2 boxes but 3 targets: 1 target stays empty at the end; empty at the "
                           "start: (3, 1) (6, 3)"),
            std::string::npos)
      << fewer.Err;
  EXPECT_NE(fewer.Out.find("solved: 2 pushes (push-optimal)"), std::string::npos) << fewer.Out;
  const TCheckRun more = RunCheck(LevelTextOf({"111111", "1*##@1", "111111"}));
  EXPECT_FALSE(more.Ok);
  EXPECT_NE(more.Err.find("error: unsolvable: more boxes than targets"), std::string::npos) << more.Err;
}

// An imported level with nothing to push is refused as a collection skips it, and writes nothing;
// the game's own level file with every box home keeps its rule (the first step finishes it).
TEST(CheckLevelFile, ImportWithNoBoxOffATargetIsRefused) {
  TCheckOptions import;
  import.Import = true;
  const TLevelFolder folder;
  import.ImportOutput = folder.Path + "levelcheck_imported.txt";
  for (const auto& [text, error] :
       {std::pair{"#####\n#@ .#\n#####\n", "error: no box: nothing to push"},
        std::pair{"#####\n#@*.#\n#####\n", "error: every box is already on a target: nothing to push"}}) {
    const TCheckRun run = RunCheck(text, import);
    EXPECT_FALSE(run.Ok) << text;
    EXPECT_NE(run.Err.find(error), std::string::npos) << run.Err;
    EXPECT_FALSE(std::ifstream(import.ImportOutput).is_open()) << text;
  }
  const TCheckRun own = RunCheck(LevelTextOf({"111", "1*1", "101", "111"}));
  EXPECT_TRUE(own.Ok) << own.Err;
}
} // namespace
