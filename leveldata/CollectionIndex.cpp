// The index of a collection's playable levels and the kinds of reasons for the rest.
#include "leveldata/CollectionIndex.h"

#include "game/Board.h"

namespace {
// The kinds of the reasons a level is skipped for, found by the words each reason holds; the
// first that matches names it, so a player on a goal counts as that however many players there
// are. Each kind reads after a count: "3 larger than ...", "all larger than ...".
struct TSkipKindWords {
  const char* Words;
  const char* Kind;
};
const TSkipKindWords SkipKinds[] = {
    {"larger than the board", "larger than the 20 by 20 board"},
    {"stands on a goal", "with the player on a goal"},
    {"no player", "without a player"},
    {" players", "with more than one player"},
    {"no box: nothing to push", "without a box"},
    {"already on a target: nothing to push", "with every box already on a target"},
    {"open border", "with an open border"},
    {"can never be finished", "with more boxes than targets"},
};
static_assert(BoardSize == 20, "the kinds name the board's size");
} // namespace

TCollectionIndex IndexCollection(std::istream& collection) {
  TCollectionIndex index;
  index.Count = SortIntoPacks(
      collection,
      [&](const TCollectionLevel& entry, TPackPlace, const TLevel&) {
        index.Playable.push_back(entry.Number);
      },
      [&](const TCollectionLevel&, const std::string& reason) { ++index.SkippedKinds[SkipKind(reason)]; });
  return index;
}

bool FindPlayableLevel(std::istream& collection, int number, TPackLevel& found, std::string& why) {
  why = "there is no level " + std::to_string(number);
  bool playable = false;
  SortIntoPacks(
      collection,
      [&](const TCollectionLevel& entry, TPackPlace, const TLevel& level) {
        if (entry.Number != number) return;
        found = {entry, level};
        playable = true;
      },
      [&](const TCollectionLevel& entry, const std::string& reason) {
        if (entry.Number == number) why = "level " + std::to_string(number) + " cannot be played: " + reason;
      });
  if (playable) why.clear();
  return playable;
}

std::string SkipKind(const std::string& reason) {
  for (const TSkipKindWords& kind : SkipKinds)
    if (reason.find(kind.Words) != std::string::npos) return kind.Kind;
  return "that cannot be read as levels";
}

std::string SkippedSummary(int levels, const std::map<std::string, int>& skippedKinds) {
  if (levels == 0) return "no level at all";
  if (skippedKinds.size() == 1 && skippedKinds.begin()->second == levels)
    return Plural(levels, "level") + (levels == 1 ? ", " : ", all ") + skippedKinds.begin()->first;
  std::string summary = Plural(levels, "level") + ":";
  const char* separator = " ";
  for (const auto& [kind, count] : skippedKinds) {
    summary += separator + std::to_string(count) + " " + kind;
    separator = ", ";
  }
  return summary;
}
