// Outside files that the checker and the replay read: anything but a regular file is refused at
// once in one line naming it.
#include "leveldata/CollectionPacks.h"
#include "leveldata/ReplayPlan.h"
#include "tests/game/Deadline.h"
#include "tests/game/LevelFolder.h"
#include "tools/levelcheck/CheckLevel.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {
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
} // namespace
