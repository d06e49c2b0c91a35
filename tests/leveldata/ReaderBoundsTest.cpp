// The caps of each text reader of outside input: key files, the import's lines and bytes, and
// level blocks taller than the board.
#include "leveldata/CollectionPacks.h"
#include "leveldata/CollectionReader.h"
#include "leveldata/CommonFormatImport.h"
#include "leveldata/KeyFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {
// The documented caps, given here as numbers so that a cap raised in the code is seen.
constexpr std::size_t DocumentedKeyFileBytes = 1 << 20; // bytes
constexpr std::size_t DocumentedLineBytes = 1024;       // characters
constexpr std::size_t DocumentedImportBytes = 32 << 20; // bytes

// "#####", "#@$.#", then "#   #" lines and a closing "#####": a closed level of the given height
// with one box to push onto its target, which the game can play.
std::string ClosedLevel(int height) {
  std::string text = "#####\n#@$.#\n";
  // Two lines stand above and one below, so this adds height - 3 rows: none for height 3, 17 for
  // height 20. A height under 3 would still give three lines.
  for (int row = 2; row < height - 1; ++row)
    text += "#   #\n";
  return text + "#####\n";
}

TImportResult Import(const std::string& text) {
  std::istringstream stream(text);
  return ImportCommonFormatText(stream);
}

// An empty string stands for a successful import, which lets the case tables state success and
// failure in one field.
std::string FirstError(const TImportResult& imported) {
  return imported.Errors.empty() ? "" : imported.Errors.front();
}

TEST(KeyFileCap, OneMebibyteIsReadAndTheNextByteIsRefusedWhereItLies) {
  // The three bytes of "LU\n" and the spaces add up to exactly 1 MiB; the spaces are skipped as
  // whitespace, leaving two keys.
  const std::string atCap = "LU\n" + std::string(DocumentedKeyFileBytes - 3, ' ');
  std::istringstream full(atCap);
  EXPECT_EQ(ReadKeyText(full), (std::vector<TArrowKey>{TArrowKey::Left, TArrowKey::Up}));

  // R is a valid key letter, so only the size can be the reason for refusing it.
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
  // The "\r\n" case shows that the carriage return is not counted. The cap also holds for a last
  // line without a line break and for a line within the level, where the length is reported rather
  // than the level's width.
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
  // With its line break a filler line is 1024 bytes, and its 1023 characters stay below the line
  // cap, so only the total can be exceeded.
  const std::string filler = std::string(DocumentedLineBytes - 1, 'x') + "\n";
  std::string text;
  while (text.size() + filler.size() + level.size() <= DocumentedImportBytes)
    text += filler;
  // The level takes 18 bytes and the loop leaves 1024 free, so 1005 y's and a line break fill the
  // gap exactly. The subtraction is unsigned and must not go below zero, which a level of another
  // size could cause.
  text += std::string(DocumentedImportBytes - text.size() - level.size() - 1, 'y') + "\n" + level;
  ASSERT_EQ(text.size(), DocumentedImportBytes);
  EXPECT_EQ(FirstError(Import(text)), "");
  // The extra byte lengthens the first line to 1024 characters, still allowed, so the error comes
  // from the total alone.
  EXPECT_EQ(FirstError(Import("z" + text)), "more than 32 MiB before the end of the first level");
  // With the level in front, reading ends long before the cap, although the whole text is about
  // twice as large.
  EXPECT_EQ(FirstError(Import(level + text + text)), "") << "the cap counts only what is read";
}

TEST(ImportCaps, ALevelBlockIsMeasuredWholeHoweverTall) {
  struct TCase {
    int Height;
    std::string Error;
  };
  // 20 rows just fit and 21 do not. The last case shows that the reported height is the real one
  // and does not stop at some limit on stored rows.
  const TCase cases[] = {
      {BoardSize, ""},
      {BoardSize + 1, "the level is 5 by 21 cells, larger than the board of 20"},
      {100000, "the level is 5 by 100000 cells, larger than the board of 20"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(FirstError(Import(ClosedLevel(c.Height))), c.Error) << c.Height;
}

TEST(CollectionCaps, ABlockTallerThanTheBoardIsCountedAndSkippedWithoutKeepingItsText) {
  // Blank lines separate the blocks. The oversized one comes first, so the two after it show that
  // the reader finds its place again.
  const std::string collection = ClosedLevel(100000) + "\n" + ClosedLevel(BoardSize) + "\n" + ClosedLevel(3);
  std::istringstream text(collection);
  std::vector<TCollectionLevel> levels;
  ReadCollection(text, [&](const TCollectionLevel& level) { levels.push_back(level); });
  // The indexing below needs all three entries.
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(levels[0].Height, 100000);
  EXPECT_EQ(levels[0].Width, 5);
  // Height counts every row, while the text keeps only the first MaxKeptLevelRows, so a huge block
  // does not cost memory in proportion to its size.
  EXPECT_EQ(std::count(levels[0].Text.begin(), levels[0].Text.end(), '\n'), MaxKeptLevelRows);
  EXPECT_EQ(levels[1].Height, BoardSize);

  // ReadCollection has used up the first stream, so the second pass needs its own.
  std::istringstream again(collection);
  std::vector<std::string> reasons;
  std::vector<int> playable;
  const TCollectionCount count = SortIntoPacks(
      again,
      [&](const TCollectionLevel& entry, TPackPlace, const TLevel&) { playable.push_back(entry.Number); },
      [&](const TCollectionLevel&, const std::string& reason) { reasons.push_back(reason); });
  EXPECT_EQ(reasons, std::vector<std::string>{"the level is 5 by 100000 cells, larger than the board of 20"});
  // A skipped block keeps its number, so the playable levels are 2 and 3 rather than 1 and 2.
  EXPECT_EQ(playable, (std::vector<int>{2, 3})) << "a block as tall as the board plays";
  // An unplayable block is reported through the callback and does not make the whole collection
  // fail.
  EXPECT_EQ(count.Error, "");
}
} // namespace
