// crandel3d-run: starts a program of the data folder for its launcher, which has found that
// folder; with --levels from a private run folder that holds the other levels.
// Usage (the launchers' only): crandel3d-run PROGRAM DATA_FOLDER [ARGUMENT...]
#include "tools/launcher/ChildProcess.h"
#include "tools/launcher/DataFolder.h"
#include "tools/launcher/LaunchFailure.h"
#include "tools/launcher/LaunchOptions.h"
#include "tools/launcher/PlayThrough.h"
#include "tools/launcher/RunFolder.h"
#include "tools/launcher/RunLevels.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

namespace {
// Checks the program name against a fixed list, then starts that program in one of three ways.
// Without --levels it replaces this process inside the data folder, so nothing is left to clean
// up. The game with --levels goes to PlayThrough; another program with --levels runs as a child in
// a run folder that is removed afterwards. Failures on these paths are thrown as TLaunchFailure,
// which main turns into a message and an exit status.
const char* const Programs[] = {GameProgram, "crandel3d-prototype", ReplayProgram};

// Empty when getcwd fails, as it does for a path that does not fit in PATH_MAX bytes.
std::string CallerFolder() {
  char folder[PATH_MAX];
  return getcwd(folder, sizeof folder) ? folder : "";
}

// Returns in no case: a successful execv replaces the process, so the throw is reached only when
// fchdir or execv failed, and errno is then that call's. The argv pointers borrow from path and
// arguments, which must stay unchanged until execv.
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
    // With --levels maps, level 3 and the argument -x, the program gets --level-name
    // maps/plansza3.txt plansza3.txt -x.
    options.ProgramArguments.insert(options.ProgramArguments.begin(),
                                    {"--level-name", name, LevelFileName(options.Level)});
  }
  const std::string realData = RealFolder(dataFolder);

  // From here on an ending signal waits for the program, to be passed on to it.
  TChildProcess child;
  // Declared after child, so a throw below destroys the folder first, while child still exists.
  TRunFolder folder(program);
  FurnishRunFolder(folder, data, realData, program);
  PutRunLevels(levels, folder);
  const int status = child.Run(folder.Descriptor(), program, options.ProgramArguments);
  // Removed by hand because EndAsProgramEnded does not return, and the destructor would not run.
  folder.Remove();
  EndAsProgramEnded(status);
}
} // namespace

int main(int argc, char** argv) {
  bool known = false;
  // The argc test comes first, so argv[1] is not read when arguments are missing.
  for (const char* name : Programs)
    known |= argc >= 3 && std::strcmp(argv[1], name) == 0;
  if (!known) {
    std::cerr << "usage: crandel3d-run PROGRAM DATA_FOLDER [ARGUMENT...], as the launchers "
                 "crandel3d, crandel3d-prototype and crandel3d-replay call it\n";
    return UsageStatus;
  }
  const std::string program = argv[1];
  try {
    // With argc 3 both pointers are equal and the argument list is empty.
    return Launch(program, argv[2], std::vector<std::string>(argv + 3, argv + argc));
  } catch (const TLaunchFailure& failure) {
    std::cerr << program << ": " << failure.what()
              << (failure.Status == UsageStatus ? "; see " + program + " --help" : "") << "\n";
    return failure.Status;
  }
}
