// The pack logic: each level judged by the importer and the static checks, numbered among the
// playable ones, and the two commands that list the packs and write one out.
#include "CollectionPacks.h"

#include "LevelReport.h"
#include "CommonFormatImport.h"
#include "InputFile.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <vector>

namespace {
// Adds an s for every count but 1: "1 pack", "0 packs", "12 packs".
std::string Plural(int count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}
} // namespace

// An empty result means playable, and only then is level assigned; otherwise it keeps what it
// held. Several import errors are joined by "; " into one reason, so that a skipped level still
// takes a single line.
std::string WhyUnplayable(const std::string& levelText, TLevel& level) {
  std::istringstream text(levelText);
  TImportResult imported = ImportCommonFormatText(text);
  std::string reasons;
  for (const std::string& error : imported.Errors)
    reasons += (reasons.empty() ? "" : "; ") + error;
  if (!reasons.empty()) return reasons;
  // Reached only when the import gave no error, so imported.Level is whole enough to inspect.
  // Three boxes on two targets are refused as "3 boxes but only 2 targets", while spare targets
  // are let through.
  const TLevelReport report = InspectLevel(imported.Level);
  if (!report.OpenBorder.empty()) return "open border: the player could walk off the board";
  if (report.Boxes > report.Targets)
    return std::to_string(report.Boxes) + (report.Boxes == 1 ? " box" : " boxes") + " but only " +
           Plural(report.Targets, "target") + ": it can never be finished";
  level = imported.Level;
  return "";
}

// Both callbacks run while the collection is still being read, and for each level exactly one of
// them is called. A read error is known only on return, in count.Error, when levels may already
// have been handed out, so callers look at it before they trust the result.
TCollectionCount
SortIntoPacks(std::istream& collection,
              const std::function<void(const TCollectionLevel&, TPackPlace, const TLevel&)>& onPlayable,
              const std::function<void(const TCollectionLevel&, const std::string& reason)>& onSkipped) {
  TCollectionCount count;
  count.Error = ReadCollection(collection, [&](const TCollectionLevel& entry) {
    ++count.Levels;
    TLevel level;
    // The extent first: of a block too tall for the board only some lines were kept.
    std::string reason = WhyLevelTooLarge(entry.Width, entry.Height);
    // The text is imported only if the size has passed, so the reason for a level that is too
    // large is its size and not some fault of a text cut short.
    if (reason.empty()) reason = WhyUnplayable(entry.Text, level);
    if (!reason.empty()) {
      onSkipped(entry, reason);
      return;
    }
    // Computed before Playable is raised, so it counts the playable levels ahead of this one. With
    // ten levels to a pack, the eleventh finds Playable at 10 and gets pack 10 / 10 + 1 = 2, place
    // 10 % 10 + 1 = 1. Skipped levels return earlier and take up no place.
    const TPackPlace place{count.Playable / PackSize + 1, count.Playable % PackSize + 1};
    ++count.Playable;
    onPlayable(entry, place, level);
  });
  return count;
}

namespace {
std::string CountLine(const TCollectionCount& count) {
  return Plural(count.Playable, "level") + " the game can play, in " + Plural(count.Packs(), "pack");
}

std::string Named(const TCollectionLevel& entry) {
  return "level " + std::to_string(entry.Number) + (entry.Title.empty() ? "" : " \"" + entry.Title + "\"");
}

// Numbered by place in the pack, from 1, so every pack is written under the same names.
std::string FileOfPlace(int place) { return "plansza" + std::to_string(place) + ".txt"; }

// Whether the collection file is open; if not, says on err why.
bool CollectionOpen(const std::string& fileName, const TInputFile& file, std::ostream& err) {
  switch (file.Outcome()) {
  case TInputStatus::Open:
    return true;
  case TInputStatus::Folder:
    err << fileName << ": error: a folder, not a collection file\n";
    break;
  case TInputStatus::NotRegular:
    err << fileName << ": error: " << file.Refusal() << "\n";
    break;
  case TInputStatus::CannotOpen:
    err << fileName << ": error: cannot open the collection\n";
    break;
  }
  return false;
}

// The error of a collection that was read, if any: unreadable to its end, or nothing to play.
bool CollectionUsable(const std::string& fileName, const TCollectionCount& count, std::ostream& err) {
  // A read error goes first: after it the count of playable levels may be short, and "no level"
  // would mislead.
  if (!count.Error.empty())
    err << fileName << ": error: " << count.Error << "\n";
  else if (count.Playable == 0)
    err << fileName << ": error: no level the game can play among its " << Plural(count.Levels, "level")
        << "\n";
  return count.Error.empty() && count.Playable > 0;
}

// A warning only: skipped levels do not make listing or writing a pack fail as long as one
// playable level is left.
void ReportSkipped(const std::string& fileName, const TCollectionLevel& entry, const std::string& reason,
                   std::ostream& err) {
  err << fileName << ": warning: " << Named(entry) << " skipped: " << reason << "\n";
}

// A level kept until the whole collection has been read: Entry gives its number and title for the
// index, Level the board to write.
struct TPackLevel {
  TCollectionLevel Entry;
  TLevel Level;
};

bool WriteFile(const std::string& name, const std::string& text, std::ostream& err) {
  // Binary mode keeps each line end a single '\n' on every platform.
  std::ofstream file(name, std::ios::binary);
  file << text;
  // Closed before the test, since the last buffered text is written only now and a full disk may
  // not show until then.
  file.close();
  if (!file) err << name << ": error: cannot write the file\n";
  return static_cast<bool>(file);
}

// Stops at the first file that cannot be written. The index comes last, so it is written only
// after every level file was. Each of its lines holds the file name, the level's number in the
// collection and the title if there is one, as in "plansza2.txt 14 Corners".
bool WritePack(const std::vector<TPackLevel>& levels, const std::string& folder, std::ostream& err) {
  std::string index;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const std::string name = FileOfPlace(static_cast<int>(i) + 1);
    if (!WriteFile(folder + "/" + name, LevelText(levels[i].Level), err)) return false;
    index += name + " " + std::to_string(levels[i].Entry.Number) +
             (levels[i].Entry.Title.empty() ? "" : " " + levels[i].Entry.Title) + "\n";
  }
  return WriteFile(folder + "/levels.txt", index, err);
}
} // namespace

// Prints each level as it is read, so when the collection turns out unreadable further on, the
// lines before that point are already out. The closing count appears only for a usable collection.
bool ListCollection(const std::string& fileName, std::ostream& out, std::ostream& err) {
  TInputFile file(fileName);
  if (!CollectionOpen(fileName, file, err)) return false;
  const TCollectionCount count = SortIntoPacks(
      file,
      [&](const TCollectionLevel& entry, TPackPlace place, const TLevel&) {
        out << "pack " << place.Pack << ", level " << place.Place << ": " << Named(entry) << "\n";
      },
      [&](const TCollectionLevel& entry, const std::string& reason) {
        ReportSkipped(fileName, entry, reason, err);
      });
  if (!CollectionUsable(fileName, count, err)) return false;
  out << CountLine(count) << "\n";
  return true;
}

// Reads the whole collection before it writes anything, so a read error or a pack that does not
// exist leaves the folder untouched. Levels skipped in other packs are reported too, since the
// places depend on them.
bool ImportPack(const std::string& fileName, int pack, const std::string& folder, std::ostream& out,
                std::ostream& err) {
  TInputFile file(fileName);
  if (!CollectionOpen(fileName, file, err)) return false;
  std::vector<TPackLevel> levels;
  const TCollectionCount count = SortIntoPacks(
      file,
      [&](const TCollectionLevel& entry, TPackPlace place, const TLevel& level) {
        if (place.Pack == pack) levels.push_back({entry, level});
      },
      [&](const TCollectionLevel& entry, const std::string& reason) {
        ReportSkipped(fileName, entry, reason, err);
      });
  if (!CollectionUsable(fileName, count, err)) return false;
  // Pack numbers outside the collection end here: with 23 playable levels and ten to a pack, pack
  // 4 gets no level.
  if (levels.empty()) {
    err << fileName << ": error: there is no pack " << pack << ": " << CountLine(count) << "\n";
    return false;
  }
  if (!WritePack(levels, folder, err)) return false;
  // The range is in collection numbers, which count skipped levels too, so a pack of ten may well
  // read "11 to 22".
  out << fileName << ": pack " << pack << " written to " << folder << ": "
      << Plural(static_cast<int>(levels.size()), "level") << ", " << levels.front().Entry.Number << " to "
      << levels.back().Entry.Number << " of the collection\n";
  return true;
}
