// The levels of a run through a collection, as the run's launcher serves them: it makes each
// level's file ready before the game loads it, keeps the finished ones, and says which comes next.
#pragma once

#include "game/LevelSequence.h"
#include "leveldata/RunChannel.h"

#include <string>

class TCollectionLevels final : public TLevelSequence {
public:
  explicit TCollectionLevels(int channel) : Channel(channel) {}

  // The level the run begins with, its file ready; 0 when the launcher gives none.
  int StartLevel();
  void Finished(int level) override;
  TNextLevel After(int level) override;
  bool Prepare(int level) override;
  std::string TitleNote() const override { return Note; }
  // The launcher stopped answering: the run cannot go on.
  bool LauncherLost() const { return Lost; }

private:
  // Sends the request and reads the answer; false, with the run lost, when there is none.
  bool Ask(const TRunMessage& request, TRunMessage& answer);
  // Takes a play answer for the level asked for (any level when 0).
  int TakePlay(const TRunMessage& answer, int asked);

  TRunChannel Channel;
  std::string Note; // the title's note on the level in play
  bool Lost = false;
  bool FinishSent = false; // a finished level's answer is still to be read
};
