// Beginning, serving and keeping a run through levels: the game only ever loads files the run
// folder holds, and each is put there by the launcher just before the game is told to load it.
#include "tools/launcher/CollectionRun.h"

#include "leveldata/CleanTitle.h"
#include "leveldata/CollectionPacks.h"
#include "leveldata/CollectionProgress.h"
#include "tools/launcher/LaunchFailure.h"
#include "tools/launcher/LevelSource.h"

#include <ostream>

namespace {
// The name of the levels as the window's title shows it: the file's name without its folders.
std::string ShortName(const std::string& name) {
  // With "a/levels/" end is 8 and start is 2, leaving "levels". When there is nothing but slashes,
  // or nothing at all, npos + 1 wraps to 0, and the guard below keeps end - 1 from wrapping in
  // turn; the name then comes out empty.
  const std::size_t end = name.find_last_not_of('/') + 1; // a folder given as "levels/"
  const std::size_t start = name.find_last_of('/', end == 0 ? 0 : end - 1) + 1;
  return CleanTitle(name.substr(start, end - start));
}
} // namespace

// An explicit level wins over a pack, and a pack over the finished levels, which count only when
// neither was asked for.
TRunStart ChooseStart(TLevelSource& levels, const std::set<int>& finished, int wanted, int pack) {
  const std::vector<int>& numbers = levels.Numbers();
  if (wanted > 0) {
    if (!levels.Has(wanted)) throw TLaunchFailure(levels.Name() + ": " + levels.WhyNotPlayable(wanted));
    return {wanted, false};
  }
  if (pack > 0) {
    if (!levels.HasPacks())
      throw TLaunchFailure(
          "--pack picks from a collection file, and " + levels.Name() + " is " + levels.Kind(), UsageStatus);
    // Filled only so that CountLine can tell the player how many levels there are; both counts are
    // the playable ones.
    TCollectionCount count;
    count.Levels = count.Playable = static_cast<int>(numbers.size());
    // An index into the playable levels, not a level number: with packs of ten, pack 3 begins at
    // index 20, the 21st playable level, whatever its number. The cast comes before the product,
    // so a large pack cannot overflow an int.
    const std::size_t first = static_cast<std::size_t>(pack - 1) * PackSize;
    if (first >= numbers.size())
      throw TLaunchFailure(levels.Name() + ": there is no pack " + std::to_string(pack) + ": " +
                           CountLine(count));
    return {numbers[first], false};
  }
  // Numbers ascend, so this finds the lowest unfinished level, even one skipped between finished
  // ones.
  for (int number : numbers)
    if (finished.count(number) == 0) return {number, false};
  // front() relies on a source never having an empty list.
  return {numbers.front(), true};
}

void ListLevels(TLevelSource& levels, const std::set<int>& finished, std::ostream& out) {
  int done = 0;
  levels.ForEachLevel([&](int number, const std::string& title) {
    // Only listed levels are counted, so a finished number that is not among the playable ones
    // cannot push the count past the total.
    const bool isFinished = finished.count(number) > 0;
    done += isFinished ? 1 : 0;
    out << (isFinished ? "[finished] " : "           ") << "level " << number
        << (title.empty() ? "" : " \"" + title + "\"") << "\n";
  });
  out << done << " of " << levels.Numbers().size() << " levels the game can play finished\n";
}

TCollectionRun::TCollectionRun(TLevelSource& levels, TCollectionProgress* progress, std::set<int> finished,
                               TRunFolder& folder, int start, std::ostream& warnings)
    : Levels(levels), Progress(progress), Finished(std::move(finished)), Folder(folder), Start(start),
      Warnings(warnings) {}

bool TCollectionRun::Answer(const TRunMessage& request, TRunMessage& answer) {
  try {
    if (request.Word == "start") {
      answer = Play(Start);
    } else if (request.Word == "finished" && Levels.Has(request.Level)) {
      // Recorded before Play builds its note, so the count shown there includes this level, and
      // the progress is kept even if putting the next level fails.
      KeepFinished(request.Level);
      const int next = Levels.After(request.Level);
      // With levels 1, 2 and 4, finishing 2 leads to 4, and finishing 4 gives 0 and so "won".
      answer = next == 0 ? TRunMessage{"won", 0, {}} : Play(next);
    } else if (request.Word == "select") {
      // A number that is not playable is still answered, so the conversation goes on.
      answer = Levels.Has(request.Level) ? Play(request.Level) : TRunMessage{"none", 0, {}};
    } else {
      return false;
    }
  } catch (const TLaunchFailure& failure) {
    Warnings << failure.what() << "\n";
    return false;
  }
  return true;
}

bool TCollectionRun::Serve(TRunChannel& channel) {
  // The result is held back until the buffered lines are answered: requests that came before the
  // game closed its end still get their turn.
  const bool open = channel.ReadAvailable();
  std::string line;
  while (channel.NextBufferedLine(line)) {
    TRunMessage request, answer;
    if (!ParseRunMessage(line, request) || !Answer(request, answer) || !channel.Send(answer)) return false;
  }
  return open;
}

// The title is stored only once Put has returned; if it throws, no entry is left, and a later
// request tries again.
TRunMessage TCollectionRun::Play(int number) {
  // A level played again is in the folder already, as the launcher put it.
  if (Titles.count(number) == 0) Titles[number] = CleanTitle(Levels.Put(number, Folder));
  const std::string& title = Titles[number];
  const std::string note = ShortName(Levels.Name()) + ": poziom " + std::to_string(number) +
                           (title.empty() ? "" : " \"" + title + "\"") + " (ukończone " +
                           std::to_string(Finished.size()) + " z " + std::to_string(Levels.Numbers().size()) +
                           ")";
  return {"play", number, note};
}

void TCollectionRun::KeepFinished(int number) {
  Finished.insert(number);
  std::string error;
  // The set in memory is updated first, so this run counts the level even when saving fails.
  // Saving is tried again at each finished level; only the warning is held to one.
  if (!Progress || Progress->MarkFinished(number, error) || ProgressWarned) return;
  Warnings << Levels.Name() << ": the progress cannot be kept: " << error << "\n";
  ProgressWarned = true;
}
