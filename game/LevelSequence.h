// Which level follows a finished one: the game's own rule, or that of a run through a level
// collection, which the launcher of the run knows.
#pragma once

#include <string>

struct TNextLevel {
  int Level = 0;        // the level to load next; 0 when the game goes on no further
  bool GameWon = false; // with no next level: the closing message before the window closes
};

class TLevelSequence {
public:
  virtual ~TLevelSequence() = default;

  // The level has just been finished, before its congratulation is shown.
  virtual void Finished(int) {}
  // What follows the finished level, once its congratulation has been closed.
  virtual TNextLevel After(int level) = 0;
  // Makes the level ready to be loaded by its number, as the panel's selector asks; false when
  // the run has no such level.
  virtual bool Prepare(int) { return true; }
  // What the window's title shows about the run after the game's status text; empty for nothing.
  virtual std::string TitleNote() const { return {}; }
};

// The game's own: the next number, until the last level ends the game.
class TNumberedLevels final : public TLevelSequence {
public:
  TNextLevel After(int level) override;
};
