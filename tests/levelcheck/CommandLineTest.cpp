// The real crandel3d-levelcheck's command line: --help prints the usage on standard output with
// status 0; every wrong command line gives one line on standard error and status 2, the same
// fault the same status whatever its value; bad input (a file, a pack the collection lacks) 1.
#include "tests/game/LevelFolder.h"
#include "tests/levelcheck/RunChecker.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
struct TCommandCase {
  const char* Name;
  std::vector<std::string> Arguments; // "F/" stands for the test's folder of inputs
  int Status;
  std::string ErrHas; // what the one line on standard error holds; empty for no line
};

void PrintTo(const TCommandCase& c, std::ostream* out) { *out << c.Name; }

// The inputs every case may name: a level of the game (solved at once, with no warning),
// common-format files of one level and of two, a game file with a short line, and a key file.
class CheckerCommandLine : public ::testing::TestWithParam<TCommandCase> {
protected:
  void SetUp() override {
    Write("level.txt", LevelText(PaddedLines({"11111", "10001", "1*#@1", "11111"})));
    Write("one.sok", "; a level in the common format\n#####\n#@$.#\n#####\n");
    Write("-set.sok", "#####\n#@$.#\n#####\n\n######\n#@$ .#\n######\n");
    // Boxes and a target outside the walls make a row that alone would read as the common format.
    std::string shortLine = LevelText(PaddedLines({"11111", "1*#@1", "11111", "", "  #@"}));
    shortLine.replace(7 * 21, 20, "0000000000");
    Write("short.txt", shortLine);
    Write("keys.txt", "RRU\n");
    ASSERT_EQ(mkdir((Input.Path + "out").c_str(), 0700), 0);
  }

  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(Input.Path + name, std::ios::binary) << text;
  }

  std::vector<std::string> Arguments() const {
    std::vector<std::string> arguments = GetParam().Arguments;
    for (std::string& argument : arguments)
      if (argument.rfind("F/", 0) == 0) argument = Input.Path + argument.substr(2);
    return arguments;
  }

  TLevelFolder Input;
};

TEST_P(CheckerCommandLine, GivesOneLineAndTheStatusOfItsFault) {
  const TCommandCase& expected = GetParam();
  const TRun run = RunChecker(Arguments());
  EXPECT_EQ(run.Status, expected.Status) << run.Err;
  if (expected.Status == 2) {
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    EXPECT_EQ(run.Err.rfind("crandel3d-levelcheck: error: ", 0), 0u) << run.Err;
  }
  if (expected.ErrHas.empty()) {
    EXPECT_EQ(run.Err, "");
  } else {
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    EXPECT_NE(run.Err.find(expected.ErrHas), std::string::npos) << run.Err;
  }
  EXPECT_EQ(run.Err.find("usage"), std::string::npos) << run.Err;
  EXPECT_TRUE(std::filesystem::is_empty(Input.Path + "out")) << "a refused command line wrote a file";
}

const std::string NoPack3 = "error: there is no pack 3";

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckerCommandLine,
    ::testing::Values(
        TCommandCase{"NoArguments", {}, 2, "no file to check"},
        TCommandCase{"UnknownOption", {"--fast", "F/level.txt"}, 2, "unknown option '--fast'"},
        TCommandCase{"ShortOption", {"-h"}, 2, "unknown option '-h'"},
        TCommandCase{"MissingValue", {"F/level.txt", "--max-seconds"}, 2, "--max-seconds needs a value"},
        TCommandCase{"SecondsOutOfRange", {"--max-seconds", "inf", "F/level.txt"}, 2, "--max-seconds takes"},
        TCommandCase{"TotalSecondsOutOfRange",
                     {"--import", "--max-total-seconds", "0", "F/-set.sok"},
                     2,
                     "--max-total-seconds takes"},
        TCommandCase{
            "TotalSecondsWithoutImport", {"--max-total-seconds", "5", "F/level.txt"}, 2, "needs --import"},
        TCommandCase{"MemoryOutOfRange", {"--max-memory", "0", "F/level.txt"}, 2, "--max-memory takes"},
        TCommandCase{"UnknownSearch", {"--search", "fast", "F/level.txt"}, 2, "--search takes"},
        TCommandCase{"UnknownPruning", {"--without", "walls", "F/level.txt"}, 2, "--without takes"},
        TCommandCase{"PackZero",
                     {"--import", "--pack", "0", "--output-folder", "F/out", "--", "F/-set.sok"},
                     2,
                     "--pack takes a whole number from 1 up, not '0'"},
        TCommandCase{"PackNegative", {"--import", "--pack", "-1", "F/-set.sok"}, 2, "--pack takes"},
        TCommandCase{"PackNotANumber",
                     {"--import", "--pack", "2x", "--output-folder", "F/out", "--", "F/-set.sok"},
                     2,
                     "--pack takes"},
        TCommandCase{"PackEmpty", {"--import", "--pack", "", "--", "F/-set.sok"}, 2, "--pack takes"},
        TCommandCase{
            "PackWithoutImport", {"--pack", "2", "--", "F/-set.sok"}, 2, "--pack reads the common format"},
        TCommandCase{
            "FolderWithoutImport", {"--output-folder", "F/out", "--", "F/-set.sok"}, 2, "needs --import"},
        TCommandCase{"OutputWithoutImport", {"--output", "F/out/x.txt", "F/level.txt"}, 2, "needs --import"},
        TCommandCase{
            "ListTwoCollections", {"--list", "F/-set.sok", "F/one.sok"}, 2, "--list lists one collection"},
        TCommandCase{"ListWithImport", {"--list", "F/-set.sok", "--import"}, 2, "--list goes alone"},
        TCommandCase{"ListWithPack", {"--list", "F/-set.sok", "--pack", "1"}, 2, "--list goes alone"},
        TCommandCase{"FolderOfTwoCollections",
                     {"--import", "--output-folder", "F/out", "--", "F/-set.sok", "F/one.sok"},
                     2,
                     "--output-folder writes a pack of one collection"},
        TCommandCase{"OutputAndFolder",
                     {"--import", "--output", "F/out/x.txt", "--output-folder", "F/out", "--", "F/-set.sok"},
                     2,
                     "give one of them"},
        TCommandCase{"DashNameWithoutSeparator",
                     {"--import", "--output-folder", "F/out", "-set.sok"},
                     2,
                     "unknown option '-set.sok'"},
        TCommandCase{"VerifyTwoFiles",
                     {"--verify", "F/keys.txt", "F/level.txt", "F/level.txt"},
                     2,
                     "--verify replays a key file on one FILE"},
        TCommandCase{"OutputTwoFiles",
                     {"--import", "--output", "F/out/x.txt", "F/one.sok", "F/one.sok"},
                     2,
                     "--output writes one level"},
        TCommandCase{"PackWithOutput",
                     {"--import", "--pack", "1", "--output", "F/out/x.txt", "F/one.sok"},
                     2,
                     "--pack picks levels of a collection"},
        // A pack the collection lacks is bad input, however large its number.
        TCommandCase{"PackBeyondTheCollection", {"--import", "--pack", "3", "--", "F/-set.sok"}, 1, NoPack3},
        TCommandCase{"PackWrittenBeyondTheCollection",
                     {"--import", "--pack", "3", "--output-folder", "F/out", "--", "F/-set.sok"},
                     1,
                     NoPack3},
        TCommandCase{"PackFarBeyond",
                     {"--import", "--pack", "9999999", "--", "F/-set.sok"},
                     1,
                     "error: there is no pack 9999999"},
        TCommandCase{
            "PackBeyondEveryCollection",
            {"--import", "--pack", "00099999999999999999999", "--output-folder", "F/out", "--", "F/-set.sok"},
            1,
            "error: there is no pack 99999999999999999999"},
        // The common format without --import is named as such; a level file of the game keeps its
        // reader's error.
        TCommandCase{
            "CommonLevelWithoutImport",
            {"F/one.sok"},
            1,
            "one.sok: error: a level in the common box-pushing text format, not a level file of this "
            "game: check it with --import"},
        TCommandCase{"CommonCollectionWithoutImport",
                     {"--", "F/-set.sok"},
                     1,
                     "-set.sok: error: a collection in the common box-pushing text format"},
        TCommandCase{
            "GameLevelWithAShortLine", {"F/short.txt"}, 1, "short.txt:8:11: error: Range check error"},
        // What writes or verifies one level refuses a collection of several.
        TCommandCase{"OutputOfACollection",
                     {"--import", "--output", "F/out/x.txt", "--", "F/-set.sok"},
                     1,
                     "-set.sok: error: a collection of more than one level: --output writes one level file"},
        TCommandCase{"VerifyACollection",
                     {"--import", "--verify", "F/keys.txt", "--", "F/-set.sok"},
                     1,
                     "-set.sok: error: a collection of more than one level: --verify"},
        TCommandCase{"GoodCommandLine", {"--max-seconds", "10", "--", "F/level.txt"}, 0, ""}),
    [](const ::testing::TestParamInfo<TCommandCase>& info) { return std::string(info.param.Name); });

// --help prints the usage, and nothing else, on standard output with status 0, wherever it
// stands among the options; it names every option the checker takes.
TEST(CheckerHelp, PrintsTheUsageOnStandardOutput) {
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--help"},
                                                    {"--max-seconds", "5", "--help"},
                                                    {"--import", "--help", "x.sok"}}) {
    const TRun run = RunChecker(arguments);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Out.rfind("usage: crandel3d-levelcheck ", 0), 0u) << run.Out;
    for (const char* option : {"--solutions", "--verify", "--solve", "--write-solutions", "--max-seconds",
                               "--max-total-seconds", "--max-memory", "--search", "--without", "--import",
                               "--output", "--list", "--output-folder", "--pack", "--help"})
      EXPECT_NE(run.Out.find(std::string("  ") + option + " "), std::string::npos) << option;
  }
}
// After "--" a name beginning with a dash is a file, for each command that reads a collection.
TEST(CheckerCommandLine, NamesAfterTheSeparatorAreFiles) {
  TLevelFolder folder;
  std::ofstream(folder.Path + "-set.sok") << "#####\n#@$.#\n#####\n";
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path);
  const TRun written = RunChecker({"--import", "--output-folder", ".", "--", "-set.sok"});
  EXPECT_EQ(written.Status, 0) << written.Err;
  EXPECT_TRUE(std::filesystem::exists(folder.Path + "plansza1.txt"));
  const TRun listed = RunChecker({"--list", "-set.sok"});
  EXPECT_EQ(listed.Out, "pack 1, level 1: level 1\n1 level the game can play, in 1 pack\n");
  const TRun checked = RunChecker({"--import", "--pack", "1", "--", "-set.sok"});
  EXPECT_EQ(checked.Status, 0) << checked.Err;
  EXPECT_NE(checked.Out.find("-set.sok: level 1: solved in "), std::string::npos) << checked.Out;
  std::filesystem::current_path(previous);
}
} // namespace
