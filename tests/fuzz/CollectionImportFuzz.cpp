// Fuzz target: any bytes as a level collection in the common text format, split into levels,
// each imported and judged, as the level checker's --list and --import --pack do. Every level
// the game can play must come out as a level file that the game's own reader reads back to the
// same board, and every title must be one bounded line of printable text.
#include "CollectionPacks.h"
#include "LevelReport.h"
#include "MemoryStream.h"
#include "CommonFormatImport.h"

#include <cstdlib>
#include <sstream>

namespace {
void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckTitle(const std::string& title) {
  Check(title.size() <= MaxTitleBytes);
  for (unsigned char c : title)
    Check(c >= 0x20 && c != 0x7f);
  Check(title.empty() || (title.front() != ' ' && title.back() != ' '));
}

void CheckLevelLines(const std::string& text) {
  std::istringstream lines(text);
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count)
    Check(line.size() <= MaxLineBytes && IsCommonFormatLevelLine(line));
  Check(count > 0 && text.back() == '\n');
}

// The file the game will play holds exactly the board that was judged playable.
void CheckPlayable(const TLevel& level) {
  std::istringstream text(LevelText(level));
  const TLevel reread = ReadLevelText(text);
  Check(reread.Board == level.Board && reread.Starts.size() == 1 && reread.Starts == level.Starts);
  const TLevelReport report = InspectLevel(reread);
  Check(report.OpenBorder.empty() && report.Boxes <= report.Targets);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TMemoryStream collection(data, size);
  int delivered = 0, playable = 0;
  const TCollectionCount count = SortIntoPacks(
      collection,
      [&](const TCollectionLevel& entry, TPackPlace place, const TLevel& level) {
        Check(entry.Number == ++delivered);
        Check(place.Pack == playable / PackSize + 1 && place.Place == playable % PackSize + 1);
        ++playable;
        CheckTitle(entry.Title);
        CheckLevelLines(entry.Text);
        CheckPlayable(level);
      },
      [&](const TCollectionLevel& entry, const std::string& reason) {
        Check(entry.Number == ++delivered && !reason.empty());
        CheckTitle(entry.Title);
        CheckLevelLines(entry.Text);
      });
  Check(count.Error.empty() && count.Levels == delivered && count.Playable == playable);
  return 0;
}
