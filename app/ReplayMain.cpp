// crandel3d-replay: the game's window and rules playing a solution of one level. The solution is
// read or found and checked against the rules before the window opens; the first key waits for the
// camera's opening flight, the player watches, and Space pauses.
#include "app/RunMainWindow.h"
#include "app/Unit1.h"
#include "app/UpDown.h"
#include "leveldata/ReplayPlan.h"
#include "leveldata/SolutionKeySource.h"
#include "leveldata/SolveLimitOptions.h"
#include "solver/LargeAllocations.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>

#include <cstdlib>
#include <iostream>
#include <regex>
#include <string>

namespace {
constexpr double DefaultMaxSeconds = 30; // s the solver may take when no key file is given

const char* const Usage =
    "usage: crandel3d-replay [--max-seconds S] [--level-name NAME] [--] LEVEL [KEYFILE]\n"
    "Plays a solution of the level file LEVEL in the game's window: the keys of\n"
    "KEYFILE (as crandel3d-levelcheck writes them), else a solution that the solver\n"
    "finds within S seconds (default 30; 0 < S <= 604800, a week). The first key\n"
    "waits for the camera's opening flight; Space pauses and resumes.\n"
    "Exit status 0 when the level was finished or the window closed, 1 when the\n"
    "keys do not finish the level or no solution was found, 2 for a wrong command line.\n"
    "--level-name NAME: what the lines said call the level in place of LEVEL's file name.\n"
    "The installed launcher also takes --levels PATH [--pack N] --level K in place of\n"
    "LEVEL: level K of a folder of level files or of a collection's pack.\n";

struct TArguments {
  std::string LevelFile;
  std::string LevelName; // how the lines said name the level; the file's name when empty
  std::string KeyFile;
  double MaxSeconds = DefaultMaxSeconds;
};

// What is wrong with the command line, in a few words; empty when it is right.
std::string ParseArguments(int argc, char** argv, TArguments& arguments) {
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--max-seconds" || arg == "--level-name") {
      if (!hasValue) return arg + " needs a value";
      if (arg == "--level-name")
        arguments.LevelName = argv[++i];
      else if (!ParseMaxSeconds(argv[++i], arguments.MaxSeconds))
        return "--max-seconds takes seconds, 0 < S <= 604800, not '" + std::string(argv[i]) + "'";
    } else if (arg == "--") {
      files.insert(files.end(), argv + i + 1, argv + argc);
      break;
    } else if (!arg.empty() && arg[0] != '-') {
      files.push_back(arg);
    } else {
      return "unknown option " + arg;
    }
  }
  if (files.empty()) return "no level file given";
  if (files.size() > 2) return "one level file and one key file at most, not '" + files[2] + "' too";
  arguments.LevelFile = files[0];
  if (files.size() == 2) arguments.KeyFile = files[1];
  return {};
}

// A level file named as the game names them keeps its number in the congratulation; others are
// level 1.
int LevelNumberOf(const std::string& fileName) {
  static const std::regex levelName(R"((^|/)plansza([1-9][0-9]{0,5})\.txt$)");
  std::smatch match;
  return std::regex_search(fileName, match, levelName) ? std::stoi(match[2].str()) : 1;
}

// The replayed level replaces the one the window loaded at start; the selector would load
// another one under the replay, so it stays off.
void PutLevelInPlay(TFormCrandel3D& form, const TReplayPlan& plan, int levelNumber) {
  form.PlaceLevel(plan.Level);
  form.Level = levelNumber;
  form.Panel1->Button1->deactivate();
  form.Panel1->UpDownLevel->deactivate();
}
} // namespace

int main(int argc, char** argv) {
  TArguments arguments;
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << Usage;
    return 0;
  }
  if (const std::string wrong = ParseArguments(argc, argv, arguments); !wrong.empty()) {
    std::cerr << "crandel3d-replay: " << wrong << "; see crandel3d-replay --help\n";
    return 2;
  }
  ReturnLargeArraysToTheSystem();
  TReplayPlan plan;
  std::string error;
  if (!PlanReplay(arguments.LevelFile, arguments.KeyFile, arguments.MaxSeconds, plan, error,
                  arguments.LevelName)) {
    std::cerr << "crandel3d-replay: " << error << "\n";
    return 1;
  }
  if (!plan.Found.empty()) std::cerr << "crandel3d-replay: " << plan.Found << "\n";

  TSolutionKeySource solution(plan.Keys);
  RunMainWindow(solution, [&](TFormCrandel3D& form) {
    PutLevelInPlay(form, plan, LevelNumberOf(arguments.LevelFile));
    solution.WaitForTheCamera();
    solution.Start();
  });
  return 0;
}
