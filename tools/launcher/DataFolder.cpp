// The data folder: the programs, their textures and icons, as the launcher finds them.
#include "tools/launcher/DataFolder.h"

#include "tools/launcher/LaunchFailure.h"
#include "tools/launcher/RunFolder.h"

#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A name added here is linked into each run folder whose data folder has it.
const char* const SharedFolders[] = {"Tekstury", "icons"}; // linked from the data folder
} // namespace

std::string RealFolder(const std::string& folder) {
  char real[PATH_MAX];
  if (!realpath(folder.c_str(), real)) throw TLaunchFailure("the data folder " + folder + " cannot be read");
  return real;
}

int OpenDataFolder(const std::string& dataFolder, const std::string& program) {
  // The descriptor stays tied to this folder even if its path is later renamed, and O_CLOEXEC
  // closes it when a program is executed.
  const int folder = open(dataFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) throw TLaunchFailure("the data folder " + dataFolder + " cannot be read");
  struct stat file;
  // The flag 0 follows symbolic links, so a link to a regular executable passes. The type is
  // checked as well because a directory can carry execute permission too.
  if (fstatat(folder, program.c_str(), &file, 0) != 0 || !S_ISREG(file.st_mode) ||
      faccessat(folder, program.c_str(), X_OK, 0) != 0)
    throw TLaunchFailure("the data folder " + dataFolder + " holds no program " + program);
  // The open descriptor passes to the caller, who hands it to FurnishRunFolder.
  return folder;
}

void FurnishRunFolder(TRunFolder& folder, int dataFolder, const std::string& realDataFolder,
                      const std::string& program) {
  folder.PutProgram(dataFolder, program);
  struct stat shared;
  // A shared folder that is absent is passed over without a message; only the program is required.
  for (const char* name : SharedFolders)
    if (fstatat(dataFolder, name, &shared, 0) == 0) folder.Link(realDataFolder + "/" + name, name);
}
