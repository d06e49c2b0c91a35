// The pack logic: each level judged by the importer and the static checks, numbered among the
// playable ones, and the two commands that list the packs and write one out.
#include "leveldata/CollectionPacks.h"

#include "game/InputFile.h"
#include "leveldata/CommonFormatImport.h"
#include "leveldata/FileReplacement.h"
#include "leveldata/LevelReport.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <limits>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
constexpr std::size_t MaxPlaceDigits = 9; // digits of a level file's number that fit an int

std::string Plural(int count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}
} // namespace

std::string WhyUnplayable(const std::string& levelText, TLevel& level) {
  std::istringstream text(levelText);
  TImportResult imported = ImportCommonFormatText(text);
  std::string reasons;
  for (const std::string& error : imported.Errors)
    reasons += (reasons.empty() ? "" : "; ") + error;
  if (!reasons.empty()) return reasons;
  const TLevelReport report = InspectLevel(imported.Level);
  if (!report.OpenBorder.empty()) return "open border: the player could walk off the board";
  if (report.Boxes > report.Targets)
    return std::to_string(report.Boxes) + (report.Boxes == 1 ? " box" : " boxes") + " but only " +
           Plural(report.Targets, "target") + ": it can never be finished";
  level = imported.Level;
  return "";
}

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
    if (reason.empty()) reason = WhyUnplayable(entry.Text, level);
    if (!reason.empty()) {
      onSkipped(entry, reason);
      return;
    }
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
  if (!count.Error.empty())
    err << fileName << ": error: " << count.Error << "\n";
  else if (count.Playable == 0)
    err << fileName << ": error: no level the game can play among its " << Plural(count.Levels, "level")
        << "\n";
  return count.Error.empty() && count.Playable > 0;
}

void ReportSkipped(const std::string& fileName, const TCollectionLevel& entry, const std::string& reason,
                   std::ostream& err) {
  err << fileName << ": warning: " << Named(entry) << " skipped: " << reason << "\n";
}

struct TPackLevel {
  TCollectionLevel Entry;
  TLevel Level;
};

bool ReportWriteError(const std::string& path, const std::string& error, std::ostream& err) {
  err << path << ": error: cannot write the file: " << error << "\n";
  return false;
}

// The place of a level file as the game names them, plansza<N>.txt; 0 for any other name.
// Numbers too long to matter count as above any pack.
int PlaceOfFileName(const std::string& name) {
  const std::string prefix = "plansza", suffix = ".txt";
  if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
    return 0;
  const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  if (digits[0] == '0' || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  return digits.size() > MaxPlaceDigits ? std::numeric_limits<int>::max() : std::stoi(digits);
}

// Level files of an older, larger pack beyond this one's last level would be played after it.
// Only they go: a link is removed, never what it names.
bool RemoveLevelFilesBeyond(const std::string& folder, int lastPlace, std::ostream& err) {
  std::vector<std::string> beyond;
  if (DIR* listing = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(listing))
      if (PlaceOfFileName(entry->d_name) > lastPlace) beyond.push_back(folder + "/" + entry->d_name);
    closedir(listing);
  } else {
    err << folder << ": error: cannot list the folder for older level files: " << std::strerror(errno)
        << "\n";
    return false;
  }
  for (const std::string& path : beyond)
    if (unlink(path.c_str()) != 0) {
      err << path << ": error: cannot remove this level file beyond the pack: " << std::strerror(errno)
          << "\n";
      return false;
    }
  return true;
}

// Every file is written before any is put in place, so a refused target or a full disk leaves
// the folder's old pack whole.
bool WritePack(const std::vector<TPackLevel>& levels, const std::string& folder, std::ostream& err) {
  std::vector<TFileReplacement> files;
  files.reserve(levels.size() + 1);
  std::string index, error;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const std::string name = FileOfPlace(static_cast<int>(i) + 1);
    files.emplace_back(folder + "/" + name);
    if (!files.back().Write(LevelText(levels[i].Level), error))
      return ReportWriteError(files.back().TargetPath(), error, err);
    index += name + " " + std::to_string(levels[i].Entry.Number) +
             (levels[i].Entry.Title.empty() ? "" : " " + levels[i].Entry.Title) + "\n";
  }
  files.emplace_back(folder + "/levels.txt");
  if (!files.back().Write(index, error)) return ReportWriteError(files.back().TargetPath(), error, err);
  for (TFileReplacement& file : files)
    if (!file.Commit(error)) return ReportWriteError(file.TargetPath(), error, err);
  return RemoveLevelFilesBeyond(folder, static_cast<int>(levels.size()), err);
}
} // namespace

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
  if (levels.empty()) {
    err << fileName << ": error: there is no pack " << pack << ": " << CountLine(count) << "\n";
    return false;
  }
  if (!WritePack(levels, folder, err)) return false;
  out << fileName << ": pack " << pack << " written to " << folder << ": "
      << Plural(static_cast<int>(levels.size()), "level") << ", " << levels.front().Entry.Number << " to "
      << levels.back().Entry.Number << " of the collection\n";
  return true;
}
