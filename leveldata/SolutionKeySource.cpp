// Feeding a solution to the rules at the game's own pace.
#include "leveldata/SolutionKeySource.h"

#include <utility>

TSolutionKeySource::TSolutionKeySource(std::vector<TArrowKey> keys) : Keys(std::move(keys)) {}

// A held key has acted once the vehicle's heading or cell goal has changed since it was first
// held; from then on it is released and the next one waits for the gate, so no key acts twice.
void TSolutionKeySource::NoteWhetherActed(const TGameState& game) {
  if (!Holding) return;
  const bool acted = game.HeadingTarget != HeadingAtHold || game.PlayerCell.X != CellAtHold.X ||
                     game.PlayerCell.Y != CellAtHold.Y;
  if (!acted) return;
  Holding = false;
  ++Next;
}

// The camera's goal is set in every tick after the keys are polled, so it is the last tick's; the
// keys count only once a tick has settled the vehicle, and by then that goal is where the camera
// is going.
bool TSolutionKeySource::IsArrowKeyDown(TArrowKey key, const TGameState& game) {
  NoteWhetherActed(game);
  if (!Started || Paused || Next >= Keys.size() || !game.KeysActive) return false;
  if (IsWaitingForTheCamera()) {
    if (LengthSquared(game.EyePos - game.EyeTarget) > CameraInPlaceDistance * CameraInPlaceDistance)
      return false;
    CameraInPlace = true;
  }
  if (!Holding) {
    Holding = true;
    HeadingAtHold = game.HeadingTarget;
    CellAtHold = game.PlayerCell;
  }
  return Keys[Next] == key;
}

std::string TSolutionKeySource::TitleNote(const TGameState& game) const {
  const std::string where = "klawisz " + std::to_string(Next) + " z " + std::to_string(Keys.size()) +
                            ", pole " + std::to_string(game.PlayerCell.X) + "," +
                            std::to_string(game.PlayerCell.Y);
  if (Paused) return " | Pauza: " + where + " (spacja wznawia)";
  if (Started && IsWaitingForTheCamera()) return " | Oczekiwanie: " + where + " (kamera w drodze)";
  return " | Odtwarzanie: " + where;
}
