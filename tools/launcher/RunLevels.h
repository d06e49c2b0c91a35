// The levels that --levels names, found and read before anything is made, then put into the
// run folder: a folder's level files as links, a collection's pack as files of the game's own.
#pragma once

#include "leveldata/CollectionPacks.h"

#include <string>
#include <vector>

class TRunFolder;

struct TRunLevels {
  std::string Folder;           // a folder of level files, whose files are linked; empty for a pack
  std::vector<int> Places;      // the places of the folder's level files, each 1..MaxLevelPlace
  std::vector<TPackLevel> Pack; // a collection's pack, written as plansza1.txt ... and levels.txt
};

// Throws TLaunchFailure: a path that is missing, unreadable or neither folder nor file, a folder
// without level files, a collection without the pack. Skipped levels of a collection are not
// kept: however many there are, the memory used stays that of one pack.
TRunLevels FindRunLevels(const std::string& levels, bool packGiven, int pack);
bool HasLevel(const TRunLevels& levels, int place);
// How messages name the level of a place: the collection's name and the level's number in it,
// or the folder's level file; given is --levels as the caller wrote it.
std::string LevelNameOf(const TRunLevels& levels, int place, const std::string& given);
void PutRunLevels(const TRunLevels& levels, TRunFolder& folder);

// The places of a folder's level files plansza1.txt ... plansza10.txt, a dangling link counted.
// Throws TLaunchFailure, naming the folder by name: unreadable, --pack given (packGiven, a wrong
// command line), or no level file.
std::vector<int> FolderLevelPlaces(const std::string& folder, const std::string& name, bool packGiven);

// The game's name of the level file of a place: planszaN.txt.
std::string LevelFileName(int place);
