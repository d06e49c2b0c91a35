// crandel3d-run: starts a program of the data folder for its launcher, which has found that
// folder; with --levels from a private run folder that holds the other levels.
// Usage (the launchers' only): crandel3d-run PROGRAM DATA_FOLDER [ARGUMENT...]
#include "leveldata/CollectionProgress.h"
#include "leveldata/RunChannel.h"
#include "tools/launcher/ChildProcess.h"
#include "tools/launcher/CollectionRun.h"
#include "tools/launcher/LaunchFailure.h"
#include "tools/launcher/LaunchOptions.h"
#include "tools/launcher/LevelSource.h"
#include "tools/launcher/RunFolder.h"
#include "tools/launcher/RunLevels.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <memory>
#include <set>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const char* const Programs[] = {GameProgram, "crandel3d-prototype", ReplayProgram};
const char* const SharedFolders[] = {"Tekstury", "icons"}; // linked from the data folder

std::string CallerFolder() {
  char folder[PATH_MAX];
  return getcwd(folder, sizeof folder) ? folder : "";
}

// The data folder's real path, which the run folder's links name.
std::string RealFolder(const std::string& folder) {
  char real[PATH_MAX];
  if (!realpath(folder.c_str(), real)) throw TLaunchFailure("the data folder " + folder + " cannot be read");
  return real;
}

int OpenDataFolder(const std::string& dataFolder, const std::string& program) {
  const int folder = open(dataFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) throw TLaunchFailure("the data folder " + dataFolder + " cannot be read");
  struct stat file;
  if (fstatat(folder, program.c_str(), &file, 0) != 0 || !S_ISREG(file.st_mode) ||
      faccessat(folder, program.c_str(), X_OK, 0) != 0)
    throw TLaunchFailure("the data folder " + dataFolder + " holds no program " + program);
  return folder;
}

[[noreturn]] void ExecInDataFolder(int dataFolder, const std::string& program,
                                   const std::vector<std::string>& arguments) {
  const std::string path = "./" + program;
  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (const std::string& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  if (fchdir(dataFolder) == 0) execv(path.c_str(), argv.data());
  throw TLaunchFailure("cannot start " + program + ": " + std::strerror(errno));
}

// The program in a new run folder, with the data folder's shared folders linked beside it.
void FurnishRunFolder(TRunFolder& folder, int data, const std::string& realData, const std::string& program) {
  folder.PutProgram(data, program);
  struct stat shared;
  for (const char* name : SharedFolders)
    if (fstatat(data, name, &shared, 0) == 0) folder.Link(realData + "/" + name, name);
}

// The collection program's arguments: where its end of the channel is, and the numbers its
// level selector ranges over.
std::vector<std::string> CollectionArguments(const TLevelSource& levels) {
  return {"--channel", std::to_string(RunChannelDescriptor), "--range",
          std::to_string(levels.Numbers().front()), std::to_string(levels.Numbers().back())};
}

// A socket between the launcher and the program; the launcher's end answers the run's requests.
TChildChannel OpenChannel(TCollectionRun& run, TRunChannel& launcherEnd, int ends[2]) {
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
    throw TLaunchFailure(std::string("cannot make the socket the game talks on: ") + std::strerror(errno));
  launcherEnd = TRunChannel(ends[0]);
  return {ends[1], RunChannelDescriptor, ends[0], [&run, &launcherEnd] { return run.Serve(launcherEnd); }};
}

// The game through the levels of --levels, one after another, or --list of them.
int PlayThrough(const TLaunchOptions& options, const std::string& dataFolder) {
  const int data = OpenDataFolder(dataFolder, CollectionProgram);
  const std::unique_ptr<TLevelSource> levels =
      OpenLevelSource(options.Levels, options.LevelsAsGiven, options.PackGiven);
  const std::string progressFolder = ProgressFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
  TCollectionProgress progress(progressFolder, levels->Key());
  std::string error;
  if (options.Forget && !progressFolder.empty() && !progress.Forget(error))
    throw TLaunchFailure(options.LevelsAsGiven + ": cannot forget the progress: " + error);
  const std::set<int> finished = progressFolder.empty() ? std::set<int>() : progress.Finished(std::cerr);
  if (options.List) {
    ListLevels(*levels, finished, std::cout);
    return 0;
  }
  const TRunStart start =
      ChooseStart(*levels, finished, options.StartLevel, options.PackGiven ? options.Pack : 0);
  if (start.AllDone)
    std::cerr << GameProgram << ": every level of " << options.LevelsAsGiven
              << " is finished; playing from the first again (--forget clears that)\n";
  const std::string realData = RealFolder(dataFolder);

  // From here on an ending signal waits for the game, to be passed on to it.
  TChildProcess child;
  TRunFolder folder(GameProgram);
  FurnishRunFolder(folder, data, realData, CollectionProgram);
  TCollectionRun run(*levels, progressFolder.empty() ? nullptr : &progress, finished, folder, start.Level,
                     std::cerr);
  TRunChannel launcherEnd(-1);
  int ends[2];
  TChildChannel channel = OpenChannel(run, launcherEnd, ends);
  const int status =
      child.Run(folder.Descriptor(), CollectionProgram, CollectionArguments(*levels), &channel);
  folder.Remove();
  EndAsProgramEnded(status);
}

int Launch(const std::string& program, const std::string& dataFolder,
           const std::vector<std::string>& arguments) {
  TLaunchOptions options = ParseLaunchOptions(program, arguments, CallerFolder());
  if (options.Help) {
    std::cout << LaunchUsage(program);
    return 0;
  }
  if (program == GameProgram && options.LevelsGiven) return PlayThrough(options, dataFolder);
  const int data = OpenDataFolder(dataFolder, program);
  if (!options.LevelsGiven) ExecInDataFolder(data, program, options.ProgramArguments);

  // Everything about the levels is checked before the run folder is made.
  const TRunLevels levels = FindRunLevels(options.Levels, options.PackGiven, options.Pack);
  if (options.Level > 0) {
    if (!HasLevel(levels, options.Level))
      throw TLaunchFailure("there is no level " + std::to_string(options.Level) + " in " + options.Levels +
                           (options.PackGiven ? ", pack " + std::to_string(options.Pack) : ""));
    const std::string name = LevelNameOf(levels, options.Level, options.LevelsAsGiven);
    options.ProgramArguments.insert(options.ProgramArguments.begin(),
                                    {"--level-name", name, LevelFileName(options.Level)});
  }
  const std::string realData = RealFolder(dataFolder);

  // From here on an ending signal waits for the program, to be passed on to it.
  TChildProcess child;
  TRunFolder folder(program);
  FurnishRunFolder(folder, data, realData, program);
  PutRunLevels(levels, folder);
  const int status = child.Run(folder.Descriptor(), program, options.ProgramArguments);
  folder.Remove();
  EndAsProgramEnded(status);
}
} // namespace

int main(int argc, char** argv) {
  bool known = false;
  for (const char* name : Programs)
    known |= argc >= 3 && std::strcmp(argv[1], name) == 0;
  if (!known) {
    std::cerr << "usage: crandel3d-run PROGRAM DATA_FOLDER [ARGUMENT...], as the launchers "
                 "crandel3d, crandel3d-prototype and crandel3d-replay call it\n";
    return UsageStatus;
  }
  const std::string program = argv[1];
  try {
    return Launch(program, argv[2], std::vector<std::string>(argv + 3, argv + argc));
  } catch (const TLaunchFailure& failure) {
    std::cerr << program << ": " << failure.what()
              << (failure.Status == UsageStatus ? "; see " + program + " --help" : "") << "\n";
    return failure.Status;
  }
}
