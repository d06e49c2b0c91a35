// The replay's key source: the keys of a solution, one at a time, each held from the tick in
// which the key gate lets it act until the vehicle has acted on it. Window-free, so it can be
// tested.
#pragma once

#include "app/KeySource.h"

#include <cstddef>
#include <vector>

class TSolutionKeySource : public TKeySource {
public:
  explicit TSolutionKeySource(std::vector<TArrowKey> keys);

  // No key is held before this: the level to replay has to be on the board first.
  void Start() { Started = true; }
  bool IsArrowKeyDown(TArrowKey key, const TGameState& game) override;
  // Pauses and resumes.
  void SpacePressed() override { Paused = !Paused; }
  std::string TitleNote(const TGameState& game) const override;

  bool IsPaused() const { return Paused; }
  // Keys the vehicle has acted on.
  std::size_t KeysDone() const { return Next; }

private:
  void NoteWhetherActed(const TGameState& game);

  std::vector<TArrowKey> Keys;
  std::size_t Next = 0;    // the key to hold next, or Keys.size() when all have acted
  bool Holding = false;    // Keys[Next] is held and the vehicle has not acted on it yet
  float HeadingAtHold = 0; // HeadingTarget when the key was first held, degrees
  TPoint CellAtHold{};     // PlayerCell then
  bool Started = false;
  bool Paused = false;
};
