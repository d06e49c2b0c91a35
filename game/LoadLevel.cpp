// Loading a level file into the board and placing the vehicle on its start cell.
#include "Configuration.h"
#include "GameState.h"
#include "LevelReader.h"

#include <fstream>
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
  if (LevelFileExists(name)) {
    std::ifstream file(name, std::ios::binary);
    if (!file) throw TLevelError("Cannot open file " + name, -1, -1);
    ReadLevel(file, Board, [this](TPoint cell) { PlaceVehicle(cell); });
  }
  EyePos = EyeStartPoint;
}

void TGameState::PlaceVehicle(TPoint cell) {
  PlayerCell = cell;
  PlayerPos = PlayerTarget = TPoint3D(CellToWorld(cell.X), 0, CellToWorld(cell.Y));
  Heading = HeadingTarget = 0;
}
