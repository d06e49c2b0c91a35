// The levels the game plays through from --levels: a collection in the common format, a folder
// of the game's level files, or one level file of the game. Each level is known by its number
// (in the collection, or its file's) and put into the run folder when the game asks for it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TInputFile;
class TRunFolder;
struct TLevel;

class TLevelSource {
public:
  virtual ~TLevelSource() = default;

  // The playable levels' numbers, ascending; never empty.
  const std::vector<int>& Numbers() const { return PlayableNumbers; }
  // What the levels hold, as a key of the player's progress through them.
  const std::string& Key() const { return ContentKey; }
  // The name the player gave, as messages name the levels.
  const std::string& Name() const { return GivenName; }
  bool Has(int number) const;
  // The number after `number` among the playable ones; 0 after the last.
  int After(int number) const;

  // Writes the level into the folder as plansza<number>.txt and gives its title (maybe empty).
  // Throws TLaunchFailure when it cannot, or when the level is gone.
  virtual std::string Put(int number, TRunFolder& folder) = 0;
  // Calls show with each playable level's number and title, in order.
  virtual void ForEachLevel(const std::function<void(int, const std::string&)>& show) = 0;
  // Why there is no playable level `number`, for a line after the levels' name.
  virtual std::string WhyNotPlayable(int number);
  // What the levels are, as a line names them: "a collection", "a folder", ...
  virtual const char* Kind() const = 0;
  // Whether the levels fall into packs of ten, as a collection's do.
  virtual bool HasPacks() const { return false; }

protected:
  explicit TLevelSource(std::string name) : GivenName(std::move(name)) {}

  std::vector<int> PlayableNumbers;
  std::string ContentKey;

private:
  std::string GivenName;
};

// Whether the open file is one level file of the game with a box to push; level holds it then.
bool ReadGameLevelFile(TInputFile& file, TLevel& level);

// Finds what the path holds and reads its levels. Throws TLaunchFailure when it is missing,
// unreadable, neither folder nor file, or holds no level the game can play, saying why; and
// with UsageStatus for --pack (packGiven) with a folder, before it is read.
std::unique_ptr<TLevelSource> OpenLevelSource(const std::string& path, const std::string& givenName,
                                              bool packGiven);
