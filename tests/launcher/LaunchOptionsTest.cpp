// The launchers' one option parser: what it takes out as its own, what reaches the program, and
// the wrong command lines it refuses, for the game and for the replay, whose options stand among
// its files.
#include "tools/launcher/LaunchOptions.h"
#include "tools/launcher/LaunchFailure.h"

#include <gtest/gtest.h>

namespace {
using TArguments = std::vector<std::string>;
const std::string Caller = "/home/player/work"; // the folder the launcher is called in

// One command line that parses. An empty Levels means --levels was not given; Pack 1 and Level 0
// are what an absent option leaves.
struct TAcceptedCase {
  const char* What;
  std::string Program;
  TArguments Arguments;
  std::string Levels; // expected --levels, absolute
  int Pack;
  // The replay's --level arrives here, the game's in StartLevel.
  int Level;
  // Replay files become absolute, while an empty argument stays empty and the 5 after
  // --max-seconds is kept as a value, not turned into a path. A -- is passed on to the replay but
  // dropped for the game; behind it even --level is a file name.
  TArguments ProgramArguments;
};

// clang-format off
const TAcceptedCase AcceptedCases[] = {
  // what, program, arguments, --levels, --pack, --level, the program's arguments
  {"game without options", "crandel3d", {}, "", 1, 0, {}},
  {"game's options", "crandel3d", {"--levels", "set.sok", "--pack", "12", "--"}, Caller + "/set.sok", 12, 0, {}},
  {"an absolute path stays", "crandel3d-prototype", {"--levels", "/sets/a b", "--"}, "/sets/a b", 1, 0, {}},
  {"replay's files made absolute", "crandel3d-replay", {"level.txt", "/k/a.keys", ""},
   "", 1, 0, {Caller + "/level.txt", "/k/a.keys", ""}},
  {"replay's options among its files", "crandel3d-replay",
   {"--max-seconds", "5", "--levels", "dir", "-v", "k.keys", "--level", "10", "--pack", "3"},
   Caller + "/dir", 3, 10, {"--max-seconds", "5", "-v", Caller + "/k.keys"}},
  {"replay's files after --", "crandel3d-replay", {"--levels", "d", "--level", "2", "--", "-k", "--level"},
   Caller + "/d", 1, 2, {"--", Caller + "/-k", Caller + "/--level"}},
  {"replay's --help is the replay's", "crandel3d-replay", {"--help"}, "", 1, 0, {"--help"}},
  {"replay's --max-seconds without value is the replay's", "crandel3d-replay", {"--max-seconds"},
   "", 1, 0, {"--max-seconds"}},
};
// clang-format on

TEST(LaunchOptionsTest, TakesItsOwnOptionsAndPassesTheRest) {
  for (const TAcceptedCase& c : AcceptedCases) {
    const TLaunchOptions options = ParseLaunchOptions(c.Program, c.Arguments, Caller);
    EXPECT_EQ(options.LevelsGiven, !c.Levels.empty()) << c.What;
    EXPECT_EQ(options.Levels, c.Levels) << c.What;
    EXPECT_EQ(options.Pack, c.Pack) << c.What;
    EXPECT_EQ(options.Level, c.Level) << c.What;
    EXPECT_EQ(options.ProgramArguments, c.ProgramArguments) << c.What;
    // The replay's own --help is handed on in ProgramArguments, so Help stays false there too.
    EXPECT_FALSE(options.Help) << c.What;
  }
}

// The help option ends the checking: --bogus and stray would each be refused on a line without it.
TEST(LaunchOptionsTest, HelpWinsOverWhateverFollowsIt) {
  EXPECT_TRUE(ParseLaunchOptions("crandel3d", {"--levels", "x", "-h", "--bogus"}, Caller).Help);
  EXPECT_TRUE(ParseLaunchOptions("crandel3d-prototype", {"--help", "stray"}, Caller).Help);
}

// Here --forget comes before the --levels it depends on, so that dependence can only be judged
// once the whole line is read.
TEST(LaunchOptionsTest, TheGameTakesWhereToBeginAndItsProgress) {
  const TLaunchOptions options =
      ParseLaunchOptions("crandel3d", {"--forget", "--levels", "a.sok", "--level", "25", "--list"}, Caller);
  EXPECT_EQ(options.LevelsAsGiven, "a.sok");
  EXPECT_EQ(options.Levels, Caller + "/a.sok");
  EXPECT_EQ(options.StartLevel, 25);
  EXPECT_TRUE(options.List);
  EXPECT_TRUE(options.Forget);
  // Pack is 1 both by default and when typed, so this flag is what tells the two apart; a typed
  // --pack 1 without --levels is refused.
  EXPECT_FALSE(options.PackGiven);
  EXPECT_TRUE(options.ProgramArguments.empty());
}

struct TRefusedCase {
  std::string Program;
  TArguments Arguments;
  // Null marks a command line that must be accepted: 999999 is the highest pack number, and the
  // row after it shows 1000000 refused.
  const char* Words; // in the one line said
};

// A number is digits only, from 1 up, with no leading zero: 0, 02, 2x, 1e3 and an empty text all
// fail. The replay's levels end at 10, which an accepted case uses, so 11 is refused, whereas the
// game takes 25. Behind -- the game treats --pack as a file, and it takes no files.
const TRefusedCase RefusedCases[] = {
    {"crandel3d", {"--levels"}, "--levels needs a folder, a collection file or a level file"},
    {"crandel3d", {"--bogus"}, "unknown option --bogus"},
    {"crandel3d", {"--levels", "s", "--list", "-x"}, "unknown option -x"},
    {"crandel3d", {"stray"}, "there is no file to give crandel3d, but 'stray' was given"},
    {"crandel3d", {"--levels", "s", "--", "--pack"}, "but '--pack' was given"},
    {"crandel3d-prototype", {"--levels", "s", "x"}, "but 'x' was given"},
    {"crandel3d-prototype", {"--levels", "s", "--list"}, "unknown option --list"},
    {"crandel3d-prototype", {"--levels", "s", "--level", "2"}, "unknown option --level"},
    {"crandel3d", {"--list"}, "--level, --list and --forget are about the levels of --levels"},
    {"crandel3d", {"--forget"}, "are about the levels of --levels"},
    {"crandel3d", {"--level", "3"}, "are about the levels of --levels"},
    {"crandel3d", {"--levels", "s", "--level"}, "--level needs a level number"},
    {"crandel3d", {"--levels", "s", "--level", "0"}, "not '0'"},
    {"crandel3d", {"--levels", "s", "--level", "1e3"}, "not '1e3'"},
    {"crandel3d", {"--levels", "s", "--level", "1234567890"}, "not '1234567890'"},
    {"crandel3d", {"--levels", "s", "--level", "3", "--pack", "2"}, "give one"},
    {"crandel3d", {"--levels", "s", "--pack"}, "--pack needs a number"},
    {"crandel3d", {"--pack", "1"}, "--pack picks from the collection of --levels"},
    {"crandel3d", {"--levels", "s", "--pack", "0"}, "not '0'"},
    {"crandel3d", {"--levels", "s", "--pack", "02"}, "not '02'"},
    {"crandel3d", {"--levels", "s", "--pack", "2x"}, "not '2x'"},
    {"crandel3d", {"--levels", "s", "--pack", ""}, "not ''"},
    {"crandel3d", {"--levels", "s", "--pack", "999999"}, nullptr},
    {"crandel3d", {"--levels", "s", "--pack", "1000000"}, "there are not 1000000 packs"},
    {"crandel3d-replay", {"--levels", "d"}, "--level K"},
    {"crandel3d-replay", {"--levels", "d", "--level", "11"}, "not '11'"},
    {"crandel3d-replay", {"--levels", "d", "--level", "0"}, "not '0'"},
    {"crandel3d-replay", {"--level", "1"}, "--level picks from the levels of --levels"},
    {"crandel3d-replay", {"--levels", "d", "--level"}, "--level needs a value"},
    {"crandel3d-replay", {"--pack", "2", "a.txt"}, "--pack picks from the collection of --levels"},
};

TEST(LaunchOptionsTest, RefusesWrongCommandLinesAsUsageErrors) {
  for (const TRefusedCase& c : RefusedCases) {
    // These stay empty and 0 when nothing is thrown, so status 0 stands for an accepted line in
    // the checks below.
    std::string said;
    int status = 0;
    try {
      ParseLaunchOptions(c.Program, c.Arguments, Caller);
    } catch (const TLaunchFailure& failure) {
      // The text is copied because the exception is gone once the handler ends.
      said = failure.what();
      status = failure.Status;
    }
    const std::string what = c.Program + " " + testing::PrintToString(c.Arguments);
    // A row without words must leave the loop body before the search below, since calling find
    // with a null pointer is undefined.
    if (!c.Words) {
      EXPECT_EQ(status, 0) << what << ": " << said;
      continue;
    }
    EXPECT_EQ(status, UsageStatus) << what;
    EXPECT_NE(said.find(c.Words), std::string::npos) << what << ": " << said;
    // A refusal is a single line, with no newline even at its end.
    EXPECT_EQ(said.find('\n'), std::string::npos) << what;
  }
}

// An empty caller folder does no harm as long as nothing has to be resolved against it: /abs
// passes unchanged, rel is refused.
TEST(LaunchOptionsTest, ARelativePathNeedsTheCallersFolder) {
  EXPECT_EQ(ParseLaunchOptions("crandel3d", {"--levels", "/abs"}, "").Levels, "/abs");
  EXPECT_THROW(ParseLaunchOptions("crandel3d", {"--levels", "rel"}, ""), TLaunchFailure);
}
} // namespace
