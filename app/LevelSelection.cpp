// Loading the selected level and making it the level in play.
#include "app/LevelSelection.h"

#include "game/Configuration.h"

void LoadSelectedLevel(TGameState& game, const std::string& folder, int level) {
  // Without its file the board stays as it was, and so does the number that names it.
  if constexpr (!IsPrototype)
    if (LevelFileExists(LevelFileName(folder, level))) game.Level = level;
  game.LoadLevel(level);
}
