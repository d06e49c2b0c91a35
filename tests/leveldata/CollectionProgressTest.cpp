// The store of a player's progress through a collection: its key and folder, reading back what
// was marked, setting aside whatever else stands at its name, and several runs and kills at once.
#include "leveldata/CollectionProgress.h"
#include "tests/game/LevelFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

// Exercises the progress store on real files in a temporary folder: levels are marked through one
// object and read back through it or a fresh one, so that the file is the state they share. Other
// tests plant foreign text, folders, pipes or links at the store's names and check what is set
// aside and what stays untouched. The last two fork child processes that write at the same time or
// are killed while writing, and then check that no reported level is lost.
const std::string Key = "0123456789abcdef-42";
// This is 1048576 bytes. The size test builds one file of exactly this length and another two
// bytes longer.
constexpr std::size_t DocumentedCapBytes = 1 << 20; // bytes of a progress file that are read

std::string KeyOf(const std::string& text) {
  std::istringstream stream(text);
  return CollectionKey(stream);
}

// The unnamed stream is closed at the end of the statement, so the text is in the file when the
// function returns. The folder must exist already; tests that plant a file before the first mark
// call MakeFolder.
void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, so a comparison with non-empty text also
// proves that the file is there.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

long LineCount(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// Sorted because a directory is listed in no fixed order.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The members are built in the order they are declared, and the later ones use the earlier: Folder
// needs Temporary, Progress needs Folder, and Path needs Folder as well. Keep that order.
// GoogleTest makes a new fixture for each test, so no progress carries over.
class CollectionProgressTest : public ::testing::Test {
protected:
  TLevelFolder Temporary;
  // Two parents that do not exist yet, as on a first run.
  std::string Folder = Temporary.Path + "state/crandel3d/progress";
  TCollectionProgress Progress{Folder, Key};
  std::string Path = Folder + "/" + Key + ".progress";

  // Finished, expected to say nothing.
  std::set<int> Quietly() {
    // An unexpected warning fails the test but the levels are still returned, so the caller can
    // compare them too.
    std::ostringstream warnings;
    std::set<int> finished = Progress.Finished(warnings);
    EXPECT_EQ(warnings.str(), "");
    return finished;
  }

  void Mark(int number) {
    std::string error;
    EXPECT_TRUE(Progress.MarkFinished(number, error)) << number << ": " << error;
  }

  // For tests that put something in the folder before the store has marked a level; a mark makes
  // the missing folders itself.
  void MakeFolder() { fs::create_directories(Folder); }
};

TEST(CollectionKeyTest, FollowsTheBytesAndTheirCountNotTheFile) {
  // The keys are spelled out because progress files are named after them: if the hash changed,
  // progress kept under the old names would no longer be found. The part after the dash is the
  // byte count, 0 here and 1 for "a".
  EXPECT_EQ(KeyOf(""), "cbf29ce484222325-0");
  EXPECT_EQ(KeyOf("a"), "af63dc4c8601ec8c-1");

  // Longer than what is hashed at once, so a change at the end lies past the first chunk.
  std::string collection;
  for (int level = 1; collection.size() < 200000; ++level)
    collection += "; level " + std::to_string(level) + "\n#####\n#@$.#\n#####\n\n";
  TLevelFolder files;
  WriteFile(files.Path + "Classic.txt", collection);
  WriteFile(files.Path + "renamed copy.sok", collection);
  std::ifstream original(files.Path + "Classic.txt", std::ios::binary);
  std::ifstream copy(files.Path + "renamed copy.sok", std::ios::binary);
  const std::string key = CollectionKey(original);
  EXPECT_EQ(CollectionKey(copy), key);
  // The first 16 characters are the hash, and the rest is the dash and the size.
  EXPECT_EQ(key.substr(16), "-" + std::to_string(collection.size()));

  // Changing one byte keeps the length, so here the hash part alone has to tell the two apart.
  std::string lastChanged = collection;
  lastChanged.back() = ' ';
  std::string firstChanged = collection;
  firstChanged.front() = '\'';
  // The last two texts are one byte longer and one byte shorter than the original.
  for (const std::string& other : {lastChanged, firstChanged, collection + "\n", collection.substr(1)})
    EXPECT_NE(KeyOf(other), key);
}

TEST(ProgressFolderTest, XdgStateHomeWhenAbsoluteElseHome) {
  struct TCase {
    const char* XdgStateHome;
    const char* Home;
    // Empty when neither variable holds an absolute path.
    std::string Folder;
  };
  // A trailing slash must not be doubled. The relative "state" is passed over in favour of the
  // home folder, and with a relative home as well there is no folder left to use.
  const TCase cases[] = {
      {"/var/state", "/home/ala", "/var/state/crandel3d"},
      {"/var/state/", "/home/ala", "/var/state/crandel3d"},
      {"state", "/home/ala", "/home/ala/.local/state/crandel3d"},
      {"", "/home/ala", "/home/ala/.local/state/crandel3d"},
      {nullptr, "/home/ala", "/home/ala/.local/state/crandel3d"},
      {"state", "home/ala", ""},
      {nullptr, "", ""},
      {nullptr, nullptr, ""},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(ProgressFolder(c.XdgStateHome, c.Home), c.Folder)
        << (c.XdgStateHome ? c.XdgStateHome : "(unset)") << ", " << (c.Home ? c.Home : "(unset)");
}

TEST_F(CollectionProgressTest, MarkedLevelsAreReadBackByTheNextRunAndForgotten) {
  // Before the first mark neither the file nor its folder exists, and that is no cause for a
  // warning.
  EXPECT_EQ(Quietly(), std::set<int>{});
  Mark(7);
  Mark(1);
  // Level 7 is marked twice and before 1, yet the file must list it once and in rising order.
  Mark(7);
  // The largest number the store takes; 10000001 is refused in the next test.
  Mark(10000000);
  EXPECT_EQ(Quietly(), (std::set<int>{1, 7, 10000000}));
  EXPECT_EQ(ReadFile(Path), "crandel3d progress 1\nfinished 1 7 10000000\n");
  // Both folders that the store had to make are open to their owner alone.
  for (const std::string& made : {Folder, fs::path(Folder).parent_path().string()})
    EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all) << made;

  std::ostringstream warnings;
  // A new object has nothing in memory from the marks, so it must get them from the file, as a
  // later run would.
  EXPECT_EQ(TCollectionProgress(Folder, Key).Finished(warnings), (std::set<int>{1, 7, 10000000}));
  EXPECT_EQ(TCollectionProgress(Folder, "fedcba9876543210-42").Finished(warnings), std::set<int>{});
  EXPECT_EQ(warnings.str(), "");

  std::string error;
  EXPECT_TRUE(Progress.Forget(error)) << error;
  EXPECT_EQ(Quietly(), std::set<int>{});
  // Nothing at all is left in the folder, so the lock file has gone together with the progress.
  EXPECT_EQ(Names(Folder), std::vector<std::string>{});
  // Forgetting what is already forgotten counts as success.
  EXPECT_TRUE(Progress.Forget(error)) << error;
}

TEST_F(CollectionProgressTest, RefusesWhatItCannotKeep) {
  std::string error;
  for (int number : {0, -1, 10000001}) {
    EXPECT_FALSE(Progress.MarkFinished(number, error)) << number;
    EXPECT_NE(error, "");
  }
  std::ostringstream warnings;
  // With no folder a mark fails with a reason, while reading gives an empty set without a warning.
  TCollectionProgress nowhere("", Key);
  EXPECT_FALSE(nowhere.MarkFinished(1, error));
  EXPECT_NE(error.find("no folder"), std::string::npos) << error;
  EXPECT_EQ(nowhere.Finished(warnings), std::set<int>{});
  // The key becomes part of a file name, so one that is empty or holds a slash is refused;
  // "../escape" would otherwise name a place outside the folder.
  for (const char* key : {"../escape", "", "a/b"}) {
    EXPECT_FALSE(TCollectionProgress(Folder, key).MarkFinished(1, error)) << key;
    EXPECT_NE(error, "");
  }
  EXPECT_EQ(warnings.str(), "");
  // All these refusals come before any folder is made.
  EXPECT_FALSE(fs::exists(Folder));
}

// What is kept is exactly what was written: anything else at the name is set aside whole.
TEST_F(CollectionProgressTest, ReadsItsOwnTextAndSetsAsideAnyOtherWithOneWarning) {
  struct TCase {
    std::string Text;
    std::set<int> Finished; // when the text is read
    bool Broken;
  };
  const std::string header = "crandel3d progress 1\n";
  // Numbers out of order or repeated are accepted: 5 2 5 reads as 2 and 5. A missing last line end
  // is not, since "finished 12" could be the beginning of 123. The text with a zero byte is given
  // its length, 33, because the string would otherwise end at that byte.
  const TCase cases[] = {
      {header + "finished\n", {}, false},
      {header + "finished 5 2 5\n", {2, 5}, false},
      {"", {}, true},
      {"[Settings]\nvolume=3\n", {}, true},
      {"crandel3d progress 2\nfinished 1\n", {}, true},
      {header, {}, true},
      {header + "finished 1", {}, true},
      {header + "finished 12", {}, true},
      {header + "finished 1\r\n", {}, true},
      {header + "finished 1\n\n", {}, true},
      {header + "finished 0\n", {}, true},
      {header + "finished 10000001\n", {}, true},
      {header + "finished 99999999999\n", {}, true},
      {header + "finished 01\n", {}, true},
      {header + "finished -1\n", {}, true},
      {header + "finished +1\n", {}, true},
      {header + "finished  1\n", {}, true},
      {header + "finished 1 \n", {}, true},
      {header + "finished1\n", {}, true},
      {header + "finished 1\nfinished 2\n", {}, true},
      {std::string("crandel3d progress 1\0\nfinished 1\n", 33), {}, true},
  };
  MakeFolder();
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Text));
    WriteFile(Path, c.Text);
    std::ostringstream warnings;
    EXPECT_EQ(Progress.Finished(warnings), c.Finished);
    if (!c.Broken) {
      EXPECT_EQ(warnings.str(), "");
      // An accepted file stays where it is, and the next case writes over it.
      continue;
    }
    EXPECT_EQ(LineCount(warnings.str()), 1) << warnings.str();
    EXPECT_EQ(warnings.str().rfind(Path + ": warning: ", 0), 0u) << warnings.str();
    // The earlier case's .broken file is still there, so setting aside must also replace an older
    // one.
    EXPECT_EQ(ReadFile(Path + ".broken"), c.Text);
    EXPECT_FALSE(fs::exists(Path));
  }
}

TEST_F(CollectionProgressTest, ReadsOneMebibyteAndSetsAsideALargerFile) {
  // These 29 bytes are an odd number, and the loop adds two at a time, so it stops at 1048575 and
  // the line end makes exactly 1048576. A header of even length would miss the cap by one, which
  // the assertion would catch.
  const std::string head = "crandel3d progress 1\nfinished";
  std::string atCap = head;
  while (atCap.size() + 1 < DocumentedCapBytes)
    atCap += " 1";
  atCap += "\n";
  ASSERT_EQ(atCap.size(), DocumentedCapBytes);
  MakeFolder();
  WriteFile(Path, atCap);
  EXPECT_EQ(Quietly(), std::set<int>{1});

  // Two bytes more, still in the right form, so size is the one reason left to refuse it.
  WriteFile(Path, atCap.substr(0, atCap.size() - 1) + " 1\n");
  std::ostringstream warnings;
  EXPECT_EQ(Progress.Finished(warnings), std::set<int>{});
  EXPECT_NE(warnings.str().find("larger than 1 MiB"), std::string::npos) << warnings.str();
  EXPECT_TRUE(fs::exists(Path + ".broken"));
}

// A folder, a FIFO (which must not hold the read) or a link at the name: set aside, replacing an
// older one of any kind, and the next mark starts a fresh file.
TEST_F(CollectionProgressTest, SetsAsideWhatIsNotAFileAndMarksAfresh) {
  MakeFolder();
  // A valid progress text, so following the link to it would show up as level 9 being finished.
  WriteFile(Temporary.Path + "elsewhere", "crandel3d progress 1\nfinished 9\n");
  const std::function<void()> plants[] = {
      [&] { fs::create_directory(Path); },
      [&] { mkfifo(Path.c_str(), 0600); },
      [&] { fs::create_symlink(Temporary.Path + "elsewhere", Path); },
      [&] { fs::create_symlink(Temporary.Path + "missing", Path); },
  };
  int level = 0;
  for (const auto& plant : plants) {
    SCOPED_TRACE(level);
    plant();
    std::ostringstream warnings;
    EXPECT_EQ(Progress.Finished(warnings), std::set<int>{});
    EXPECT_EQ(LineCount(warnings.str()), 1) << warnings.str();
    // Looks at the entry itself: one of the plants is a link to a missing file, and fs::exists on
    // its path would follow it and say no.
    EXPECT_TRUE(fs::exists(fs::symlink_status(Path + ".broken")));
    // Another number each round, so a level left from an earlier round would be noticed.
    Mark(++level);
    EXPECT_EQ(Quietly(), std::set<int>{level});
    // Frees the name for the next plant; the .broken entry stays so that the next one has to
    // replace it.
    fs::remove(Path);
  }
  EXPECT_EQ(ReadFile(Temporary.Path + "elsewhere"), "crandel3d progress 1\nfinished 9\n");
}

TEST_F(CollectionProgressTest, NeverWritesThroughAPlantedLink) {
  const std::string target = Temporary.Path + "precious";
  const std::string text = "crandel3d progress 1\nfinished 4\n";
  WriteFile(target, text);
  MakeFolder();
  fs::create_symlink(target, Path);
  // No read comes before this mark, so marking has to deal with the link by itself. Level 4 of the
  // linked file must not be taken over.
  Mark(2);
  EXPECT_EQ(ReadFile(target), text);
  EXPECT_TRUE(fs::is_symlink(Path + ".broken"));
  EXPECT_EQ(Quietly(), std::set<int>{2});

  // A link at the lock file's name is no lock, and nothing is written past it.
  const std::string lockTarget = Temporary.Path + "lock target";
  WriteFile(lockTarget, "kept");
  // The earlier mark left a lock file there, and a link cannot be made at a name in use.
  fs::remove(Progress.LockPath());
  fs::create_symlink(lockTarget, Progress.LockPath());
  std::string error;
  EXPECT_FALSE(Progress.MarkFinished(3, error));
  EXPECT_NE(error.find("symbolic link"), std::string::npos) << error;
  EXPECT_EQ(ReadFile(lockTarget), "kept");
  EXPECT_EQ(Quietly(), std::set<int>{2});
}

TEST_F(CollectionProgressTest, RemovesTheNewFilesOfAKilledWriterAndNothingElse) {
  MakeFolder();
  // Near misses, which must survive: a wrong ending, no leading dot, and another collection's key.
  const std::vector<std::string> others = {"." + Key + ".progress.note", Key + ".progress.1.2.3.new",
                                           ".fedcba9876543210-42.progress.1.2.3.new"};
  for (const std::string& name : others)
    WriteFile(Folder + "/" + name, "x");
  WriteFile(Folder + "/." + Key + ".progress.4242.0.1f3a.new", "crandel3d progress 1\nfinished 1 2\n");
  Mark(5);
  std::vector<std::string> expected = others;
  expected.push_back(Key + ".lock");
  expected.push_back(Key + ".progress");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(Folder), expected);
}

// Each child marks its own levels as fast as it can while the other does the same.
TEST_F(CollectionProgressTest, TwoRunsAtOnceKeepEachOthersLevels) {
  constexpr int LevelsEach = 100; // levels
  // A starting signal: nothing is written to this pipe, and closing its last write end releases
  // both children together.
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  pid_t children[2];
  for (int child = 0; child < 2; ++child) {
    children[child] = fork();
    ASSERT_GE(children[child], 0);
    if (children[child] == 0) {
      // The child must drop its own copy of the write end, or its read would wait for ever on a
      // pipe it holds open itself.
      close(start[1]);
      char go;
      // A result of 0 means end of file, which is the signal; anything else is a failure.
      if (read(start[0], &go, 1) != 0) _exit(2);
      TCollectionProgress progress(Folder, Key);
      std::string error;
      // The first child takes 1, 3 up to 199 and the second 2, 4 up to 200. They share no level,
      // so one missing at the end was overwritten by the other child.
      for (int level = 1 + child; level <= 2 * LevelsEach; level += 2)
        if (!progress.MarkFinished(level, error)) _exit(1);
      // _exit leaves at once, without running the exit handlers or flushing the output buffers
      // copied from the test process.
      _exit(0);
    }
  }
  close(start[0]);
  close(start[1]); // both children begin when they see the pipe closed
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  std::set<int> all;
  for (int level = 1; level <= 2 * LevelsEach; ++level)
    all.insert(level);
  EXPECT_EQ(Quietly(), all);
}

// A child marks levels and reports each one MarkFinished returned for; it is killed at a random
// moment, many times over. Every kill must leave a file that parses and holds what was reported.
TEST_F(CollectionProgressTest, KilledWritersLeaveTheOldOrTheNewStateNeverABrokenOne) {
  constexpr int Rounds = 40;                  // kills
  constexpr int MaxDelayMicroseconds = 20000; // microseconds before a kill
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> delay(0, MaxDelayMicroseconds);
  // Kept across the rounds, so a kill must not lose what earlier children reported either.
  std::set<int> reported;
  for (int round = 0; round < Rounds; ++round) {
    SCOPED_TRACE(round);
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(report[0]);
      TCollectionProgress progress(Folder, Key);
      std::string error;
      // Rounds start 100000 apart, at 1, 100001 and so on to 3900001, so they mark different
      // levels and stay well below the store's limit of 10000000.
      for (int level = round * 100000 + 1;; ++level) {
        // The report follows the finished mark. A kill between the two leaves a level in the file
        // that was not reported, which is allowed; the reverse is not.
        if (!progress.MarkFinished(level, error)) _exit(1);
        if (write(report[1], &level, sizeof level) != sizeof level) _exit(2);
      }
    }
    // With this end closed, the child's death leaves no writer, so the reading loop below ends
    // instead of waiting.
    close(report[1]);
    // The kill comes at a random moment after the first mark, however slowly the child starts
    // (a sanitized build's child takes longer than the whole delay).
    int first = 0;
    ASSERT_EQ(read(report[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
    reported.insert(first);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    int level = 0;
    // What the child wrote before it died is still in the pipe and is collected here, up to the
    // end of file.
    while (read(report[0], &level, sizeof level) == sizeof level)
      reported.insert(level);
    close(report[0]);

    const std::set<int> finished = Quietly();
    // Asks for a subset, not equality, because of a mark finished but not yet reported.
    // std::includes needs sorted ranges, which sets are.
    EXPECT_TRUE(std::includes(finished.begin(), finished.end(), reported.begin(), reported.end()));
  }
  EXPECT_FALSE(reported.empty());
}
} // namespace
