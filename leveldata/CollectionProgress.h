// The levels of a collection that the player has finished, kept from run to run in a folder of
// the user's state, one file per collection named after the collection's content.
#pragma once

#include <istream>
#include <ostream>
#include <set>
#include <string>

// The content key of a collection: the same bytes give the same key wherever the file lies or
// whatever it is called; any change of a byte or of the length gives another. Reads the stream
// to its end. "<16 hex digits of the 64-bit FNV-1a hash>-<length in bytes>", safe as a file name.
std::string CollectionKey(std::istream& collection);

// The folder progress is kept in: $XDG_STATE_HOME/crandel3d when XDG_STATE_HOME is an absolute
// path, else $HOME/.local/state/crandel3d (HOME absolute), else empty (no progress is kept).
// Arguments are the variables' values or nullptr.
std::string ProgressFolder(const char* xdgStateHome, const char* home);

// The progress of one collection: <folder>/<key>.progress, a text of two lines,
// "crandel3d progress 1" and "finished" followed by the finished levels' numbers, written whole
// under an exclusive lock on <folder>/<key>.lock and renamed into place, so a reader sees the
// old or the new state and two runs of one collection keep each other's levels.
class TCollectionProgress {
public:
  TCollectionProgress(std::string folder, std::string key);

  // The collection's finished levels, by their numbers in the collection (1-based). A file that
  // is broken or foreign (does not parse, wrong header, larger than 1 MiB, not a regular file) is
  // set aside as <key>.progress.broken, replacing an older one, with one warning line on
  // warnings, and the progress starts empty. No file, or no folder given: empty, no warning.
  std::set<int> Finished(std::ostream& warnings);
  // Adds one finished level (1..10000000): under the lock it reads the file afresh, adds the
  // number and replaces the file. Makes the folder and its parents (mode 0700) when missing. A
  // broken or foreign file found here is set aside too, without a warning. False with a one-line
  // reason in error when the level cannot be kept.
  bool MarkFinished(int number, std::string& error);
  // Removes the collection's progress and its lock file (a missing file is no error); a file set
  // aside as broken is left for the user.
  bool Forget(std::string& error);

  std::string ProgressPath() const;
  std::string LockPath() const;

private:
  bool CanKeep(std::string& error) const;

  std::string Folder; // empty when no progress is kept
  std::string Key;
};
