// The levels of a collection that the game can play, by their numbers in the collection, found in
// one reading that keeps nothing else of them; one level read again by its number; and why the
// others were skipped, summed up by kind.
#pragma once

#include "leveldata/CollectionPacks.h"

#include <istream>
#include <map>
#include <string>
#include <vector>

struct TCollectionIndex {
  TCollectionCount Count;
  std::vector<int> Playable;               // the playable levels' numbers, ascending
  std::map<std::string, int> SkippedKinds; // levels skipped, by SkipKind of the reason
};

TCollectionIndex IndexCollection(std::istream& collection);
// Level `number` of the collection, when the game can play it; false otherwise, with the reason
// in `why` (no such level, or why it is skipped).
bool FindPlayableLevel(std::istream& collection, int number, TPackLevel& found, std::string& why);

// A reason for skipping a level, without the particulars of the level: "larger than the 20 by 20
// board", "without a box", ... Reasons of the importer it does not know are one kind.
std::string SkipKind(const std::string& reason);
// The levels and why the game can play none of them, for a line of its own: "4 levels, all
// larger than the 20 by 20 board"; "7 levels: 4 larger than the 20 by 20 board, 3 without a box".
std::string SkippedSummary(int levels, const std::map<std::string, int>& skippedKinds);
