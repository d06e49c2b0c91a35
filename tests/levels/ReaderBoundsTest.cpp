// Outside files that the checker and the replay read: anything but a regular file is refused at
// once in one line naming it, and each text reader keeps to its caps (key files, the import's
// lines and bytes, level blocks taller than the board).
#include "CheckLevel.h"
#include "CollectionPacks.h"
#include "CollectionReader.h"
#include "CommonFormatImport.h"
#include "KeyFile.h"
#include "LevelFolder.h"
#include "ReplayPlan.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr unsigned DeadlineSeconds = 10; // a blocking open would otherwise hang the whole run
// The documented caps, given here as numbers so that a cap raised in the code is seen.
constexpr std::size_t DocumentedKeyFileBytes = 1 << 20; // bytes
constexpr std::size_t DocumentedLineBytes = 1024;       // characters
constexpr std::size_t DocumentedImportBytes = 32 << 20; // bytes

// Ends the test program (with SIGALRM's default action) if the scope is not left in time.
class TDeadline {
public:
  TDeadline() { alarm(DeadlineSeconds); }
  ~TDeadline() { alarm(0); }
};

// "####", "#@.#", then "#  #" lines and a closing "####": a closed level of the given height,
// one target and no box, which the game can play.
std::string ClosedLevel(int height) {
  std::string text = "####\n#@.#\n";
  for (int row = 2; row < height - 1; ++row)
    text += "#  #\n";
  return text + "####\n";
}

TImportResult Import(const std::string& text) {
  std::istringstream stream(text);
  return ImportCommonFormatText(stream);
}

std::string FirstError(const TImportResult& imported) {
  return imported.Errors.empty() ? "" : imported.Errors.front();
}

TEST(NotARegularFile, IsRefusedAtOnceInOneLineByEveryReader) {
  TLevelFolder folder;
  const std::string fifo = folder.Path + "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string level = std::string(CRANDEL3D_LEVEL_DIR) + "/plansza1.txt"; // no warning to print
  std::ofstream(folder.Path + "keys", std::ios::binary) << "U\n";

  // Each reader given the FIFO in one of its places; true when it accepted the input.
  struct TCase {
    const char* What;
    std::function<bool(std::ostream& out, std::ostream& err)> Run;
  };
  const auto planReplay = [](const std::string& levelFile, const std::string& keyFile, std::ostream& err) {
    TReplayPlan plan;
    std::string error;
    const bool ok = PlanReplay(levelFile, keyFile, 1, plan, error);
    err << error << "\n";
    return ok;
  };
  TCheckOptions import, verify;
  import.Import = true;
  verify.SolutionFile = fifo;
  const TCase cases[] = {
      {"level file", [&](auto& out, auto& err) { return CheckLevelFile(fifo, {}, out, err); }},
      {"--import", [&](auto& out, auto& err) { return CheckLevelFile(fifo, import, out, err); }},
      {"--list", [&](auto& out, auto& err) { return ListCollection(fifo, out, err); }},
      {"--import --pack", [&](auto& out, auto& err) { return ImportPack(fifo, 1, folder.Path, out, err); }},
      {"--verify", [&](auto& out, auto& err) { return CheckLevelFile(level, verify, out, err); }},
      {"replay level", [&](auto&, auto& err) { return planReplay(fifo, folder.Path + "keys", err); }},
      {"replay keys", [&](auto&, auto& err) { return planReplay(level, fifo, err); }},
  };
  for (const TCase& c : cases) {
    std::ostringstream out, err;
    bool accepted;
    {
      TDeadline deadline;
      accepted = c.Run(out, err);
    }
    EXPECT_FALSE(accepted) << c.What;
    const bool isReplay = std::string(c.What).rfind("replay", 0) == 0;
    EXPECT_EQ(err.str(), fifo + (isReplay ? ": " : ": error: ") + "not a regular file\n") << c.What;
  }
}

TEST(KeyFileCap, OneMebibyteIsReadAndTheNextByteIsRefusedWhereItLies) {
  const std::string atCap = "LU\n" + std::string(DocumentedKeyFileBytes - 3, ' ');
  std::istringstream full(atCap);
  EXPECT_EQ(ReadKeyText(full), (std::vector<TArrowKey>{TArrowKey::Left, TArrowKey::Up}));

  std::istringstream over(atCap + "R");
  try {
    ReadKeyText(over);
    ADD_FAILURE() << "a key text over the cap was read";
  } catch (const TKeyFileError& error) {
    EXPECT_STREQ(error.what(), "the key file is larger than 1 MiB");
    EXPECT_EQ(error.Line, 2);
    EXPECT_EQ(error.Column, static_cast<int>(DocumentedKeyFileBytes - 3 + 1));
  }
}

TEST(ImportCaps, LinesOfAtMost1024CharactersAreRead) {
  const std::string level = ClosedLevel(3);
  const std::string atCap(DocumentedLineBytes, 'x');
  struct TCase {
    std::string Text;
    std::string Error; // the first error; empty when the level is imported
  };
  const TCase cases[] = {
      {atCap + "\n" + level, ""},
      {atCap + "\r\n" + level, ""},
      {atCap + "x\n" + level, "line 1 is longer than 1024 characters"},
      {"title\n" + atCap + "xx", "line 2 is longer than 1024 characters"},
      {"####\n#@.#\n" + std::string(DocumentedLineBytes + 1, '#') + "\n",
       "line 3 is longer than 1024 characters"},
      // What follows the first level is never read.
      {level + "\n" + atCap + "x\n", ""},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(FirstError(Import(c.Text)), c.Error) << c.Text.substr(0, 40);
}

TEST(ImportCaps, ThirtyTwoMebibytesAreReadUpToTheEndOfTheFirstLevel) {
  const std::string level = ClosedLevel(3);
  const std::string filler = std::string(DocumentedLineBytes - 1, 'x') + "\n";
  std::string text;
  while (text.size() + filler.size() + level.size() <= DocumentedImportBytes)
    text += filler;
  text += std::string(DocumentedImportBytes - text.size() - level.size() - 1, 'y') + "\n" + level;
  ASSERT_EQ(text.size(), DocumentedImportBytes);
  EXPECT_EQ(FirstError(Import(text)), "");
  EXPECT_EQ(FirstError(Import("z" + text)), "more than 32 MiB before the end of the first level");
  EXPECT_EQ(FirstError(Import(level + text + text)), "") << "the cap counts only what is read";
}

TEST(ImportCaps, ALevelBlockIsMeasuredWholeHoweverTall) {
  struct TCase {
    int Height;
    std::string Error;
  };
  const TCase cases[] = {
      {BoardSize, ""},
      {BoardSize + 1, "the level is 4 by 21 cells, larger than the board of 20"},
      {100000, "the level is 4 by 100000 cells, larger than the board of 20"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(FirstError(Import(ClosedLevel(c.Height))), c.Error) << c.Height;
}

TEST(CollectionCaps, ABlockTallerThanTheBoardIsCountedAndSkippedWithoutKeepingItsText) {
  const std::string collection = ClosedLevel(100000) + "\n" + ClosedLevel(BoardSize) + "\n" + ClosedLevel(3);
  std::istringstream text(collection);
  std::vector<TCollectionLevel> levels;
  ReadCollection(text, [&](const TCollectionLevel& level) { levels.push_back(level); });
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(levels[0].Height, 100000);
  EXPECT_EQ(levels[0].Width, 4);
  EXPECT_EQ(std::count(levels[0].Text.begin(), levels[0].Text.end(), '\n'), MaxKeptLevelRows);
  EXPECT_EQ(levels[1].Height, BoardSize);

  std::istringstream again(collection);
  std::vector<std::string> reasons;
  std::vector<int> playable;
  const TCollectionCount count = SortIntoPacks(
      again,
      [&](const TCollectionLevel& entry, TPackPlace, const TLevel&) { playable.push_back(entry.Number); },
      [&](const TCollectionLevel&, const std::string& reason) { reasons.push_back(reason); });
  EXPECT_EQ(reasons, std::vector<std::string>{"the level is 4 by 100000 cells, larger than the board of 20"});
  EXPECT_EQ(playable, (std::vector<int>{2, 3})) << "a block as tall as the board plays";
  EXPECT_EQ(count.Error, "");
}
} // namespace
