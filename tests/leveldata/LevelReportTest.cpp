// The static checks of a level: its extent and counts, its start cells, the chase camera's view
// of the start and an open border.
#include "leveldata/LevelReport.h"
#include "tests/game/LevelPicture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
TEST(LevelReport, MeasuresTheBoundingBoxAndCounts) {
  const TLevelReport report = InspectLevel(LevelOf({"", "   1111", "   1*#1111", "   10@$@01", "   111111"}));
  EXPECT_EQ(report.MinX, 3);
  EXPECT_EQ(report.MinY, 1);
  EXPECT_EQ(report.Width, 7);
  EXPECT_EQ(report.Height, 4);
  EXPECT_EQ(report.Boxes, 2);
  EXPECT_EQ(report.Targets, 3);
  // The game ends the level once no box stands off a target: fewer boxes only warn.
  EXPECT_TRUE(report.Errors.empty());
  const std::string warning =
      "2 boxes but 3 targets: 1 target stays empty at the end; empty at the start: (5, 3) (7, 3)";
  EXPECT_NE(std::find(report.Warnings.begin(), report.Warnings.end(), warning), report.Warnings.end());
}

TEST(LevelReport, OpenBorderListsOnlyReachableEdgeCells) {
  // The floor on the right edge is walled off from the vehicle; the bottom edge is not.
  std::vector<std::string> rows(BoardSize, "");
  rows[0] = "                 111";
  rows[1] = "                 100";
  rows[2] = "                 111";
  rows[17] = "1111";
  rows[18] = "1*01";
  rows[19] = "1001";
  const TLevelReport report = InspectLevel(LevelOf(rows));
  ASSERT_EQ(report.OpenBorder.size(), 2u);
  EXPECT_EQ(report.OpenBorder[0], (TPoint{1, 19}));
  EXPECT_EQ(report.OpenBorder[1], (TPoint{2, 19}));
}

TEST(LevelReport, SeveralStartsWarnButPass) {
  const TLevel level = LevelOf({"1111111", "1000001", "1*0*#@1", "1111111"});
  const TLevelReport report = InspectLevel(level);
  EXPECT_TRUE(report.Errors.empty());
  ASSERT_EQ(report.Warnings.size(), 1u);
  EXPECT_NE(report.Warnings.front().find("2 start cells"), std::string::npos);
  EXPECT_EQ(level.Starts.back(), (TPoint{3, 2}));
}

// The vehicle starts facing down the file; a wall on the line above hides it from the camera.
TEST(LevelReport, WallRightBehindTheStartWarnsButPasses) {
  const TLevelReport walled = InspectLevel(LevelOf({"111", "1*1", "1#1", "1@1", "111"}));
  EXPECT_TRUE(walled.Errors.empty());
  ASSERT_EQ(walled.Warnings.size(), 1u);
  EXPECT_NE(walled.Warnings.front().find("behind the start"), std::string::npos);
  const TLevelReport open = InspectLevel(LevelOf({"111", "101", "1*1", "1#1", "1@1", "111"}));
  EXPECT_TRUE(open.Warnings.empty());
}
} // namespace
