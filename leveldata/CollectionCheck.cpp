// The whole-collection check: the pack sorting's levels solved one by one as they are read, the
// time shared out between them, and the tally with its one-line summary.
#include "leveldata/CollectionCheck.h"

#include "leveldata/CollectionIndex.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {
using TClock = std::chrono::steady_clock;

double SecondsSince(TClock::time_point start) {
  return std::chrono::duration<double>(TClock::now() - start).count();
}

std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

TCheckedLevel Untried(const TCollectionLevel& entry, TCollectionVerdict verdict, const std::string& reason) {
  TCheckedLevel checked;
  checked.Entry = entry;
  checked.Verdict = verdict;
  checked.Reason = reason;
  return checked;
}

TCheckedLevel Solve(const TCollectionLevel& entry, const TLevel& level, const TSolveLimits& limits) {
  TCheckedLevel checked = Untried(entry, TCollectionVerdict::Unknown, "");
  const TClock::time_point start = TClock::now();
  checked.Found = FindVerifiedSolution(level, limits);
  checked.Seconds = SecondsSince(start);
  const TSolveResult& solved = checked.Found.Solved;
  if (checked.Found.Verified()) {
    checked.Verdict = TCollectionVerdict::Solved;
  } else if (solved.Status == TSolveStatus::Unsolvable) {
    checked.Verdict = TCollectionVerdict::Unsolvable;
    checked.Reason = solved.Reason;
  } else {
    // A solution the rules do not finish proves nothing either way.
    checked.Verdict = TCollectionVerdict::Unknown;
    checked.Reason = solved.Status == TSolveStatus::Solved ? checked.Found.Failure : solved.Reason;
  }
  return checked;
}
} // namespace

void TCollectionTally::Add(const TCheckedLevel& level) {
  switch (level.Verdict) {
  case TCollectionVerdict::Solved:
    ++Solved;
    PushOptimal += level.Found.Solved.PushOptimal ? 1 : 0;
    break;
  case TCollectionVerdict::Unsolvable:
    ++Unsolvable;
    break;
  case TCollectionVerdict::NotTried:
    ++NotTried;
    [[fallthrough]];
  case TCollectionVerdict::Unknown:
    ++Unknown;
    break;
  case TCollectionVerdict::Skipped: {
    ++Skipped;
    const std::string kind = SkipKind(level.Reason);
    const auto same = std::find_if(SkippedFor.begin(), SkippedFor.end(),
                                   [&kind](const auto& counted) { return counted.first == kind; });
    if (same == SkippedFor.end())
      SkippedFor.emplace_back(kind, 1);
    else
      ++same->second;
    return;
  }
  }
  ++Checked;
}

TCollectionCheck CheckCollection(std::istream& collection, const TCollectionCheckLimits& limits,
                                 const std::function<void(const TCheckedLevel&)>& onLevel) {
  const TClock::time_point start = TClock::now();
  TCollectionCheck check;
  int playableSeen = 0;
  bool totalSpent = false;
  const auto report = [&](const TCheckedLevel& checked) {
    check.Tally.Add(checked);
    onLevel(checked);
  };
  check.Count = SortIntoPacks(
      collection,
      [&](const TCollectionLevel& entry, TPackPlace place, const TLevel& level) {
        ++playableSeen;
        if (limits.Pack != 0 && place.Pack != limits.Pack) return;
        TSolveLimits levelLimits = limits.PerLevel;
        bool restGiven = false;
        if (limits.MaxTotalSeconds > 0) {
          const double left = limits.MaxTotalSeconds - SecondsSince(start);
          if (left <= 0 || totalSpent) {
            report(Untried(entry, TCollectionVerdict::NotTried, "total time spent"));
            return;
          }
          // The last level tried gets what is left, so the run ends within its bound.
          restGiven = left < levelLimits.MaxSeconds;
          levelLimits.MaxSeconds = std::min(levelLimits.MaxSeconds, left);
        }
        const TCheckedLevel checked = Solve(entry, level, levelLimits);
        // Given the rest and come back unknown, the level searched until the margin a search keeps
        // for its end: too little time is left to start another.
        totalSpent = restGiven && checked.Verdict == TCollectionVerdict::Unknown;
        report(checked);
      },
      [&](const TCollectionLevel& entry, const std::string& reason) {
        // A skipped level goes with the pack of the playable level before it, and those before
        // the first with pack 1, so that each lands in a pack that exists.
        if (limits.Pack != 0 && std::max(playableSeen - 1, 0) / PackSize + 1 != limits.Pack) return;
        report(Untried(entry, TCollectionVerdict::Skipped, reason));
      });
  check.Tally.Seconds = SecondsSince(start);
  return check;
}

std::string WhyCheckFellShort(const TCollectionCheck& check, int pack) {
  const bool noSuchPack = pack != 0 && check.Tally.Checked == 0;
  if (check.Count.Error.empty() && check.Count.Playable > 0 && !noSuchPack) return "";
  // With no level of its own, a pack says why the collection has none, or that it is not there.
  return WhyNoPack(TCollectionPack{check.Count, {}}, std::max(pack, 1));
}

std::string TallyLine(const TCollectionTally& tally) {
  std::string line = Plural(tally.Checked, "level") + " checked: " + std::to_string(tally.Solved) +
                     " solved (" + std::to_string(tally.PushOptimal) + " push-optimal), " +
                     std::to_string(tally.Unsolvable) + " unsolvable, " + std::to_string(tally.Unknown) +
                     " unknown";
  if (tally.NotTried > 0) line += " (" + std::to_string(tally.NotTried) + " not tried)";
  line += "; " + std::to_string(tally.Skipped) + " skipped";
  for (std::size_t i = 0; i < tally.SkippedFor.size(); ++i)
    line +=
        (i == 0 ? " (" : ", ") + std::to_string(tally.SkippedFor[i].second) + " " + tally.SkippedFor[i].first;
  if (!tally.SkippedFor.empty()) line += ")";
  return line + "; " + Fixed(tally.Seconds, 2) + " s in all";
}
