// Finding the levels of --levels: a folder is listed, a collection read by the level-data
// library into the one pack to play, whose files are then written from memory.
#include "tools/launcher/RunLevels.h"

#include "game/InputFile.h"
#include "game/Level.h"
#include "leveldata/CollectionIndex.h"
#include "tools/launcher/LaunchFailure.h"
#include "tools/launcher/LaunchOptions.h"
#include "tools/launcher/LevelSource.h"
#include "tools/launcher/RunFolder.h"

#include <algorithm>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {
TRunLevels FindFolderLevels(const std::string& folder, bool packGiven) {
  TRunLevels levels;
  levels.Folder = folder;
  levels.Places = FolderLevelPlaces(folder, folder, packGiven);
  return levels;
}

TRunLevels ReadCollectionPack(const std::string& collection, int pack) {
  if (access(collection.c_str(), R_OK) != 0) throw TLaunchFailure("cannot read the collection " + collection);
  TInputFile file(collection);
  if (!file.IsOpen())
    throw TLaunchFailure("cannot read the collection " + collection + ": " + file.Refusal());
  // Skipped levels are only counted by kind: a collection of 32 MiB may hold a million of them.
  std::map<std::string, int> skippedKinds;
  TCollectionPack read = ReadPack(file, pack, [&](const TCollectionLevel&, const std::string& reason) {
    ++skippedKinds[SkipKind(reason)];
  });
  TRunLevels levels;
  TPackLevel gameLevel; // one level file of the game is a pack of one
  gameLevel.Entry.Number = 1;
  if (read.Count.Error.empty() && read.Count.Levels == 0 && pack == 1 &&
      ReadGameLevelFile(file, gameLevel.Level)) {
    levels.Pack.push_back(gameLevel);
    return levels;
  }
  if (read.Count.Error.empty() && read.Count.Playable == 0)
    throw TLaunchFailure(collection +
                         ": no level the game can play: " + SkippedSummary(read.Count.Levels, skippedKinds));
  if (const std::string why = WhyNoPack(read, pack); !why.empty())
    throw TLaunchFailure(collection + ": " + why);
  levels.Pack = std::move(read.Levels);
  return levels;
}
} // namespace

std::string LevelFileName(int place) { return FileOfPlace(place); }

std::vector<int> FolderLevelPlaces(const std::string& folder, const std::string& name, bool packGiven) {
  if (access(folder.c_str(), R_OK | X_OK) != 0) throw TLaunchFailure("cannot read the folder " + name);
  if (packGiven)
    throw TLaunchFailure("--pack picks from a collection file, and " + name + " is a folder", UsageStatus);
  std::vector<int> places;
  struct stat file;
  // A dangling link counts: the game treats it as a missing level, as it would in its own folder.
  for (int place = 1; place <= MaxLevelPlace; ++place)
    if (lstat((folder + "/" + LevelFileName(place)).c_str(), &file) == 0) places.push_back(place);
  if (places.empty())
    throw TLaunchFailure("the folder " + name + " holds no level file plansza1.txt ... plansza10.txt");
  return places;
}

TRunLevels FindRunLevels(const std::string& levels, bool packGiven, int pack) {
  struct stat path;
  if (levels.empty() || stat(levels.c_str(), &path) != 0)
    throw TLaunchFailure((levels.empty() ? "the path of --levels" : levels) + " does not exist");
  if (S_ISDIR(path.st_mode)) return FindFolderLevels(levels, packGiven);
  if (S_ISREG(path.st_mode)) return ReadCollectionPack(levels, pack);
  throw TLaunchFailure(levels + " is neither a folder of level files nor a collection file");
}

bool HasLevel(const TRunLevels& levels, int place) {
  if (levels.Folder.empty()) return place <= static_cast<int>(levels.Pack.size());
  return std::find(levels.Places.begin(), levels.Places.end(), place) != levels.Places.end();
}

std::string LevelNameOf(const TRunLevels& levels, int place, const std::string& given) {
  if (levels.Folder.empty()) return given + " level " + std::to_string(levels.Pack[place - 1].Entry.Number);
  return given + (given.empty() || given.back() == '/' ? "" : "/") + LevelFileName(place);
}

void PutRunLevels(const TRunLevels& levels, TRunFolder& folder) {
  // Links, so a level changed in its folder is played as changed when loaded again.
  for (int place : levels.Places)
    folder.Link(levels.Folder + "/" + LevelFileName(place), LevelFileName(place));
  for (std::size_t i = 0; i < levels.Pack.size(); ++i)
    folder.WriteFile(LevelFileName(static_cast<int>(i) + 1), LevelText(levels.Pack[i].Level));
  if (!levels.Pack.empty()) folder.WriteFile("levels.txt", PackIndexText(levels.Pack));
}
