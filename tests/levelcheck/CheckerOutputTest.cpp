// The real crandel3d-levelcheck writing its files: whatever is planted at an output's name (a
// link, a FIFO, a folder, a read-only file, a device) is refused and left as it was, a full disk
// leaves the old file whole, and a smaller pack clears the level files of a larger one.
#include "tests/game/LevelFolder.h"
#include "tests/levelcheck/RunChecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {
constexpr unsigned FullDeviceMajor = 1; // /dev/full's device numbers on Linux
constexpr unsigned FullDeviceMinor = 7;

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A test folder as a user names it, without the slash at its end.
std::string Unslashed(const std::string& folder) { return folder.substr(0, folder.size() - 1); }

int LineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// A level the checker solves at once and with no warning: floor behind the start, so no wall
// hides the vehicle.
const std::string QuietLevel = "#####\n#   #\n#@$.#\n#####\n";

// A collection of count quiet levels, titled "Level N".
std::string QuietCollection(int count) {
  std::string text;
  for (int number = 1; number <= count; ++number)
    text += QuietLevel + "Title: Level " + std::to_string(number) + "\n\n";
  return text;
}

// The writers of the checker, each given a folder, with what it writes there.
enum class TWriter { Pack, ImportedLevel, Solution, CollectionSolution };
const char* const WriterNames[] = {"Pack", "ImportedLevel", "Solution", "CollectionSolution"};
const TWriter Writers[] = {TWriter::Pack, TWriter::ImportedLevel, TWriter::Solution,
                           TWriter::CollectionSolution};

struct TWriterRun {
  std::vector<std::string> Arguments;
  std::string Target; // the file written, in the folder out
};

// The checker's command line for writer, its inputs made in input and its output aimed at out
// (--output at target itself when one is given).
TWriterRun WriterRun(TWriter writer, const std::string& input, const std::string& out,
                     const std::string& target = "") {
  switch (writer) {
  case TWriter::Pack:
    WriteFile(input + "pack.sok", QuietCollection(3));
    return {{"--import", "--output-folder", Unslashed(out), input + "pack.sok"},
            target.empty() ? out + "plansza2.txt" : target};
  case TWriter::ImportedLevel: {
    WriteFile(input + "level.sok", QuietLevel);
    const std::string output = target.empty() ? out + "level.txt" : target;
    return {{"--import", "--output", output, input + "level.sok"}, output};
  }
  case TWriter::Solution:
    WriteFile(input + "quiet.txt", LevelText(PaddedLines({"11111", "10001", "1*#@1", "11111"})));
    return {{"--write-solutions", Unslashed(out), input + "quiet.txt"},
            target.empty() ? out + "quiet.keys" : target};
  case TWriter::CollectionSolution:
    // Level 2 is skipped, so level 1's is the one key file written.
    WriteFile(input + "set.sok", QuietLevel + "\n#####\n#+$.#\n#####\n");
    return {{"--import", "--write-solutions", Unslashed(out), input + "set.sok"},
            target.empty() ? out + "level1.keys" : target};
  }
  return {};
}

// What may be planted at an output's name.
enum class THostile { LinkToOutsideFile, LinkToMissingFile, Fifo, Folder, ReadOnlyFile, DevFull };
const char* const HostileNames[] = {
    "LinkToOutsideFile", "LinkToMissingFile", "Fifo", "Folder", "ReadOnlyFile", "DevFull"};

const std::string Precious = "not the checker's to write\n";

// Plants hostile at target. The full device is a node of its own where the test may make one
// (as root), else a link to /dev/full: never /dev/full itself, which a faulty checker run as
// root would replace.
std::string Plant(THostile hostile, const std::string& target, const std::string& outside) {
  switch (hostile) {
  case THostile::LinkToOutsideFile:
    WriteFile(outside + "precious.txt", Precious);
    EXPECT_EQ(symlink((outside + "precious.txt").c_str(), target.c_str()), 0);
    break;
  case THostile::LinkToMissingFile:
    EXPECT_EQ(symlink((outside + "missing.txt").c_str(), target.c_str()), 0);
    break;
  case THostile::Fifo:
    EXPECT_EQ(mkfifo(target.c_str(), 0666), 0);
    break;
  case THostile::Folder:
    EXPECT_EQ(mkdir(target.c_str(), 0777), 0);
    break;
  case THostile::ReadOnlyFile:
    WriteFile(target, Precious);
    EXPECT_EQ(chmod(target.c_str(), 0444), 0);
    break;
  case THostile::DevFull:
    if (mknod(target.c_str(), S_IFCHR | 0666, makedev(FullDeviceMajor, FullDeviceMinor)) != 0) {
      EXPECT_EQ(symlink("/dev/full", target.c_str()), 0);
    }
    break;
  }
  return target;
}

// Whatever was planted is there as it was, and nothing came into being where a link pointed.
void ExpectUntouched(THostile hostile, const std::string& target, const std::string& outside) {
  struct stat info {};
  ASSERT_EQ(lstat(target.c_str(), &info), 0) << target << " is gone";
  switch (hostile) {
  case THostile::LinkToOutsideFile:
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(ReadFile(outside + "precious.txt"), Precious);
    break;
  case THostile::LinkToMissingFile:
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(outside + "missing.txt")));
    break;
  case THostile::Fifo:
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    break;
  case THostile::Folder:
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_TRUE(FolderEntries(target).empty());
    break;
  case THostile::ReadOnlyFile:
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0444u);
    EXPECT_EQ(ReadFile(target), Precious);
    break;
  case THostile::DevFull:
    EXPECT_TRUE(S_ISLNK(info.st_mode) || S_ISCHR(info.st_mode));
    break;
  }
}

class HostileOutput : public ::testing::TestWithParam<std::tuple<TWriter, THostile>> {
protected:
  TLevelFolder Input, Out, Outside;
};

// The checker refuses with one line naming the output and status 1, writes nothing through
// what was planted, and leaves the folder as it found it: no old file replaced, no new file left.
TEST_P(HostileOutput, IsRefusedAndLeftAsItWas) {
  const auto [writer, hostile] = GetParam();
  const TWriterRun planned = WriterRun(writer, Input.Path, Out.Path);
  WriteFile(Out.Path + "plansza1.txt", "an older level\n");
  Plant(hostile, planned.Target, Outside.Path);
  const std::vector<std::string> entries = FolderEntries(Out.Path);

  const TRun run = RunChecker(planned.Arguments);
  EXPECT_EQ(run.Status, 1) << run.Err;
  EXPECT_EQ(LineCount(run.Err), 1) << run.Err;
  EXPECT_EQ(run.Err.rfind(planned.Target + ": error: ", 0), 0u) << run.Err;
  ExpectUntouched(hostile, planned.Target, Outside.Path);
  EXPECT_EQ(FolderEntries(Out.Path), entries);
  EXPECT_EQ(ReadFile(Out.Path + "plansza1.txt"), "an older level\n");
}

std::string HostileCaseName(const ::testing::TestParamInfo<std::tuple<TWriter, THostile>>& info) {
  return std::string(WriterNames[static_cast<int>(std::get<0>(info.param))]) +
         HostileNames[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Writers, HostileOutput,
                         ::testing::Combine(::testing::ValuesIn(Writers),
                                            ::testing::Values(THostile::LinkToOutsideFile,
                                                              THostile::LinkToMissingFile, THostile::Fifo,
                                                              THostile::Folder, THostile::ReadOnlyFile,
                                                              THostile::DevFull)),
                         HostileCaseName);

// The pack's index is as well guarded as its level files: a link planted as levels.txt (an
// unpacked archive's) stops the whole pack before any level file is replaced.
TEST(CheckerOutput, LinkAsThePacksIndexStopsThePack) {
  TLevelFolder input, out, outside;
  const TWriterRun planned = WriterRun(TWriter::Pack, input.Path, out.Path, out.Path + "levels.txt");
  WriteFile(out.Path + "plansza1.txt", "an older level\n");
  Plant(THostile::LinkToOutsideFile, planned.Target, outside.Path);
  const TRun run = RunChecker(planned.Arguments);
  EXPECT_EQ(run.Status, 1) << run.Err;
  EXPECT_EQ(run.Err, planned.Target + ": error: cannot write the file: a symbolic link, not a regular file: "
                                      "nothing is written to it\n");
  ExpectUntouched(THostile::LinkToOutsideFile, planned.Target, outside.Path);
  EXPECT_EQ(FolderEntries(out.Path), (std::vector<std::string>{"levels.txt", "plansza1.txt"}));
  EXPECT_EQ(ReadFile(out.Path + "plansza1.txt"), "an older level\n");
}

// Every writer writes its file when the way is clear, and replaces an older regular file.
TEST(CheckerOutput, WritersReplaceAnOlderFile) {
  for (TWriter writer : Writers) {
    SCOPED_TRACE(WriterNames[static_cast<int>(writer)]);
    TLevelFolder input, out;
    const TWriterRun planned = WriterRun(writer, input.Path, out.Path);
    WriteFile(planned.Target, "older\n");
    const TRun run = RunChecker(planned.Arguments);
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    const std::string written = ReadFile(planned.Target);
    EXPECT_NE(written, "older\n");
    EXPECT_GT(written.size(), 20u);
  }
}

// A file larger than the file-size limit cannot be written, as on a full disk: the checker says
// so with status 1, the old file is whole and no new file is left beside it.
TEST(CheckerOutput, FailedWriteLeavesTheOldFile) {
  constexpr rlim_t FileSizeBytes = 64; // less than a level file or a key file
  for (TWriter writer : Writers) {
    SCOPED_TRACE(WriterNames[static_cast<int>(writer)]);
    TLevelFolder input, out;
    const TWriterRun planned = WriterRun(writer, input.Path, out.Path);
    WriteFile(planned.Target, "older\n");
    const std::vector<std::string> entries = FolderEntries(out.Path);
    const TRun run = RunChecker(planned.Arguments, FileSizeBytes);
    EXPECT_EQ(run.Status, 1) << run.Err;
    EXPECT_EQ(LineCount(run.Err), 1) << run.Err;
    EXPECT_NE(run.Err.find(": error: cannot write "), std::string::npos) << run.Err;
    EXPECT_EQ(ReadFile(planned.Target), "older\n");
    EXPECT_EQ(FolderEntries(out.Path), entries);
  }
}

// A pack of three written where one of ten was: the ten's files beyond the third go, a link
// among them without what it names, and every other name stays, however like a level file.
TEST(CheckerOutput, SmallerPackRemovesTheLargerPacksExtraLevelFiles) {
  TLevelFolder input, out, outside;
  WriteFile(input.Path + "ten.sok", QuietCollection(10));
  ASSERT_EQ(RunChecker({"--import", "--output-folder", Unslashed(out.Path), input.Path + "ten.sok"}).Status,
            0);
  WriteFile(outside.Path + "precious.txt", Precious);
  ASSERT_EQ(unlink((out.Path + "plansza7.txt").c_str()), 0);
  ASSERT_EQ(symlink((outside.Path + "precious.txt").c_str(), (out.Path + "plansza7.txt").c_str()), 0);
  const std::vector<std::string> kept{"notes.txt",        "plansza.txt",  "plansza04.txt", "plansza0x.txt",
                                      "plansza4.txt.bak", "Plansza5.txt", "plansza-6.txt"};
  for (const std::string& name : kept)
    WriteFile(out.Path + name, "kept\n");
  WriteFile(out.Path + "plansza11.txt", "beyond\n");
  WriteFile(out.Path + "plansza99999999999999999999.txt", "beyond\n");

  WriteFile(input.Path + "three.sok", QuietCollection(3));
  const TRun run = RunChecker({"--import", "--output-folder", Unslashed(out.Path), input.Path + "three.sok"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  std::vector<std::string> expected = kept;
  expected.insert(expected.end(), {"levels.txt", "plansza1.txt", "plansza2.txt", "plansza3.txt"});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FolderEntries(out.Path), expected);
  for (const std::string& name : kept)
    EXPECT_EQ(ReadFile(out.Path + name), "kept\n") << name;
  EXPECT_EQ(ReadFile(outside.Path + "precious.txt"), Precious);
  EXPECT_EQ(LineCount(ReadFile(out.Path + "levels.txt")), 3);
}
} // namespace
