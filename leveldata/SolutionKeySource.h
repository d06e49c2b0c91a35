// The key source of a solution: its keys one at a time, each held from the tick in which the key
// gate lets it act until the vehicle has acted on it. The replay's window plays it, and the
// solution check plays it through the rules before anything is shown, so both see one rule of
// when a key has acted.
#pragma once

#include "game/KeySource.h"

#include <cstddef>
#include <vector>

// How near the camera must come to its place behind the vehicle before a replay's first key: a
// twentieth of a cell, where the view no longer visibly moves.
constexpr double CameraInPlaceDistance = 0.5; // world units

class TSolutionKeySource : public TKeySource {
public:
  explicit TSolutionKeySource(std::vector<TArrowKey> keys);

  // No key is held before this: the level to replay has to be on the board first.
  void Start() { Started = true; }
  // From now on the first key also waits until the camera is within CameraInPlaceDistance of its
  // place behind the vehicle, so a watched replay is seen from its first key. A replay in memory
  // has no camera to wait for: its ticks are the keys' own.
  void WaitForTheCamera() { WaitsForCamera = true; }
  bool IsArrowKeyDown(TArrowKey key, const TGameState& game) override;
  // Pauses and resumes.
  void SpacePressed() override { Paused = !Paused; }
  std::string TitleNote(const TGameState& game) const override;

  // Notes whether the held key has acted, as every poll does first; a script calls it after a
  // tick to see the tick's outcome at once.
  void NoteWhetherActed(const TGameState& game);

  bool IsPaused() const { return Paused; }
  // Whether the first key still waits for the camera.
  bool IsWaitingForTheCamera() const { return WaitsForCamera && !CameraInPlace; }
  // Whether a key is held that the vehicle has not acted on yet. Seen after a tick, it is a key
  // the rules refused: a key is held only while the gate is open, and then the rules act on it
  // in the same tick unless it is blocked.
  bool IsHolding() const { return Holding; }
  // Keys the vehicle has acted on.
  std::size_t KeysDone() const { return Next; }

private:
  std::vector<TArrowKey> Keys;
  std::size_t Next = 0;    // the key to hold next, or Keys.size() when all have acted
  bool Holding = false;    // Keys[Next] is held and the vehicle has not acted on it yet
  float HeadingAtHold = 0; // HeadingTarget when the key was first held, degrees
  TPoint CellAtHold{};     // PlayerCell then
  bool Started = false;
  bool Paused = false;
  bool WaitsForCamera = false;
  bool CameraInPlace = false; // once there, it stays so: the camera lags behind every move
};
