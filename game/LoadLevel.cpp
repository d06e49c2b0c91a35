// Loading a level file into the board and placing the vehicle on its start cell.
#include "game/Configuration.h"
#include "game/GameState.h"
#include "game/InputFile.h"
#include "game/LevelReader.h"

#include <sys/stat.h>

// Only a regular file counts: a folder, a device, a FIFO or a dangling link is no level file.
bool LevelFileExists(const std::string& name) {
  struct stat info {};
  return stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string LevelFileName(const std::string& folder, int level) {
  return folder + "plansza" + std::to_string(level) + ".txt";
}

void TGameState::LoadLevel(int level) {
  if constexpr (!HasFieldOfViewSlider) ViewAngle = ViewAngleAtLoad;
  const std::string name = LevelFileName(Host.ExecutableFolder(), level);
  TInputFile file(name);
  if (file.IsOpen()) ReadLevel(file, Board, [this](TPoint cell) { PlaceVehicle(cell); });
  // A file that is not there, or is no regular file, is a missing level, passed over in silence;
  // a regular file that cannot be opened is an error. Asking by name here only picks the
  // message: nothing is read after it.
  else if (file.Outcome() == TInputStatus::CannotOpen && LevelFileExists(name))
    throw TLevelError("Cannot open file " + name, -1, -1);
  EyePos = EyeStartPoint;
}

void TGameState::PlaceLevel(const TLevel& level) {
  Board = level.Board;
  if (!level.Starts.empty()) PlaceVehicle(level.Starts.back());
}

void TGameState::PlaceVehicle(TPoint cell) {
  PlayerCell = cell;
  PlayerPos = PlayerTarget = TPoint3D(CellToWorld(cell.X), 0, CellToWorld(cell.Y));
  Heading = HeadingTarget = 0;
}
