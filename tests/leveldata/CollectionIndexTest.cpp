// The index of a collection's playable levels, a level found again by its number, and the
// reasons for the skipped ones summed up by kind.
#include "leveldata/CollectionIndex.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {
// Indexes a small collection made of playable and unplayable samples, then rewinds the same stream
// to look levels up by number. A second test feeds reason texts straight to the function that
// sorts them into kinds, and checks how the counted kinds read as one sentence.
const std::string Corridor = "#####\n#@$.#\n#####\n";
// Its rows are 22 cells wide, two more than the board takes.
const std::string TooWide = "######################\n#@$.                 #\n######################\n";
const std::string NoBox = "#####\n#@ .#\n#####\n";

TEST(CollectionIndex, KeepsThePlayableNumbersAndFindsALevelAgainByItsNumber) {
  std::istringstream collection(Corridor + "\n" + TooWide + "\n" + NoBox + "\n" + Corridor + "Title: Last\n");
  const TCollectionIndex index = IndexCollection(collection);
  // Numbers count the skipped levels too, so the second playable level is 4, not 2.
  EXPECT_EQ(index.Playable, (std::vector<int>{1, 4}));
  EXPECT_EQ(index.Count.Levels, 4);
  EXPECT_EQ(SkippedSummary(index.Count.Levels, index.SkippedKinds),
            "4 levels: 1 larger than the 20 by 20 board, 1 without a box");

  TPackLevel found;
  std::string why;
  // Indexing has read the stream to its end; the failure state must be cleared first, or seekg
  // would do nothing.
  collection.clear();
  collection.seekg(0);
  ASSERT_TRUE(FindPlayableLevel(collection, 4, found, why));
  EXPECT_EQ(found.Entry.Title, "Last");
  EXPECT_TRUE(why.empty());
  // Level 2 exists but is too wide, while 5 lies past the last of the four, so the two refusals
  // differ.
  for (const auto& [number, reason] : {std::pair<int, const char*>{2, "level 2 cannot be played: the level is 22"},
                                       {5, "there is no level 5"}}) {
    collection.clear();
    collection.seekg(0);
    EXPECT_FALSE(FindPlayableLevel(collection, number, found, why));
    EXPECT_EQ(why.rfind(reason, 0), 0u) << why;
  }
}

TEST(CollectionIndex, ReasonsAreSummedByTheirKind) {
  // The reason for the player on a goal also ends in "no player", so it must be recognised as the
  // goal kind first.
  const std::pair<const char*, const char*> cases[] = {
      {"the level is 25 by 3 cells, larger than the board of 20", "larger than the 20 by 20 board"},
      {"no box: nothing to push", "without a box"},
      {"every box is already on a target: nothing to push", "with every box already on a target"},
      {"open border: the player could walk off the board", "with an open border"},
      {"3 boxes but only 2 targets: it can never be finished", "with more boxes than targets"},
      {"the player stands on a goal at line 2 column 2 of the level, which ...; no player",
       "with the player on a goal"},
      {"no player", "without a player"},
      {"2 players", "with more than one player"},
      {"line 3 is longer than 1024 characters", "that cannot be read as levels"},
  };
  for (const auto& [reason, kind] : cases)
    EXPECT_EQ(SkipKind(reason), kind) << reason;
  // For a lone level the kind follows without a count of its own.
  EXPECT_EQ(SkippedSummary(1, {{"without a box", 1}}), "1 level, without a box");
  EXPECT_EQ(SkippedSummary(0, {}), "no level at all");
}
} // namespace
