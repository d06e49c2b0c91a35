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
} // namespace

std::string Plural(int count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

std::string WhyUnplayable(const std::string& levelText, TLevel& level) {
  std::istringstream text(levelText);
  TImportResult imported = ImportCommonFormatText(text);
  std::string reasons;
  for (const std::string& error : imported.Errors)
    reasons += (reasons.empty() ? "" : "; ") + error;
  if (!reasons.empty()) return reasons;
  const std::string nothingToPush = WhyNothingToPush(imported.Level);
  if (!nothingToPush.empty()) return nothingToPush;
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

std::string CountLine(const TCollectionCount& count) {
  return Plural(count.Playable, "level") + " the game can play, in " + Plural(count.Packs(), "pack");
}

std::string FileOfPlace(int place) { return "plansza" + std::to_string(place) + ".txt"; }

namespace {
// Why a collection that was read gives nothing to play: unreadable to its end, or no level the
// game can play. Empty when it has a level to play.
std::string WhyUnusable(const TCollectionCount& count) {
  if (!count.Error.empty()) return count.Error;
  if (count.Playable == 0) return "no level the game can play among its " + Plural(count.Levels, "level");
  return "";
}
} // namespace

TCollectionPack
ReadPack(std::istream& collection, int pack,
         const std::function<void(const TCollectionLevel&, const std::string& reason)>& onSkipped) {
  TCollectionPack read;
  read.Count = SortIntoPacks(
      collection,
      [&](const TCollectionLevel& entry, TPackPlace place, const TLevel& level) {
        if (place.Pack == pack) read.Levels.push_back({entry, level});
      },
      onSkipped);
  return read;
}

std::string WhyNoPack(const TCollectionPack& read, int pack) {
  const std::string unusable = WhyUnusable(read.Count);
  if (!unusable.empty()) return unusable;
  if (read.Levels.empty()) return "there is no pack " + std::to_string(pack) + ": " + CountLine(read.Count);
  return "";
}

std::string PackIndexText(const std::vector<TPackLevel>& levels) {
  std::string index;
  for (std::size_t i = 0; i < levels.size(); ++i)
    index += FileOfPlace(static_cast<int>(i) + 1) + " " + std::to_string(levels[i].Entry.Number) +
             (levels[i].Entry.Title.empty() ? "" : " " + levels[i].Entry.Title) + "\n";
  return index;
}

namespace {
std::string Named(const TCollectionLevel& entry) {
  return "level " + std::to_string(entry.Number) + (entry.Title.empty() ? "" : " \"" + entry.Title + "\"");
}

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

void ReportSkipped(const std::string& fileName, const TCollectionLevel& entry, const std::string& reason,
                   std::ostream& err) {
  err << fileName << ": warning: " << Named(entry) << " skipped: " << reason << "\n";
}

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
  std::string error;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    files.emplace_back(folder + "/" + FileOfPlace(static_cast<int>(i) + 1));
    if (!files.back().Write(LevelText(levels[i].Level), error))
      return ReportWriteError(files.back().TargetPath(), error, err);
  }
  files.emplace_back(folder + "/levels.txt");
  if (!files.back().Write(PackIndexText(levels), error))
    return ReportWriteError(files.back().TargetPath(), error, err);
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
  const std::string unusable = WhyUnusable(count);
  if (!unusable.empty()) {
    err << fileName << ": error: " << unusable << "\n";
    return false;
  }
  out << CountLine(count) << "\n";
  return true;
}

bool ImportPack(const std::string& fileName, int pack, const std::string& folder, std::ostream& out,
                std::ostream& err) {
  TInputFile file(fileName);
  if (!CollectionOpen(fileName, file, err)) return false;
  const TCollectionPack read =
      ReadPack(file, pack, [&](const TCollectionLevel& entry, const std::string& reason) {
        ReportSkipped(fileName, entry, reason, err);
      });
  const std::string noPack = WhyNoPack(read, pack);
  if (!noPack.empty()) {
    err << fileName << ": error: " << noPack << "\n";
    return false;
  }
  const std::vector<TPackLevel>& levels = read.Levels;
  if (!WritePack(levels, folder, err)) return false;
  out << fileName << ": pack " << pack << " written to " << folder << ": "
      << Plural(static_cast<int>(levels.size()), "level") << ", " << levels.front().Entry.Number << " to "
      << levels.back().Entry.Number << " of the collection\n";
  return true;
}
