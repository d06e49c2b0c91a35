// The three kinds of levels --levels names. A collection is read through once for its playable
// levels and read again for each level the game asks for, so nothing but their numbers is kept.
#include "tools/launcher/LevelSource.h"

#include "game/InputFile.h"
#include "game/Level.h"
#include "game/LevelReader.h"
#include "leveldata/CollectionIndex.h"
#include "leveldata/CollectionProgress.h"
#include "leveldata/CommonFormatImport.h"
#include "tools/launcher/LaunchFailure.h"
#include "tools/launcher/LaunchOptions.h"
#include "tools/launcher/RunFolder.h"
#include "tools/launcher/RunLevels.h"

#include <algorithm>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr std::size_t MaxLevelFileBytes = 64u << 10; // bytes of a level file taken into its key

void Rewind(std::istream& file) {
  file.clear();
  file.seekg(0);
}

TInputFile& OpenOrFail(TInputFile& file, const std::string& name) {
  if (!file.IsOpen()) throw TLaunchFailure("cannot read " + name + ": " + file.Refusal());
  return file;
}

// A collection in the common format, kept open for the levels the game asks for: the index, the
// key and every level come from the one file opened.
class TCollectionSource final : public TLevelSource {
public:
  TCollectionSource(const std::string& path, const std::string& name) : TLevelSource(name), File(path) {
    OpenOrFail(File, name);
    Index = IndexCollection(File);
    PlayableNumbers = Index.Playable;
    Rewind(File);
    ContentKey = CollectionKey(File);
  }

  const TCollectionIndex& CollectionIndex() const { return Index; }
  TInputFile& OpenFile() { return File; }

  std::string Put(int number, TRunFolder& folder) override {
    TPackLevel level;
    std::string why;
    Rewind(File);
    if (!FindPlayableLevel(File, number, level, why)) throw TLaunchFailure(Name() + ": " + why);
    folder.WriteFile(FileOfPlace(number), LevelText(level.Level));
    return level.Entry.Title;
  }

  void ForEachLevel(const std::function<void(int, const std::string&)>& show) override {
    Rewind(File);
    SortIntoPacks(
        File,
        [&](const TCollectionLevel& entry, TPackPlace, const TLevel&) { show(entry.Number, entry.Title); },
        [](const TCollectionLevel&, const std::string&) {});
  }

  const char* Kind() const override { return "a collection"; }
  bool HasPacks() const override { return true; }

  std::string WhyNotPlayable(int number) override {
    TPackLevel level;
    std::string why;
    Rewind(File);
    FindPlayableLevel(File, number, level, why);
    return why;
  }

private:
  TInputFile File;
  TCollectionIndex Index;
};

// One level file of the game, played as level 1.
class TGameLevelSource final : public TLevelSource {
public:
  TGameLevelSource(const std::string& name, const TLevel& level, std::string key)
      : TLevelSource(name), Level(level) {
    PlayableNumbers = {1};
    ContentKey = std::move(key);
  }

  std::string Put(int number, TRunFolder& folder) override {
    folder.WriteFile(FileOfPlace(number), LevelText(Level));
    return {};
  }

  void ForEachLevel(const std::function<void(int, const std::string&)>& show) override { show(1, {}); }
  const char* Kind() const override { return "one level file of the game"; }

private:
  TLevel Level;
};

// A folder of level files plansza1.txt ... plansza10.txt, linked into the run folder, so a level
// changed in its folder is played as changed when loaded again.
class TFolderSource final : public TLevelSource {
public:
  TFolderSource(const std::string& folder, const std::string& name, bool packGiven)
      : TLevelSource(name), Folder(folder) {
    PlayableNumbers = FolderLevelPlaces(folder, name, packGiven);
    std::ostringstream contents;
    for (int place : PlayableNumbers)
      contents << FileOfPlace(place) << "\n" << Head(PathOf(place)) << "\n";
    std::istringstream key(contents.str());
    ContentKey = CollectionKey(key);
  }

  std::string Put(int number, TRunFolder& folder) override {
    folder.Link(PathOf(number), FileOfPlace(number));
    return {};
  }

  void ForEachLevel(const std::function<void(int, const std::string&)>& show) override {
    for (int number : PlayableNumbers)
      show(number, {});
  }
  const char* Kind() const override { return "a folder"; }

private:
  std::string PathOf(int place) const { return Folder + "/" + FileOfPlace(place); }

  static std::string Head(const std::string& path) {
    TInputFile file(path);
    std::string text(MaxLevelFileBytes, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(file.IsOpen() ? static_cast<std::size_t>(file.gcount()) : 0);
    return text;
  }

  std::string Folder;
};

// A file is a collection; one without a level of the common format may be a level file of the
// game itself.
std::unique_ptr<TLevelSource> OpenFile(const std::string& path, const std::string& name) {
  if (access(path.c_str(), R_OK) != 0) throw TLaunchFailure("cannot read the collection " + name);
  auto collection = std::make_unique<TCollectionSource>(path, name);
  const TCollectionIndex& index = collection->CollectionIndex();
  if (!index.Count.Error.empty()) throw TLaunchFailure(name + ": " + index.Count.Error);
  if (!index.Playable.empty()) return collection;
  TLevel level;
  if (index.Count.Levels == 0 && ReadGameLevelFile(collection->OpenFile(), level))
    return std::make_unique<TGameLevelSource>(name, level, collection->Key());
  throw TLaunchFailure(
      name + ": no level the game can play: " + SkippedSummary(index.Count.Levels, index.SkippedKinds));
}
} // namespace

bool ReadGameLevelFile(TInputFile& file, TLevel& level) {
  if (!file.IsOpen()) return false;
  Rewind(file);
  try {
    level = ReadLevelText(file);
  } catch (const TLevelError&) {
    return false;
  }
  return !level.Starts.empty() && WhyNothingToPush(level).empty();
}

bool TLevelSource::Has(int number) const {
  return std::binary_search(PlayableNumbers.begin(), PlayableNumbers.end(), number);
}

int TLevelSource::After(int number) const {
  const auto next = std::upper_bound(PlayableNumbers.begin(), PlayableNumbers.end(), number);
  return next == PlayableNumbers.end() ? 0 : *next;
}

std::string TLevelSource::WhyNotPlayable(int number) { return "there is no level " + std::to_string(number); }

std::unique_ptr<TLevelSource> OpenLevelSource(const std::string& path, const std::string& givenName,
                                              bool packGiven) {
  struct stat found;
  if (path.empty() || stat(path.c_str(), &found) != 0)
    throw TLaunchFailure((path.empty() ? "the path of --levels" : givenName) + " does not exist");
  if (S_ISDIR(found.st_mode)) return std::make_unique<TFolderSource>(path, givenName, packGiven);
  if (S_ISREG(found.st_mode)) return OpenFile(path, givenName);
  throw TLaunchFailure(givenName + " is neither a folder of level files nor a collection file");
}
