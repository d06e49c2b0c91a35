// The rules of play: turns, moves and pushes from the arrow keys, and the completion test.
#include "game/Configuration.h"
#include "game/GameState.h"

#include <cmath>

namespace {
const std::string CongratulationText = "Gratulacje!!!\n\nUkończyłeś poziom ";
const std::string LastLevelText = "To był ostatni poziom\n\nUkończyłeś całą grę!!!";

// The one-cell step of driving toward a heading; truncation relies on SinDeg and CosDeg being
// exactly +-1 at multiples of 90.
TPoint StepToward(float heading) {
  return {static_cast<std::int32_t>(SinDeg(heading)), static_cast<std::int32_t>(CosDeg(heading))};
}

TPoint Offset(TPoint cell, TPoint step) { return {cell.X + step.X, cell.Y + step.Y}; }

bool IsFree(char code) { return code == CellFloor || code == CellTarget; }

bool IsBox(char code) { return code == CellBox || code == CellBoxOnTarget; }
} // namespace

void TGameState::HandleKeys() {
  const bool left = Host.IsArrowKeyDown(TArrowKey::Left);
  const bool right = Host.IsArrowKeyDown(TArrowKey::Right);
  const bool up = Host.IsArrowKeyDown(TArrowKey::Up);
  const bool down = Host.IsArrowKeyDown(TArrowKey::Down);
  if (!KeysActive || CompletionMessageOpen) return;

  if (left || right) {
    Turn(left ? QuarterTurn : -QuarterTurn);
    return;
  }
  TPoint step{0, 0};
  if (up)
    step = StepToward(HeadingTarget);
  else if (down)
    step = StepToward(static_cast<float>(double(HeadingTarget) + 180));
  if (step.X == 0 && step.Y == 0) return;
  if (!TryStep(step)) return;

  if constexpr (HasCompletionTest) CheckLevelDone();
  if constexpr (HasWheels) {
    const float spin = up ? WheelTurn : -WheelTurn;
    WheelTargetLeft += spin;
    WheelTargetRight += spin;
  }
}

// A quarter turn on the spot: the wheels on the two sides spin against each other.
void TGameState::Turn(float degrees) {
  HeadingTarget += degrees;
  if constexpr (HasWheels) {
    const float spin = degrees > 0 ? WheelTurn : -WheelTurn;
    WheelTargetLeft -= spin;
    WheelTargetRight += spin;
  }
}

// Moves the vehicle one cell, pushing a box ahead of it when the cell beyond is free.
bool TGameState::TryStep(TPoint step) {
  const TPoint ahead = Offset(PlayerCell, step);
  const TPoint beyond = Offset(ahead, step);
  const char aheadCode = CellAt(Board, ahead);
  if (IsBox(aheadCode)) {
    const char beyondCode = CellAt(Board, beyond);
    if (!IsFree(beyondCode)) return false;
    Board[BoardIndex(beyond)] = beyondCode == CellFloor ? CellBox : CellBoxOnTarget;
    Board[BoardIndex(ahead)] = aheadCode == CellBox ? CellFloor : CellTarget;
    if constexpr (HasBoxSlide) StartBoxSlide(ahead, beyond);
  } else if (!IsFree(aheadCode)) {
    return false;
  }
  PlayerTarget += TPoint3D(CellStep * step.X, 0, CellStep * step.Y);
  PlayerCell = ahead;
  return true;
}

void TGameState::StartBoxSlide(TPoint from, TPoint to) {
  BoxSlide.Active = true;
  BoxSlide.Cell = to;
  BoxSlide.Pos = TPoint3D(CellToWorld(from.X), 0, CellToWorld(from.Y));
  BoxSlide.Target = TPoint3D(CellToWorld(to.X), 0, CellToWorld(to.Y));
}

void TGameState::CheckLevelDone() {
  for (char code : Board)
    if (code == CellBox) return;
  KeysActive = false;
  CompletionMessageOpen = true;
  Sequence->Finished(Level);
  Host.ShowMessage(CongratulationText + std::to_string(Level));
  const TNextLevel next = Sequence->After(Level);
  if (next.Level <= 0) {
    if (next.GameWon) Host.ShowMessage(LastLevelText);
    CompletionMessageOpen = false;
    Host.CloseMainWindow();
    return;
  }
  CompletionMessageOpen = false;
  Level = next.Level;
  LoadLevel(Level);
}
