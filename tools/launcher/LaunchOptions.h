// The launchers' command line, one parser for the game, the prototype and the replay. The game and
// the prototype take the launcher's options only; the replay's files and its own option go on to
// the replay.
#pragma once

#include <string>
#include <vector>

constexpr const char* GameProgram = "crandel3d";
constexpr const char* CollectionProgram = "crandel3d-collection"; // the game going on through --levels
constexpr const char* ReplayProgram = "crandel3d-replay";         // takes files of the caller's folder
constexpr int MaxLevelPlace = 10;                                 // levels a pack or folder: plansza1..10.txt

struct TLaunchOptions {
  bool Help = false;                         // --help: the launcher's usage, nothing started
  bool LevelsGiven = false;                  // --levels: play other levels from a run folder
  std::string Levels;                        // --levels' path, absolute unless empty
  std::string LevelsAsGiven;                 // --levels' path as the caller wrote it, for messages
  bool PackGiven = false;                    // --pack
  int Pack = 1;                              // the collection's pack to play, from 1
  int Level = 0;                             // the replay's --level, 1..MaxLevelPlace; 0 for none
  int StartLevel = 0;                        // the game's --level, a number of --levels; 0 for none
  bool List = false;                         // the game's --list: the levels, the finished marked
  bool Forget = false;                       // the game's --forget: the progress cleared first
  std::vector<std::string> ProgramArguments; // for the program, the replay's files made absolute;
                                             // the level file of --level goes before them
};

// Reads the arguments given to program's launcher. Relative paths are taken from callerFolder.
// Throws TLaunchFailure with UsageStatus for a wrong command line (without the "see --help").
TLaunchOptions ParseLaunchOptions(const std::string& program, const std::vector<std::string>& arguments,
                                  const std::string& callerFolder);

// The text of --help for program's launcher.
std::string LaunchUsage(const std::string& program);
