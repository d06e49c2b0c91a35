// The launchers' command line, one parser for the game, the prototype and the replay: the
// launcher's own options are taken out, and what remains goes on to the program.
#pragma once

#include <string>
#include <vector>

constexpr const char* ReplayProgram = "crandel3d-replay"; // takes files of the caller's folder
constexpr int MaxLevelPlace = 10;                         // levels a pack or folder: plansza1..10.txt

struct TLaunchOptions {
  bool Help = false;                         // --help: the launcher's usage, nothing started
  bool LevelsGiven = false;                  // --levels: play other levels from a run folder
  std::string Levels;                        // --levels' path, absolute unless empty
  bool PackGiven = false;                    // --pack
  int Pack = 1;                              // the collection's pack to play, from 1
  int Level = 0;                             // the replay's --level, 1..MaxLevelPlace; 0 for none
  std::vector<std::string> ProgramArguments; // for the program, the replay's files made absolute;
                                             // the level file of --level goes before them
};

// Reads the arguments given to program's launcher. Relative paths are taken from callerFolder.
// Throws TLaunchFailure with UsageStatus for a wrong command line (without the "see --help").
TLaunchOptions ParseLaunchOptions(const std::string& program, const std::vector<std::string>& arguments,
                                  const std::string& callerFolder);

// The text of --help for program's launcher.
std::string LaunchUsage(const std::string& program);
