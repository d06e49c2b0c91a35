// Reading the launchers' command line: the game's and the prototype's options come first, the
// replay's may stand anywhere before "--" among its files.
#include "tools/launcher/LaunchOptions.h"

#include "tools/launcher/LaunchFailure.h"

namespace {
// Bounds the text before std::stoi sees it: at most 999999.
constexpr std::size_t MaxPackDigits = 6;  // a larger pack number than this no collection of 32 MiB holds
// Nine digits reach 999999999, below the 2147483647 of a 32-bit int; ten digits could exceed it
// and make std::stoi throw.
constexpr std::size_t MaxLevelDigits = 9; // a level number that fits an int

// Being noreturn, it lets the number readers below end in a refusal without a return value.
[[noreturn]] void UsageError(const std::string& message) { throw TLaunchFailure(message, UsageStatus); }

// A path as the caller meant it: the program runs in another folder.
std::string FromCaller(const std::string& path, const std::string& callerFolder) {
  // An empty path stays empty instead of turning into the caller's folder, so that it can be
  // refused later as a missing path.
  if (path.empty() || path[0] == '/') return path;
  if (callerFolder.empty()) throw TLaunchFailure("cannot tell the folder it was started in, for " + path);
  // From "/home/a" the path "x.txt" becomes "/home/a/x.txt"; from "/" it becomes "/x.txt", without
  // a doubled slash.
  return callerFolder + (callerFolder.back() == '/' ? "" : "/") + path;
}

int PackNumber(const std::string& text) {
  // Signs, spaces and leading zeros are refused, so "0", "007", "+3" and "-3" all end here and
  // std::stoi gets digits only.
  if (text.empty() || text[0] == '0' || text.find_first_not_of("0123456789") != std::string::npos)
    UsageError("the pack number is a whole number from 1 up, not '" + text + "'");
  if (text.size() > MaxPackDigits) UsageError("there are not " + text + " packs in a collection");
  return std::stoi(text);
}

int LevelPlace(const std::string& text) {
  // Comparing with each number as written needs no parsing: "3" matches, while "03", "+3" and "11"
  // fall through to the refusal.
  for (int place = 1; place <= MaxLevelPlace; ++place)
    if (text == std::to_string(place)) return place;
  UsageError("--level picks one of the levels 1 to 10 of --levels, not '" + text + "'");
}

int StartLevelNumber(const std::string& text) {
  // Length is checked together with the form, so a number too long for an int gets the same
  // message as a word.
  if (text.empty() || text[0] == '0' || text.size() > MaxLevelDigits ||
      text.find_first_not_of("0123456789") != std::string::npos)
    UsageError("--level picks a level of --levels by its number, from 1 up, not '" + text + "'");
  return std::stoi(text);
}

// The game's and the prototype's: the launcher's options and nothing else. The game's own
// options about progress are the game's only.
void ReadGameOptions(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& callerFolder, TLaunchOptions& options, std::string& packText) {
  const bool isGame = program == GameProgram;
  bool optionsEnded = false;
  for (std::size_t next = 0; next < arguments.size(); ++next) {
    const std::string& argument = arguments[next];
    const bool hasValue = next + 1 < arguments.size();
    // These programs take no files, so "--" may only stand last: whatever follows it is refused,
    // even a known option.
    if (optionsEnded || argument.empty() || argument[0] != '-') {
      UsageError("there is no file to give " + program + ", but '" + argument + "' was given");
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help" || argument == "-h") {
      // Ends the reading at once, skipping the checks after the loop. Arguments before it have
      // already been judged, so an unknown option ahead of --help is still an error.
      options.Help = true;
      return;
    } else if (argument == "--levels") {
      if (!hasValue) UsageError("--levels needs a folder, a collection file or a level file");
      options.LevelsGiven = true;
      // The value is taken whatever it looks like: in "--levels --list" the path is "--list".
      options.LevelsAsGiven = arguments[++next];
      options.Levels = FromCaller(options.LevelsAsGiven, callerFolder);
    } else if (argument == "--pack") {
      if (!hasValue) UsageError("--pack needs a number");
      options.PackGiven = true;
      // Kept as text; ParseLaunchOptions turns it into a number once it knows that --levels was
      // given.
      packText = arguments[++next];
    } else if (isGame && argument == "--level") {
      // For the prototype this test fails and --level ends up as an unknown option.
      if (!hasValue) UsageError("--level needs a level number");
      options.StartLevel = StartLevelNumber(arguments[++next]);
    } else if (isGame && (argument == "--list" || argument == "--forget")) {
      (argument == "--list" ? options.List : options.Forget) = true;
    } else {
      UsageError("unknown option " + argument);
    }
  }
  // Checked after the loop so that the options may come in any order. StartLevel above 0 is enough
  // to show that --level was given, as 0 is refused when read.
  if ((options.StartLevel > 0 || options.List || options.Forget) && !options.LevelsGiven)
    UsageError("--level, --list and --forget are about the levels of --levels");
  if (options.StartLevel > 0 && options.PackGiven)
    UsageError("--level and --pack each pick where to begin: give one");
}

// The replay's: its level file and key file are the caller's, made absolute, as is a file
// that begins with a dash after "--"; --max-seconds and its value go to the replay unchanged.
// --levels, --pack and --level before "--" are the launcher's, wherever they stand.
void ReadReplayOptions(const std::vector<std::string>& arguments, const std::string& callerFolder,
                       TLaunchOptions& options, std::string& packText) {
  // levelGiven is kept apart from levelText so that an empty value is told from no --level at all,
  // and gets LevelPlace's message.
  bool filesOnly = false, levelGiven = false;
  std::string valueOf;   // the option whose value comes next
  std::string levelText; // --level's value
  for (const std::string& argument : arguments) {
    // A waiting value comes before everything else, so even "--" or another option's name is taken
    // as the value.
    if (!valueOf.empty()) {
      if (valueOf == "--levels")
        options.Levels = FromCaller(options.LevelsAsGiven = argument, callerFolder);
      else if (valueOf == "--pack")
        packText = argument;
      else if (valueOf == "--level")
        levelText = argument;
      else
        options.ProgramArguments.push_back(argument);
      valueOf.clear();
      continue;
    }
    if (!filesOnly) {
      if (argument == "--levels" || argument == "--pack" || argument == "--level") {
        valueOf = argument;
        // The |= keeps an earlier true when a later option passes through here.
        options.LevelsGiven |= argument == "--levels";
        options.PackGiven |= argument == "--pack";
        levelGiven |= argument == "--level";
        continue;
      }
      // Unlike the launcher's own options, this one falls through to be passed on, and valueOf
      // then sends its value after it unchanged.
      if (argument == "--max-seconds") valueOf = argument;
      // Cannot undo an earlier "--", since this block is entered only while filesOnly is false.
      filesOnly = argument == "--";
      // The "--" is passed on too. An empty argument is no option: argument[0] is then the
      // terminating null, and it goes on as a file.
      if (argument == "--" || argument == "--max-seconds" || argument[0] == '-') {
        options.ProgramArguments.push_back(argument);
        continue;
      }
    }
    // After "--", "-x.txt" from "/home/a" becomes "/home/a/-x.txt", which no longer looks like an
    // option.
    options.ProgramArguments.push_back(FromCaller(argument, callerFolder));
  }
  // A --max-seconds without its value is the replay's to refuse.
  if (!valueOf.empty() && valueOf != "--max-seconds") UsageError(valueOf + " needs a value");
  if (levelGiven && !options.LevelsGiven) UsageError("--level picks from the levels of --levels");
  // Without --levels there is no place to read; a stray --pack is refused in ParseLaunchOptions.
  if (!options.LevelsGiven) return;
  if (!levelGiven) UsageError("--levels needs --level K, the level of the folder or pack to replay");
  // Read last, so a missing --levels or --level is reported before a bad number.
  options.Level = LevelPlace(levelText);
}
} // namespace

TLaunchOptions ParseLaunchOptions(const std::string& program, const std::vector<std::string>& arguments,
                                  const std::string& callerFolder) {
  TLaunchOptions options;
  std::string packText;
  if (program == ReplayProgram)
    ReadReplayOptions(arguments, callerFolder, options, packText);
  else
    ReadGameOptions(program, arguments, callerFolder, options, packText);
  // Comes before the pack is checked, so "--pack x --help" still shows the usage.
  if (options.Help) return options;
  if (options.PackGiven) {
    if (!options.LevelsGiven) UsageError("--pack picks from the collection of --levels");
    // Without --pack, Pack keeps its default of 1, which only PackGiven tells from a pack 1 asked
    // for.
    options.Pack = PackNumber(packText);
  }
  return options;
}

std::string LaunchUsage(const std::string& program) {
  // This text leaves out --level, --list and --forget, which ReadGameOptions accepts for the game
  // alone; a change to the options there needs one here.
  if (program != GameProgram)
    return "usage: " + program +
           " [--levels PATH [--pack N]]\n"
           "Without options, plays the levels that come with the game.\n"
           "  --levels PATH  play other levels: a folder of level files plansza1.txt ... plansza10.txt,\n"
           "                 one level file of the game, or a collection in the common text format\n"
           "  --pack N       from a collection, play pack N (default 1): levels 10N-9 to 10N of those\n"
           "                 the game can play, in the collection's order, as crandel3d-levelcheck\n"
           "                 --list PATH shows them\n"
           "The levels are played from a run folder of its own under $XDG_RUNTIME_DIR (else the\n"
           "temporary folder), removed when the program ends. Exit status: the program's; 1 when it\n"
           "cannot be started, 2 for a wrong command line.\n";
  // Pack 3, by the rule given here, is the playable levels 21 to 30. The exit statuses 1 and 2
  // must stay in step with FailureStatus and UsageStatus.
  return "usage: " + program +
         " [--levels PATH [--level K | --pack N] [--list] [--forget]]\n"
         "Without options, plays the levels that come with the game.\n"
         "  --levels PATH  play other levels, one after another: a collection in the common text\n"
         "                 format, a folder of level files plansza1.txt ... plansza10.txt, or one\n"
         "                 level file of the game. The run begins at the first level not yet\n"
         "                 finished; the levels finished are kept for the next run\n"
         "  --level K      begin at level K, by the collection's numbering (a folder's: its file's)\n"
         "  --pack N       begin at the first level of pack N: levels 10N-9 to 10N of those the\n"
         "                 game can play\n"
         "  --list         list the levels the game can play, the finished ones marked, and end\n"
         "  --forget       forget which levels were finished, then go on as asked\n"
         "Progress is kept in ${XDG_STATE_HOME:-~/.local/state}/crandel3d/, by what the levels hold:\n"
         "a renamed or moved copy keeps it, an edited one begins afresh. The levels are played from\n"
         "a run folder of its own under $XDG_RUNTIME_DIR (else the temporary folder), removed when\n"
         "the game ends. Exit status: the game's; 1 when it cannot be started, 2 for a wrong\n"
         "command line.\n";
}
