// Playing through levels: where the run begins, the socket the game asks on, and the wait.
#include "tools/launcher/PlayThrough.h"

#include "leveldata/CollectionProgress.h"
#include "leveldata/RunChannel.h"
#include "tools/launcher/ChildProcess.h"
#include "tools/launcher/CollectionRun.h"
#include "tools/launcher/DataFolder.h"
#include "tools/launcher/LaunchFailure.h"
#include "tools/launcher/LaunchOptions.h"
#include "tools/launcher/LevelSource.h"
#include "tools/launcher/RunFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <set>
#include <sys/socket.h>

namespace {
// The collection program's arguments: where its end of the channel is, and the numbers its
// level selector ranges over.
std::vector<std::string> CollectionArguments(const TLevelSource& levels) {
  return {"--channel", std::to_string(RunChannelDescriptor), "--range",
          std::to_string(levels.Numbers().front()), std::to_string(levels.Numbers().back())};
}

// Starts the collection program in a run folder and answers its requests until it ends.
[[noreturn]] void RunThrough(TLevelSource& levels, TCollectionProgress& progress,
                             const std::set<int>& finished, int start, const std::string& dataFolder,
                             int data) {
  const std::string realData = RealFolder(dataFolder);
  // From here on an ending signal waits for the game, to be passed on to it.
  TChildProcess child;
  TRunFolder folder(GameProgram);
  FurnishRunFolder(folder, data, realData, CollectionProgram);
  TCollectionRun run(levels, &progress, finished, folder, start, std::cerr);
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
    throw TLaunchFailure(std::string("cannot make the socket the game asks on: ") + std::strerror(errno));
  TRunChannel launcherEnd(ends[0]);
  TChildChannel channel{ends[1], RunChannelDescriptor, ends[0], [&] { return run.Serve(launcherEnd); }};
  const int status = child.Run(folder.Descriptor(), CollectionProgram, CollectionArguments(levels), &channel);
  folder.Remove();
  EndAsProgramEnded(status);
}
} // namespace

int PlayThrough(const TLaunchOptions& options, const std::string& dataFolder) {
  const int data = OpenDataFolder(dataFolder, CollectionProgram);
  const std::unique_ptr<TLevelSource> levels =
      OpenLevelSource(options.Levels, options.LevelsAsGiven, options.PackGiven);
  TCollectionProgress progress(ProgressFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")),
                               levels->Key());
  std::string error;
  if (options.Forget && !progress.Forget(error))
    throw TLaunchFailure(options.LevelsAsGiven + ": cannot forget the progress: " + error);
  const std::set<int> finished = progress.Finished(std::cerr);
  if (options.List) {
    ListLevels(*levels, finished, std::cout);
    return 0;
  }
  const TRunStart start =
      ChooseStart(*levels, finished, options.StartLevel, options.PackGiven ? options.Pack : 0);
  if (start.AllDone)
    std::cerr << GameProgram << ": every level of " << options.LevelsAsGiven
              << " is finished; playing from the first again (--forget clears that)\n";
  RunThrough(*levels, progress, finished, start.Level, dataFolder, data);
}
