// Which levels of a collection the game can play, and how they fall into packs of ten: the
// levels behind --list and --import --pack of the level checker.
#pragma once

#include "game/Level.h"
#include "leveldata/CollectionReader.h"

#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

constexpr int PackSize = 10; // levels a pack: the game's plansza1.txt ... plansza10.txt

// Why the game cannot play an imported level, empty when it can: what the importer refuses
// (larger than the board, the player on a goal, ...), no box off a target (nothing to push), an
// open border, or more boxes than targets, which no play can finish. Fewer boxes than targets is
// playable: the game ends a level when no box stands off a target. The level is stored in level when it is
// playable.
std::string WhyUnplayable(const std::string& levelText, TLevel& level);

struct TPackPlace {
  int Pack = 0;  // 1-based
  int Place = 0; // 1..PackSize: the level's number in the game, its file planszaN.txt
};

struct TCollectionCount {
  int Levels = 0;    // blocks of level lines in the collection
  int Playable = 0;  // of them, levels the game can play
  std::string Error; // the collection could not be read to its end
  int Packs() const { return (Playable + PackSize - 1) / PackSize; }
};

// Reads the collection through, calling onPlayable with each level the game can play and its
// place, in the collection's order, and onSkipped with each other level and the reason.
TCollectionCount
SortIntoPacks(std::istream& collection,
              const std::function<void(const TCollectionLevel&, TPackPlace, const TLevel&)>& onPlayable,
              const std::function<void(const TCollectionLevel&, const std::string& reason)>& onSkipped);

// "1 level", "3 levels": a count and its noun.
std::string Plural(int count, const char* noun);
// "N levels the game can play, in P packs".
std::string CountLine(const TCollectionCount& count);

// A level of a pack, with its entry in the collection.
struct TPackLevel {
  TCollectionLevel Entry;
  TLevel Level;
};

// One pack of a collection, read into memory: only its levels are kept, however large the
// collection is.
struct TCollectionPack {
  TCollectionCount Count;         // the whole collection
  std::vector<TPackLevel> Levels; // the pack's, in order; empty when there is no such pack
};

// Reads the collection through and keeps the levels of pack; onSkipped as for SortIntoPacks.
TCollectionPack
ReadPack(std::istream& collection, int pack,
         const std::function<void(const TCollectionLevel&, const std::string& reason)>& onSkipped);
// Why the pack cannot be played, in one line without the file's name: the collection could not
// be read to its end, holds no level the game can play, or has no such pack. Empty when it can.
std::string WhyNoPack(const TCollectionPack& read, int pack);
// The name of the level file of a place in a pack, as the game names them: planszaN.txt.
std::string FileOfPlace(int place);
// levels.txt of a pack: a line a level file, its name, its number in the collection and title.
std::string PackIndexText(const std::vector<TPackLevel>& levels);

// --list: each playable level's pack, place and title on out, then the count; skipped levels
// and errors on err. True when the game can play at least one level.
bool ListCollection(const std::string& fileName, std::ostream& out, std::ostream& err);
// --import --pack --output-folder: writes the pack's levels as plansza1.txt ... into folder,
// and levels.txt: each file's number and title in the collection. Skipped levels and errors on
// err; nothing is written unless the pack exists. True when all was written.
bool ImportPack(const std::string& fileName, int pack, const std::string& folder, std::ostream& out,
                std::ostream& err);
