// Import of the common box-pushing text format into this game's level files.
#include "leveldata/CommonFormatImport.h"
#include "game/Level.h"
#include "leveldata/LevelReport.h"
#include "solver/Solver.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {
TImportResult Import(const std::string& text) {
  std::istringstream stream(text);
  return ImportCommonFormatText(stream);
}

// The rows of the level text from firstRow on, trailing spaces cut.
std::vector<std::string> Rows(const TLevel& level, int firstRow, int count) {
  // The comparison goes through the level's text form, so a failure prints readable rows rather
  // than cell values.
  std::istringstream text(LevelText(level));
  std::vector<std::string> rows;
  std::string row;
  for (int y = 0; std::getline(text, row) && y < firstRow + count; ++y) {
    // Rows above firstRow still have to be read for y to count lines; a text that ends early gives
    // fewer than count rows.
    if (y < firstRow) continue;
    // For a row of spaces find_last_not_of gives npos, and npos + 1 wraps to 0, so the row becomes
    // an empty string.
    rows.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
  }
  return rows;
}

TEST(CommonFormatImport, MapsEveryCellAndFloodsFloorFromThePlayer) {
  // Spaces outside the walls become empty cells, spaces inside become floor; "-" and "_" are
  // floor too. The 7 by 5 level is centred: columns 6.. and lines 7..
  const TImportResult imported = Import("Title: a test\n"
                                        "  #####\n"
                                        "###-@ #\n"
                                        "#.$_*$#\n"
                                        "#  .  #\n"
                                        "#######\n"
                                        "\n"
                                        "  #####\n"
                                        "  #@$.#\n");
  // The message is built only when the assertion fails, so front() is not called on an empty list.
  ASSERT_TRUE(imported.Errors.empty()) << imported.Errors.front();
  // The game's letters differ from the common ones: "#" becomes 1, "@" becomes *, "." becomes @,
  // "$" becomes # and "*" becomes $. The second block, after the blank line, must leave no trace
  // here.
  const std::vector<std::string> expected{"        11111", "      1110*01", "      1@#0$#1", "      100@001",
                                          "      1111111"};
  EXPECT_EQ(Rows(imported.Level, 7, 5), expected);
  EXPECT_EQ(imported.Level.Starts.back(), (TPoint{10, 8}));
  const TLevelReport report = InspectLevel(imported.Level);
  EXPECT_TRUE(report.Errors.empty());
  // Two boxes off their goals and one already on a goal.
  EXPECT_EQ(report.Boxes, 3);
}

TEST(CommonFormatImport, ImportedLevelSolvesAsInTheCommonFormat) {
  const TImportResult imported = Import("#######\n#@ $ .#\n#######\n");
  ASSERT_TRUE(imported.Errors.empty());
  const TSolveResult solved = SolveLevel(imported.Level, TSolveLimits{});
  ASSERT_EQ(solved.Status, TSolveStatus::Solved);
  // The box in column 3 has to reach the goal in column 5, one push a cell; the player's walk up
  // to it does not count.
  EXPECT_EQ(solved.Pushes.size(), 2u);
}

struct TImportErrorCase {
  const char* Name;
  const char* Text;
  const char* Error; // a part of the first error
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of the
// struct's bytes.
void PrintTo(const TImportErrorCase& c, std::ostream* out) { *out << c.Name; }

class CommonFormatImportError : public ::testing::TestWithParam<TImportErrorCase> {};

TEST_P(CommonFormatImportError, IsReported) {
  const TImportResult imported = Import(GetParam().Text);
  // Has to be an ASSERT, since front() below needs at least one error.
  ASSERT_FALSE(imported.Errors.empty());
  EXPECT_NE(imported.Errors.front().find(GetParam().Error), std::string::npos) << imported.Errors.front();
}

const TImportErrorCase ImportErrorCases[] = {
    {"PlayerOnGoal", "#####\n#+$ #\n#  .#\n#####\n", "player stands on a goal at line 2 column 2"},
    {"NoPlayer", "#####\n# $.#\n#####\n", "no player"},
    {"TwoPlayers", "######\n#@$.@#\n######\n", "2 players"},
    {"NoLevelLines", "just a title\n\n", "no level lines"},
    {"TooWide", "#######################\n#@$.                  #\n#######################\n",
     "larger than the board"},
};

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CommonFormatImportError, ::testing::ValuesIn(ImportErrorCases),
                         [](const auto& info) { return std::string(info.param.Name); });
} // namespace
