// The index of a collection's playable levels and the kinds of reasons for the rest.
#include "leveldata/CollectionIndex.h"

#include "game/Board.h"

namespace {
std::string Plural(int count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}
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
  const std::string first = reason.substr(0, reason.find("; "));
  if (StartsWith(first, "the level is ") && Contains(first, "larger than the board"))
    return "larger than the " + std::to_string(BoardSize) + " by " + std::to_string(BoardSize) + " board";
  if (StartsWith(first, "no box")) return "without a box";
  if (StartsWith(first, "every box is already on a target")) return "with every box already on a target";
  if (StartsWith(first, "open border")) return "with an open border";
  if (Contains(first, "it can never be finished")) return "with more boxes than targets";
  if (StartsWith(first, "the player stands on a goal")) return "with the player on a goal";
  if (first == "no player") return "without a player";
  if (Contains(first, " players")) return "with more than one player";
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
