// Checking a whole collection: every level the game can play solved in its turn within its own
// time, an optional bound on the whole run, and the tally of what came of it.
#pragma once

#include "leveldata/CollectionPacks.h"
#include "leveldata/VerifiedSolution.h"

#include <functional>
#include <istream>
#include <string>
#include <utility>
#include <vector>

enum class TCollectionVerdict {
  Solved,     // a solution found and finished through the game's rules
  Unsolvable, // a search tried every position
  Unknown,    // no answer within the level's time and memory
  NotTried,   // the whole run's time was spent before the level's turn
  Skipped,    // the game cannot play it
};

struct TCollectionCheckLimits {
  TSolveLimits PerLevel;      // each level's search; its MaxSeconds is the level's own time
  double MaxTotalSeconds = 0; // s for the whole run, after which no level is started; 0 for no bound
  // Check only this pack's levels, with the skipped levels that follow them (for pack 1 also
  // those before), so that every level falls in one pack; 0 for every level.
  int Pack = 0;
};

// One level's outcome, handed on as soon as it is known.
struct TCheckedLevel {
  TCollectionLevel Entry;
  TCollectionVerdict Verdict = TCollectionVerdict::Skipped;
  std::string Reason;      // why skipped, unsolvable or unknown; empty when solved
  TVerifiedSolution Found; // the solver's answer when the level was tried
  double Seconds = 0;      // s the try took, solving, driving and replaying
};

struct TCollectionTally {
  int Checked = 0; // levels the game can play, each solved, unsolvable or unknown
  int Solved = 0;
  int PushOptimal = 0; // of the solved ones
  int Unsolvable = 0;
  int Unknown = 0;  // not tried included
  int NotTried = 0; // the whole run's time was spent first
  int Skipped = 0;
  std::vector<std::pair<std::string, int>> SkippedFor; // each kind of reason and its levels, first seen first
  double Seconds = 0;                                  // s for the whole run

  void Add(const TCheckedLevel& level);
  bool AllSolved() const { return Checked > 0 && Solved == Checked; }
};

struct TCollectionCheck {
  TCollectionCount Count; // the whole collection, whatever pack was checked
  TCollectionTally Tally;
};

// Reads the collection through, one level at a time however large it is, solving each level the
// game can play (of the pack, when one is given) and calling onLevel with every outcome in the
// collection's order.
TCollectionCheck CheckCollection(std::istream& collection, const TCollectionCheckLimits& limits,
                                 const std::function<void(const TCheckedLevel&)>& onLevel);

// Why the check falls short as a whole, in one line: the collection could not be read to its
// end, holds no level the game can play, or has no such pack. Empty when it does not.
std::string WhyCheckFellShort(const TCollectionCheck& check, int pack);

// "P levels checked: S solved (O push-optimal), U unsolvable, K unknown; X skipped (...); T s in all".
std::string TallyLine(const TCollectionTally& tally);
