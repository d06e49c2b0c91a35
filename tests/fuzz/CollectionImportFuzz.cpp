// Fuzz target: any bytes as a level collection in the common text format, split into levels,
// each imported and judged, as the level checker's --list and --import --pack do. Every level
// the game can play must come out as a level file that the game's own reader reads back to the
// same board, and every title must be one bounded line of printable text. The whole input is also
// imported as one level file.
#include "leveldata/CollectionPacks.h"
#include "leveldata/CommonFormatImport.h"
#include "leveldata/LevelReport.h"
#include "tests/fuzz/MemoryStream.h"

#include <algorithm>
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

// A block's kept lines: level lines, no more than MaxKeptLevelRows, and all of a block that fits.
// A line cut at MaxLineBytes is the start of a longer level line, which may be spaces alone
// (tabs expanded) so far.
void CheckLevelLines(const TCollectionLevel& entry) {
  std::istringstream lines(entry.Text);
  int count = 0, width = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    Check(line.size() <= MaxLineBytes && (line.size() == MaxLineBytes || IsCommonFormatLevelLine(line)));
    width = std::max(width, static_cast<int>(line.size()));
  }
  Check(count > 0 && entry.Text.back() == '\n');
  Check(count == std::min(entry.Height, MaxKeptLevelRows) && width <= entry.Width);
  Check(entry.Height <= MaxKeptLevelRows ? width == entry.Width
                                         : entry.Width <= static_cast<int>(MaxLineBytes));
}

// The whole input as one level file: the first block is imported or refused, never more.
void CheckSingleImport(const std::uint8_t* data, std::size_t size) {
  TMemoryStream text(data, size);
  const TImportResult imported = ImportCommonFormatText(text);
  Check(!imported.Errors.empty() || imported.Level.Starts.size() == 1);
}

// The file the game will play holds exactly the board that was judged playable.
void CheckPlayable(const TLevel& level) {
  std::istringstream text(LevelText(level));
  const TLevel reread = ReadLevelText(text);
  Check(reread.Board == level.Board && reread.Starts.size() == 1 && reread.Starts == level.Starts);
  const TLevelReport report = InspectLevel(reread);
  Check(report.OpenBorder.empty() && report.Boxes <= report.Targets);
  Check(std::count(level.Board.begin(), level.Board.end(), CellBox) > 0);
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
        CheckLevelLines(entry);
        CheckPlayable(level);
      },
      [&](const TCollectionLevel& entry, const std::string& reason) {
        Check(entry.Number == ++delivered && !reason.empty());
        Check(entry.Height <= BoardSize || reason == WhyLevelTooLarge(entry.Width, entry.Height));
        CheckTitle(entry.Title);
        CheckLevelLines(entry);
      });
  Check(count.Error.empty() && count.Levels == delivered && count.Playable == playable);
  CheckSingleImport(data, size);
  return 0;
}
