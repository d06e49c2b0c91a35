// The launcher's side of the game's run through --levels: where it begins, the answers to the
// game's requests, and the player's progress kept as levels are finished.
#pragma once

#include "leveldata/RunChannel.h"

#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <string>

class TCollectionProgress;
class TLevelSource;
class TRunFolder;

struct TRunStart {
  int Level = 0;        // the number to begin with: given, first of a pack, or first unfinished
  bool AllDone = false; // every level had been finished: the run begins again at the first
};

// The level a run begins with. wanted is --level's number (0 for none), pack --pack's (0 for
// none). Throws TLaunchFailure when the levels have no such level or pack.
TRunStart ChooseStart(TLevelSource& levels, const std::set<int>& finished, int wanted, int pack);

// --list: each playable level's number and title, the finished ones marked, then a count.
void ListLevels(TLevelSource& levels, const std::set<int>& finished, std::ostream& out);

class TCollectionRun {
public:
  // progress may be null: the run then keeps nothing. Warnings go to `warnings`.
  TCollectionRun(TLevelSource& levels, TCollectionProgress* progress, std::set<int> finished,
                 TRunFolder& folder, int start, std::ostream& warnings);

  // The answer to one request of the game; a request that cannot be answered ends the
  // conversation (false), and the game then closes.
  bool Answer(const TRunMessage& request, TRunMessage& answer);
  // Answers every whole request that has come on the channel; false when the talk is over: the
  // game closed its end, or sent what cannot be answered.
  bool Serve(TRunChannel& channel);

private:
  TRunMessage Play(int number);
  void KeepFinished(int number);

  TLevelSource& Levels;
  TCollectionProgress* Progress;
  std::set<int> Finished;
  std::map<int, std::string> Titles; // of the levels put into the folder so far
  TRunFolder& Folder;
  int Start;
  std::ostream& Warnings;
  bool ProgressWarned = false; // a failed save is said once
};
