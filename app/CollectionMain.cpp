// crandel3d-collection: the game playing a level collection through, as crandel3d --levels
// starts it. The launcher serves the levels over a socket: the first unfinished one to begin
// with, then each next one, keeping the finished ones; the closing message comes after the last.
#include "app/CollectionLevels.h"
#include "app/KeyboardKeySource.h"
#include "app/RunMainWindow.h"
#include "app/Unit1.h"
#include "app/UpDown.h"

#include <iostream>
#include <stdexcept>
#include <string>

namespace {
constexpr int UsageStatus = 2;
constexpr int LostStatus = 1;
constexpr const char* GameName = "crandel3d";

const char* const Usage = "usage: crandel3d-collection --channel FD --range FIRST LAST\n"
                          "Started by the game's launcher for crandel3d --levels; not by hand.\n";

struct TArguments {
  int Channel = -1;
  int First = 0; // the selector's range: the numbers of the run's first and last levels
  int Last = 0;
};

bool ParseNumber(const std::string& text, int& number) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  number = std::stoi(text);
  return true;
}

bool ParseArguments(int argc, char** argv, TArguments& arguments) {
  if (argc != 6 || std::string(argv[1]) != "--channel" || std::string(argv[3]) != "--range") return false;
  return ParseNumber(argv[2], arguments.Channel) && ParseNumber(argv[4], arguments.First) &&
         ParseNumber(argv[5], arguments.Last) && arguments.First >= 1 && arguments.First <= arguments.Last;
}

void BeginRun(TFormCrandel3D& form, TCollectionLevels& levels, const TArguments& arguments) {
  form.SetLevelSequence(levels);
  const int start = levels.StartLevel();
  if (start == 0) throw std::runtime_error("Nie można wczytać poziomu kolekcji");
  form.Panel1->UpDownLevel->SetRange(arguments.First, arguments.Last, start);
  form.Level = start;
  form.LoadLevel(start);
}
} // namespace

int main(int argc, char** argv) {
  TArguments arguments;
  if (!ParseArguments(argc, argv, arguments)) {
    std::cerr << Usage;
    return UsageStatus;
  }
  TKeyboardKeySource keyboard;
  TCollectionLevels levels(arguments.Channel);
  // To the player this is the game: its boxes say so.
  RunMainWindow(
      keyboard, [&](TFormCrandel3D& form) { BeginRun(form, levels, arguments); }, GameName);
  if (levels.LauncherLost()) {
    std::cerr << "crandel3d-collection: the launcher of the run stopped answering\n";
    return LostStatus;
  }
  return 0;
}
