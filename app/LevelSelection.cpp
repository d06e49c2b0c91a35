// Loading the selected level and making it the level in play.
#include "LevelSelection.h"

#include "Configuration.h"

#include <sys/stat.h>

namespace {
// The same test as the level load's: only a regular file is a level file.
bool LevelFileExists(const std::string& name) {
  struct stat info {};
  return stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
} // namespace

void LoadSelectedLevel(TGameState& game, const std::string& folder, int level) {
  // Without its file the board stays as it was, and so does the number that names it.
  if constexpr (!IsPrototype)
    if (LevelFileExists(LevelFileName(folder, level))) game.Level = level;
  game.LoadLevel(level);
}
