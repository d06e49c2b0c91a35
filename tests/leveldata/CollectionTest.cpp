// Collections in the common box-pushing format: splitting them into levels with titles, the
// bounds on what is read, which levels the game can play, and the packs of ten written out.
#include "leveldata/CollectionPacks.h"
#include "leveldata/CollectionReader.h"
#include "leveldata/CommonFormatImport.h"
#include "tests/game/LevelFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {
// Takes collection texts through the steps of an import: splitting into numbered levels with
// titles, deciding which the game can play, placing those in packs of ten, and writing or listing
// the packs. Split and Titles collect what the reader hands to its callback, while the fixture
// near the end works on real files in two temporary folders. Corridor and the constants beside it
// supply small levels whose fate is known. Split returns the levels read even when there is an
// error, so tests that care must ask for the message.
std::vector<TCollectionLevel> Split(const std::string& text, std::string* error = nullptr) {
  std::istringstream stream(text);
  std::vector<TCollectionLevel> levels;
  const std::string message =
      ReadCollection(stream, [&](const TCollectionLevel& level) { levels.push_back(level); });
  if (error) *error = message;
  return levels;
}

std::vector<std::string> Titles(const std::string& text) {
  std::vector<std::string> titles;
  for (const TCollectionLevel& level : Split(text))
    titles.push_back(level.Title);
  return titles;
}

// A corridor the player must push its box along `length` cells to the right: each length asks
// for another number of pushes, so a solution of one finishes no other.
std::string Corridor(int length) {
  // The length must be at least 1. Length 1 gives "@$." and a level 5 cells wide; length 18 gives
  // 20 cells inside and 22 with the walls, too wide for the board.
  const std::string inside = "@$" + std::string(length - 1, ' ') + ".";
  const std::string wall(inside.size() + 2, '#');
  return wall + "\n#" + inside + "#\n" + wall + "\n";
}

// The plus sign is a player standing on a goal.
const std::string PlayerOnGoal = "#####\n#+$ #\n#####\n";
const std::string MoreBoxes = "######\n#@$$.#\n######\n";

TEST(CollectionReader, SplitsLevelBlocksWhateverTheLineEnds) {
  // Starts with a text so that the check below proves a successful read gives an empty message.
  std::string error = "untouched";
  const std::vector<TCollectionLevel> levels = Split(
      "; a header\r\n\r\n####\r\n#@.#\r\n####\r\n\r\n####\r#@$#\r####\r\rtext\n####\n#$.#\n####", &error);
  EXPECT_EQ(error, "");
  ASSERT_EQ(levels.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(levels[i].Number, i + 1);
  // Whichever line end came in, the kept text uses a plain newline, also after a last line that
  // had none.
  EXPECT_EQ(levels[0].Text, "####\n#@.#\n####\n");
  EXPECT_EQ(levels[1].Text, "####\n#@$#\n####\n");
  EXPECT_EQ(levels[2].Text, "####\n#$.#\n####\n"); // the last line has no line end
  EXPECT_TRUE(Split("\n\n").empty());
}

struct TTitleCase {
  const char* Name;
  std::string Collection;
  // One entry for each level, in order; an empty string where the level has no title.
  std::vector<std::string> Titles;
};

void PrintTo(const TTitleCase& c, std::ostream* out) { *out << c.Name; }

class CollectionTitles : public ::testing::TestWithParam<TTitleCase> {};

TEST_P(CollectionTitles, AreFoundAroundTheirLevels) {
  EXPECT_EQ(Titles(GetParam().Collection), GetParam().Titles);
}

const std::string Level = "#####\n#@$.#\n#####\n";
// This makes 82 bytes: the two-byte character takes bytes 80 and 81, so the cut moves back and
// leaves the 79 letters.
const std::string LongTitle = std::string(79, 'a') + "\xc5\x82" + "b"; // U+0142 across byte 80

// Comments may name the level below them or the one above, and both habits are covered. Of several
// comment lines the first gives the title, "2" and not "more". The word before the colon may be in
// lower case, and the spaces around a title go. A title line before the first level names that
// level alone, so the second one stays without.
INSTANTIATE_TEST_SUITE_P(
    Collections, CollectionTitles,
    ::testing::Values(
        TTitleCase{"TitleLinesAfterTheLevels",
                   "Set: Ten\nAuthor: A\n\n" + Level + "Author: B\ntitle:  One \n\n" + Level + "Title: Two\n",
                   {"One", "Two"}},
        TTitleCase{"TextBeforeEachLevel", "; First\n\n" + Level + "\n;Second\n" + Level, {"First", "Second"}},
        TTitleCase{"CommentsAfterEachLevel", Level + "; 1\n\n" + Level + "\n; 2\n; more\n", {"1", "2"}},
        TTitleCase{"TitleLineBeatsTheTextBefore", "Before\n" + Level + "Title: After\n", {"After"}},
        TTitleCase{"TitleLineBeforeTheFirstLevel", "Title: Set\n" + Level + "\n" + Level, {"Set", ""}},
        TTitleCase{"NoTextAtAll", Level + "\n" + Level, {"", ""}},
        TTitleCase{"ControlCharactersAndTabsBecomeSpaces",
                   "Title: a\tb\x01"
                   "c\x7f\n" +
                       Level,
                   {"a b c"}},
        TTitleCase{"LongTitleCutBeforeASplitCharacter",
                   Level + "Title: " + LongTitle + "\n",
                   {std::string(79, 'a')}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CollectionReader, CutsLongLinesAndRefusesTooLargeCollections) {
  const std::vector<TCollectionLevel> wide = Split("#@" + std::string(5000, '#') + "\n");
  ASSERT_EQ(wide.size(), 1u);
  // The extra byte is the line end, which the cap does not include.
  EXPECT_EQ(wide[0].Text.size(), MaxLineBytes + 1);
  // Tabs expand to eight times as many spaces, but the kept line stays within the cap.
  const std::vector<TCollectionLevel> tabbed = Split("#@" + std::string(MaxLineBytes, '\t') + "\n");
  ASSERT_EQ(tabbed.size(), 1u);
  EXPECT_EQ(tabbed[0].Width, static_cast<int>(MaxLineBytes));
  EXPECT_EQ(tabbed[0].Text.size(), MaxLineBytes + 1);
  // Tabs enough to take the cells past the cap: the kept line is spaces alone, and the block is
  // still one level, as wide as the cap and so far too wide for the board.
  const std::vector<TCollectionLevel> late =
      Split(std::string(MaxLineBytes / TabColumns + 2, '\t') + "#@$.#\n");
  // With tabs of eight columns and a cap of 1024 bytes this is 130 tabs, or 1040 cells, so the cut
  // comes before the drawing is reached.
  ASSERT_EQ(late.size(), 1u);
  EXPECT_EQ(late[0].Width, static_cast<int>(MaxLineBytes));
  EXPECT_EQ(late[0].Text, std::string(MaxLineBytes, ' ') + "\n");

  // Filler lines of 1023 characters and a line end, then a level at the very end.
  const std::string filler = std::string(MaxLineBytes - 1, 'x') + "\n";
  std::string collection;
  // Adds whole lines while they fit along with the level; the shorter run of y then fills the gap,
  // so the size is exactly the cap.
  while (collection.size() + filler.size() + Level.size() <= MaxCollectionBytes)
    collection += filler;
  collection += std::string(MaxCollectionBytes - collection.size() - Level.size(), 'y') + Level;
  ASSERT_EQ(collection.size(), MaxCollectionBytes);
  std::string error;
  // Finding the level shows that a collection of just this size is read to its end.
  EXPECT_EQ(Split(collection, &error).size(), 1u);
  EXPECT_EQ(error, "");
  // One byte more is refused, even though it is a mere line end.
  Split(collection + "\n", &error);
  EXPECT_EQ(error, "the collection is larger than 32 MiB");
}

struct TPlayableCase {
  // Also the name of the test in the output, so it must be unique in the table and hold only
  // letters, digits or underscores.
  const char* Name;
  std::string Text;
  const char* Reason; // a part of the reason; empty when the game can play the level
};

void PrintTo(const TPlayableCase& c, std::ostream* out) { *out << c.Name; }

class LevelPlayable : public ::testing::TestWithParam<TPlayableCase> {};

TEST_P(LevelPlayable, AsTheImporterAndTheStaticChecksDecide) {
  TLevel level;
  const std::string reason = WhyUnplayable(GetParam().Text, level);
  // An empty reason marks a playable level. It needs a branch of its own because an empty string
  // is found in any text, so the search below would pass whatever the answer was.
  if (*GetParam().Reason == 0) {
    EXPECT_EQ(reason, "");
    EXPECT_EQ(level.Starts.size(), 1u);
  } else {
    EXPECT_NE(reason.find(GetParam().Reason), std::string::npos) << reason;
  }
}

// The open level is exactly 20 cells wide, so its size is allowed and the missing wall is what
// remains to refuse it. Having fewer boxes than targets is no obstacle, while the reverse is.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelPlayable,
    ::testing::Values(TPlayableCase{"Corridor", Corridor(1), ""},
                      TPlayableCase{"FewerBoxesThanTargets", "######\n#@$..#\n######\n", ""},
                      TPlayableCase{"NoBoxes", "####\n#@.#\n####\n", "no box: nothing to push"},
                      TPlayableCase{"MoreBoxesThanTargets", MoreBoxes, "2 boxes but only 1 target"},
                      TPlayableCase{"PlayerOnGoal", PlayerOnGoal, "the player stands on a goal"},
                      TPlayableCase{"WiderThanTheBoard", Corridor(18), "larger than the board"},
                      TPlayableCase{"NoPlayer", "####\n#$.#\n####\n", "no player"},
                      TPlayableCase{"OpenAtTheBoardsEdge",
                                    "@$" + std::string(16, ' ') + ".#\n####################\n",
                                    "open border"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A collection of one level, and either why it is skipped or the same level written without tabs.
struct TOneLevelCollection {
  const char* Name;
  std::string Collection;
  // Compared in full, unlike the reasons in the table above, where a part is enough.
  std::string Skipped;   // the reason it is skipped; empty when it is played
  std::string SpacedOut; // the level as it reads with each tab expanded, when it is played
};

void PrintTo(const TOneLevelCollection& c, std::ostream* out) { *out << c.Name; }

class OneLevelCollection : public ::testing::TestWithParam<TOneLevelCollection> {};

// The collection's reading and the single-level import read a level alike.
TEST_P(OneLevelCollection, IsPlayedAsWrittenOrSkippedWithItsReason) {
  const TOneLevelCollection& c = GetParam();
  // The title line goes in front of the level, and the later check of the kept text shows that it
  // does not become part of it.
  std::istringstream collection("Title: The one\n" + c.Collection);
  std::vector<TLevel> played;
  std::vector<std::string> reasons;
  std::string kept;
  // One callback receives the playable levels and the other the skipped ones with their reasons,
  // so together they show where the single level went.
  const TCollectionCount count = SortIntoPacks(
      collection,
      [&](const TCollectionLevel& entry, TPackPlace, const TLevel& level) {
        played.push_back(level);
        kept = entry.Text;
      },
      [&](const TCollectionLevel&, const std::string& reason) { reasons.push_back(reason); });
  EXPECT_EQ(count.Levels, 1);
  if (!c.Skipped.empty()) {
    EXPECT_EQ(count.Playable, 0);
    EXPECT_EQ(reasons, std::vector<std::string>{c.Skipped});
    // A skipped level has no board to compare.
    return;
  }
  ASSERT_EQ(played.size(), 1u);
  EXPECT_TRUE(reasons.empty());
  // The same level goes through the single-level import twice, with its tabs and with spaces, and
  // both boards must equal the one from the collection.
  std::istringstream spaced(c.SpacedOut), imported(c.Collection);
  const TImportResult expected = ImportCommonFormatText(spaced);
  ASSERT_TRUE(expected.Errors.empty());
  EXPECT_EQ(kept, c.SpacedOut);
  EXPECT_EQ(played.front().Board, expected.Level.Board);
  EXPECT_EQ(ImportCommonFormatText(imported).Level.Board, expected.Level.Board);
}

// A tab runs to the next multiple of eight columns. After "#@$" it starts at column 3 and becomes
// five spaces; at column 0 it becomes eight. A box already home does not rule a level out as long
// as another is still off its target.
INSTANTIATE_TEST_SUITE_P(
    Levels, OneLevelCollection,
    ::testing::Values(TOneLevelCollection{"NoBox", "#####\n#@ .#\n#####\n", "no box: nothing to push", ""},
                      TOneLevelCollection{"EveryBoxHome", "#####\n#@**#\n#####\n",
                                          "every box is already on a target: nothing to push", ""},
                      TOneLevelCollection{"OneBoxOff", "######\n#@*$.#\n######\n", "",
                                          "######\n#@*$.#\n######\n"},
                      // A tab taken as one cell leaves the target beside the box: one push would finish it.
                      TOneLevelCollection{"TabToTheNextEighthColumn", "##########\n#@$\t.#\n##########\n", "",
                                          "##########\n#@$     .#\n##########\n"},
                      TOneLevelCollection{"TabOnAnEighthColumnAddsEight", "\t#####\n\t#@$.#\n\t#####\n", "",
                                          "        #####\n        #@$.#\n        #####\n"}),
    [](const auto& info) { return std::string(info.param.Name); });

// 23 corridors, their lengths the level numbers; levels 3 and 14 cannot be played.
std::string NumberingCollection() {
  std::string text;
  for (int number = 1; number <= 23; ++number) {
    // The remainder keeps the corridors narrow enough: level 13 gets length 14 and is 18 cells
    // wide, level 15 starts again at length 1, and level 23 gets length 9.
    const std::string level = number == 3    ? PlayerOnGoal
                              : number == 14 ? MoreBoxes
                                             : Corridor(1 + number % 15);
    text += level + "Title: Level " + std::to_string(number) + "\n\n";
  }
  return text;
}

TEST(CollectionPacks, NumberTheLevelsTheGameCanPlayInTensSkippingTheOthers) {
  std::istringstream collection(NumberingCollection());
  std::map<int, std::pair<int, int>> places; // collection number: pack, place
  std::vector<int> skipped;
  const TCollectionCount count = SortIntoPacks(
      collection,
      [&](const TCollectionLevel& entry, TPackPlace place, const TLevel& level) {
        places[entry.Number] = {place.Pack, place.Place};
        EXPECT_EQ(level.Starts.size(), 1u);
      },
      [&](const TCollectionLevel& entry, const std::string&) { skipped.push_back(entry.Number); });
  EXPECT_EQ(count.Levels, 23);
  EXPECT_EQ(count.Playable, 21);
  // 21 playable levels fill two packs of ten and leave one level for the third.
  EXPECT_EQ(count.Packs(), 3);
  EXPECT_EQ(skipped, (std::vector<int>{3, 14}));
  // number in the collection, pack, place: the packs' first and last levels, and the levels
  // beside the skipped ones.
  const int expected[][3] = {{1, 1, 1},  {2, 1, 2},  {4, 1, 3},   {11, 1, 10}, {12, 2, 1},
                             {13, 2, 2}, {15, 2, 3}, {22, 2, 10}, {23, 3, 1}};
  // Looking up a number that is missing would add it with pack 0 and place 0, so the comparison
  // fails for it instead of stopping the test.
  for (const auto& [number, pack, place] : expected)
    EXPECT_EQ(places[number], std::make_pair(pack, place)) << "level " << number;
  EXPECT_EQ(places.size(), 21u);
}

// Collections go in one folder and results in the other, so a listing of Output shows nothing but
// what the import wrote.
class CollectionFiles : public ::testing::Test {
protected:
  // Returns the full path. A second call with the same file name replaces the first collection, so
  // a test that needs several at once must name them.
  std::string WriteCollection(const std::string& text, const std::string& fileName = "collection.sok") const {
    const std::string name = Folder.Path + fileName;
    std::ofstream(name, std::ios::binary) << text;
    return name;
  }
  // Looks in the output folder; a file that was not written reads as empty.
  std::string Read(const std::string& name) const {
    std::ifstream file(Output.Path + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
  std::vector<std::string> OutputFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Output.Path))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  TLevelFolder Folder, Output;
  // Shared by all calls in a test and not emptied between them, so exact comparisons have to come
  // before a second import.
  std::ostringstream Out, Err;
};

TEST_F(CollectionFiles, ImportWritesThePacksLevelsAndItsIndex) {
  const std::string collection = WriteCollection(NumberingCollection());
  // The last pack holds a single level, number 23, which becomes plansza1.txt because files are
  // named by their place in the pack.
  ASSERT_TRUE(ImportPack(collection, 3, Output.Path, Out, Err)) << Err.str();
  EXPECT_EQ(OutputFiles(), (std::vector<std::string>{"levels.txt", "plansza1.txt"}));
  EXPECT_EQ(Read("levels.txt"), "plansza1.txt 23 Level 23\n");
  // Rebuilds level 23 by the rule of NumberingCollection: 1 + 23 % 15 is 9.
  std::istringstream level23(Corridor(1 + 23 % 15));
  EXPECT_EQ(Read("plansza1.txt"), LevelText(ImportCommonFormatText(level23).Level));
  // Both skipped levels are reported, although neither would have stood in pack 3.
  EXPECT_EQ(Err.str(), collection +
                           ": warning: level 3 \"Level 3\" skipped: the player stands on a goal at line 2 "
                           "column 2 of the level, which this game cannot express: its start cell is "
                           "always floor\n" +
                           collection +
                           ": warning: level 14 \"Level 14\" skipped: 2 boxes but only 1 target: it "
                           "can never be finished\n");

  // Goes into the folder that already holds pack 3, so the level file and the index there must be
  // replaced: ten levels and one index make 11 files.
  ASSERT_TRUE(ImportPack(collection, 2, Output.Path, Out, Err));
  EXPECT_EQ(OutputFiles().size(), 11u);
  std::string index;
  // Level 14 is absent because it was skipped, so the pack reaches to 22 to have its ten.
  const int numbers[] = {12, 13, 15, 16, 17, 18, 19, 20, 21, 22};
  for (int place = 1; place <= 10; ++place)
    index += "plansza" + std::to_string(place) + ".txt " + std::to_string(numbers[place - 1]) + " Level " +
             std::to_string(numbers[place - 1]) + "\n";
  EXPECT_EQ(Read("levels.txt"), index);
  // Searched for rather than compared, since Out still holds the messages of the first import.
  EXPECT_NE(
      Out.str().find(": pack 2 written to " + Output.Path + ": 10 levels, 12 to 22 of the collection\n"),
      std::string::npos);
}

TEST_F(CollectionFiles, ListGivesEachPlayableLevelsPackAndPlace) {
  ASSERT_TRUE(ListCollection(WriteCollection(NumberingCollection()), Out, Err));
  std::istringstream lines(Out.str());
  std::vector<std::string> listed;
  for (std::string line; std::getline(lines, line);)
    listed.push_back(line);
  // A line for each of the 21 playable levels and one for the total.
  ASSERT_EQ(listed.size(), 22u);
  EXPECT_EQ(listed[0], "pack 1, level 1: level 1 \"Level 1\"");
  // Level 3 is skipped, so level 4 moves up to the third place.
  EXPECT_EQ(listed[2], "pack 1, level 3: level 4 \"Level 4\"");
  EXPECT_EQ(listed[10], "pack 2, level 1: level 12 \"Level 12\"");
  EXPECT_EQ(listed[21], "21 levels the game can play, in 3 packs");

  // Checks the singular and the plural of the closing line.
  for (const auto& [text, last] :
       {std::pair<std::string, std::string>{Level, "1 level the game can play, in 1 pack"},
        {Level + "\n" + Level, "2 levels the game can play, in 1 pack"}}) {
    std::ostringstream out;
    ASSERT_TRUE(ListCollection(WriteCollection(text), out, Err));
    // The search for a line end starts before the final one, so it finds the end of the line
    // before and leaves the last line.
    EXPECT_EQ(out.str().substr(out.str().rfind('\n', out.str().size() - 2) + 1), last + "\n");
  }
}

TEST_F(CollectionFiles, BadInputGivesOneErrorAndWritesNothing) {
  const std::string numbering = WriteCollection(NumberingCollection());
  struct TCase {
    std::string Collection;
    int Pack;
    std::string Folder;
    // What follows the collection's path in the message.
    std::string Error;
  };
  // Each collection written here has a file name of its own, as the default name would overwrite
  // the one the first case reads.
  const TCase cases[] = {
      {numbering, 4, Output.Path, ": error: there is no pack 4: 21 levels the game can play, in 3 packs\n"},
      {WriteCollection(PlayerOnGoal + "\n" + MoreBoxes, "unplayable.sok"), 1, Output.Path,
       ": error: no level the game can play among its 2 levels\n"},
      {WriteCollection("no levels here\n", "empty.sok"), 1, Output.Path,
       ": error: no level the game can play among its 0 levels\n"},
      {Folder.Path + "missing.sok", 1, Output.Path, ": error: cannot open the collection\n"},
      {Folder.Path, 1, Output.Path, ": error: a folder, not a collection file\n"},
  };
  for (const TCase& c : cases) {
    std::ostringstream out, err;
    EXPECT_FALSE(ImportPack(c.Collection, c.Pack, c.Folder, out, err));
    const std::string errors = err.str();
    // Warnings about skipped levels may come first, so the comparison starts at the last error.
    const std::size_t last = errors.rfind(c.Collection + ": error: ");
    ASSERT_NE(last, std::string::npos) << errors;
    EXPECT_EQ(errors.substr(last), c.Collection + c.Error);
    // The first and the last match are the same place, which means there is exactly one error.
    EXPECT_EQ(errors.find(": error: "), errors.rfind(": error: ")) << errors;
    EXPECT_TRUE(OutputFiles().empty());
  }
  std::ostringstream out, err;
  // The pack exists but the output folder does not, so the error names the level file that could
  // not be written, not the collection.
  EXPECT_FALSE(ImportPack(numbering, 1, Output.Path + "missing", out, err));
  EXPECT_EQ(err.str().substr(err.str().rfind('\n', err.str().size() - 2) + 1),
            Output.Path +
                "missing/plansza1.txt: error: cannot write the file: a new file beside it cannot be made: No "
                "such file or directory\n");
}
} // namespace
