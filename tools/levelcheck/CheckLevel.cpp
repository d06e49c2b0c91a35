// The course of checking one level file and the wording of its report.
#include "tools/levelcheck/CheckLevel.h"

#include "game/InputFile.h"
#include "game/LevelReader.h"
#include "leveldata/CollectionReader.h"
#include "leveldata/CommonFormatImport.h"
#include "leveldata/FileReplacement.h"
#include "leveldata/KeyFile.h"
#include "leveldata/LevelReport.h"
#include "leveldata/Replay.h"
#include "leveldata/VerifiedSolution.h"
#include "tools/levelcheck/SolutionFile.h"

#include <chrono>
#include <cstdio>
#include <sys/stat.h>

namespace {
// Only '/' parts a path here. "levels/plansza3.txt" gives "plansza3.txt", a name without a slash
// comes back unchanged, and a path that ends in a slash gives an empty name.
std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Takes the base name first, so a dot in a folder's name cannot cut the path short. Only the last
// extension goes: "a/b.c.txt" gives "b.c". A leading dot is not taken for an extension, so ".txt"
// stays ".txt" instead of becoming empty.
std::string Stem(const std::string& path) {
  const std::string name = BaseName(path);
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// True only for a regular file, or a link that leads to one, since stat follows links. A folder,
// or a name that stat fails on for whatever reason, counts as absent.
bool FileExists(const std::string& name) {
  struct stat info {};
  return stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// The level error as "file:line:column:" with 1-based numbers where the game gives them.
std::string ErrorPlace(const std::string& fileName, const TLevelError& error) {
  std::string place = fileName;
  if (error.Line >= 0) place += ":" + std::to_string(error.Line + 1);
  if (error.Column >= 0) place += ":" + std::to_string(error.Column + 1);
  return place;
}

// What a file that the game's reader refused holds when it is in the common format instead, as
// the line that says to import it; empty when it does not look so.
std::string CommonFormatHint(const std::string& fileName) {
  TInputFile file(fileName);
  if (!file.IsOpen() || !LooksLikeCommonFormat(file)) return "";
  // The look at the format may have read to the end and left the stream failed. The state has to
  // be cleared before seekg, which does nothing on a failed stream.
  file.clear();
  file.seekg(0);
  const bool collection = CountLevelBlocks(file, 2) > 1;
  return std::string(collection ? "a collection" : "a level") +
         " in the common box-pushing text format, not a level file of this game: check it with --import";
}

// Fills level from one of two readers and returns true only when it may be used. On false the
// reason is already on err, so the caller just stops.
bool LoadForCheck(const std::string& fileName, const TCheckOptions& options, TLevel& level, std::ostream& out,
                  std::ostream& err) {
  if (!options.Import) {
    try {
      level = ReadLevelFile(fileName);
    } catch (const TLevelError& error) {
      // Looked for only after the game's reader has refused the file, so a level that the game can
      // read is never taken for the other format. When there is a hint it replaces the reader's
      // own error, whose line and column would mean little for a file of another kind.
      const std::string hint = CommonFormatHint(fileName);
      if (!hint.empty())
        err << fileName << ": error: " << hint << "\n";
      else
        err << ErrorPlace(fileName, error) << ": error: " << error.what() << "\n";
      return false;
    }
    return true;
  }
  TInputFile file(fileName);
  if (!file.IsOpen()) {
    err << fileName << ": error: "
        << (file.Outcome() == TInputStatus::CannotOpen ? "cannot open the file" : file.Refusal()) << "\n";
    return false;
  }
  TImportResult imported = ImportCommonFormatText(file);
  for (const std::string& error : imported.Errors)
    err << fileName << ": error: " << error << "\n";
  // Tested after the loop, so that one run shows all the errors of the import.
  if (!imported.Errors.empty()) return false;
  // An imported level is judged as a collection's level is; the game's own level files keep
  // their rule that the first step finishes a level with every box home.
  const std::string nothingToPush = WhyNothingToPush(imported.Level);
  if (!nothingToPush.empty()) {
    err << fileName << ": error: " << nothingToPush << "\n";
    return false;
  }
  level = imported.Level;
  // Written before CheckLevelFile goes on to the static checks and the solver, so the new file by
  // itself does not show that the level is solvable.
  if (!options.ImportOutput.empty()) {
    std::string error;
    if (!ReplaceFileText(options.ImportOutput, LevelText(level), error)) {
      err << options.ImportOutput << ": error: cannot write the level: " << error << "\n";
      return false;
    }
    out << fileName << ": written as " << options.ImportOutput << "\n";
  }
  return true;
}

// The summary line comes out even for a faulty level. Warnings are only printed, while a single
// error makes the result false and so keeps the level from being replayed or solved.
bool ReportStatic(const std::string& fileName, const TLevel& level, std::ostream& out, std::ostream& err) {
  const TLevelReport report = InspectLevel(level);
  out << fileName << ": " << report.Width << "x" << report.Height << " cells from (" << report.MinX << ", "
      << report.MinY << "), " << report.Boxes << " boxes, " << report.Targets << " targets";
  // With several starts the last one is shown. The test also guards back(), which must not be
  // called on an empty list.
  if (!level.Starts.empty())
    out << ", start (" << level.Starts.back().X << ", " << level.Starts.back().Y << ")";
  out << "\n";
  for (const std::string& warning : report.Warnings)
    err << fileName << ": warning: " << warning << "\n";
  for (const std::string& error : report.Errors)
    err << fileName << ": error: " << error << "\n";
  return report.Errors.empty();
}

// Reads the keys and plays them on the level. A key file that cannot be read and a replay that
// does not finish the level both give false, each with its own message. The time reported covers
// the reading as well as the replay.
bool Verify(const std::string& fileName, const TLevel& level, const std::string& keyFile, std::ostream& out,
            std::ostream& err) {
  const auto started = std::chrono::steady_clock::now();
  std::vector<TArrowKey> keys;
  try {
    keys = ReadKeyFile(keyFile);
  } catch (const TKeyFileError& error) {
    err << KeyErrorPlace(keyFile, error) << ": error: " << error.what() << "\n";
    return false;
  }
  const TReplayResult replay = ReplayKeys(level, keys);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (!replay.Failure.empty()) {
    err << fileName << ": error: the solution " << keyFile << " fails: " << replay.Failure << "\n";
    return false;
  }
  out << fileName << ": verified by " << keyFile << ": finished on key " << replay.KeysPlayed << ", "
      << replay.Ticks << " ticks, " << Fixed(seconds, 4) << " s\n";
  return true;
}

// The key file gets the level's name without its extension: folder "out" and "levels/plansza3.txt"
// give "out/plansza3.keys", the same name that CheckLevelFile looks for under SolutionFolder.
bool WriteSolution(const std::string& fileName, const std::string& folder, const TSolveResult& solved,
                   const TDrive& drive, std::ostream& out, std::ostream& err) {
  const std::string keyFile = folder + "/" + Stem(fileName) + ".keys";
  std::string error;
  if (!WriteSolutionFile(keyFile, BaseName(fileName), solved, drive, error)) {
    err << keyFile << ": error: cannot write the solution: " << error << "\n";
    return false;
  }
  out << fileName << ": solution written to " << keyFile << "\n";
  return true;
}

// Goes through the ways to fail first: gave up, proven unsolvable, solved but not confirmed. Only
// past all three are the pushes and the drive read and printed.
bool Solve(const std::string& fileName, const TLevel& level, const TCheckOptions& options, std::ostream& out,
           std::ostream& err) {
  const TVerifiedSolution found = FindVerifiedSolution(level, options.Limits);
  const TSolveResult& solved = found.Solved;
  const std::string effort =
      std::to_string(solved.Positions) + " positions, " + Fixed(solved.Seconds, 2) + " s";
  if (solved.Status == TSolveStatus::Unknown) {
    err << fileName << ": error: solvability unknown (" << solved.Reason << "; " << effort << ")\n";
    return false;
  }
  if (solved.Status == TSolveStatus::Unsolvable) {
    err << fileName << ": error: unsolvable: " << solved.Reason << " (" << effort << ")\n";
    return false;
  }
  // The solver's word is not enough: a solution that did not pass its verification is reported as
  // an error and never printed or stored.
  if (!found.Verified()) {
    err << fileName << ": error: " << found.Failure << "\n";
    return false;
  }
  const TDrive& drive = found.Drive;
  const char* const kind = solved.PushOptimal ? "push-optimal" : "not proven optimal";
  out << fileName << ": solved: " << solved.Pushes.size() << " pushes (" << kind << "), " << drive.Lurd.size()
      << " moves, " << drive.Keys.size() << " keys, " << drive.Ticks << " ticks; " << effort << "\n";
  out << fileName << ": lurd: " << drive.Lurd << "\n";
  out << fileName << ": keys: " << KeyLetters(drive.Keys) << "\n";
  // Without a folder the result is true at once. With one, a failed write makes the whole check
  // fail, although the level was solved.
  return options.WriteSolutionTo.empty() ||
         WriteSolution(fileName, options.WriteSolutionTo, solved, drive, out, err);
}
} // namespace

bool CheckLevelFile(const std::string& fileName, const TCheckOptions& options, std::ostream& out,
                    std::ostream& err) {
  TLevel level;
  if (!LoadForCheck(fileName, options, level, out, err)) return false;
  if (!ReportStatic(fileName, level, out, err)) return false;
  std::string keyFile = options.SolutionFile;
  // A key file named for this level wins over the folder. One missing from the folder leaves
  // keyFile empty, which leads to solving instead, while a named file is not looked for here, so
  // its absence comes out as an error in Verify.
  if (keyFile.empty() && !options.SolutionFolder.empty()) {
    const std::string stored = options.SolutionFolder + "/" + Stem(fileName) + ".keys";
    if (FileExists(stored)) keyFile = stored;
  }
  bool ok = true;
  if (!keyFile.empty()) ok = Verify(fileName, level, keyFile, out, err);
  // Solve stands to the left of && so that it runs even after a failed Verify. The failure is
  // still kept: when ok is already false, a solution found here does not turn it true.
  if (keyFile.empty() || options.Solve) ok = Solve(fileName, level, options, out, err) && ok;
  return ok;
}
