// Parsing the checker's options: each value checked as it is read, then the options that only
// make sense together.
#include "tools/levelcheck/CommandLine.h"

#include "leveldata/CollectionReader.h"
#include "leveldata/SolveLimitOptions.h"
#include "solver/PruningNames.h"

// Turns the arguments into a TCommandLine in one pass from left to right and throws TUsageError at
// the first fault. TakeValue parses a value when its option is met, but rules between options wait
// for CheckCombination after the pass, because options may come in any order. A --help ends the
// pass early, and everything after -- is a file name. The names and ranges in this text are
// repeated in the parsers and their messages, so a change to an option has to be made in both.
const char* const Usage =
    "usage: crandel3d-levelcheck [options] [--] FILE...\n"
    "       crandel3d-levelcheck --import [--pack N] [options] [--] COLLECTION...\n"
    "       crandel3d-levelcheck --list COLLECTION\n"
    "       crandel3d-levelcheck --import [--pack N] --output-folder DIR [--] COLLECTION\n"
    "  --help                 print this text and exit\n"
    "  --solutions DIR        verify each FILE by DIR/<name>.keys when it exists, else solve it\n"
    "  --verify KEYFILE       verify the one FILE by this key file\n"
    "  --solve                also solve files that have a stored solution\n"
    "  --write-solutions DIR  store each solution found as DIR/<name>.keys (a collection's level N\n"
    "                         as DIR/levelN.keys)\n"
    "  --max-seconds S        give up solving a level after S seconds in all (default 60;\n"
    "                         0 < S <= 604800, a week)\n"
    "  --max-total-seconds S  with --import of a collection: start no level after S seconds on it\n"
    "                         (the rest are unknown, not tried; same range)\n"
    "  --max-memory MB        give up solving before using more than MB megabytes in all (default 1024;\n"
    "                         1 <= MB <= 1048576, 1 TiB)\n"
    "  --search KIND          optimal: only the push-optimal search; any: only the search for any\n"
    "                         solution; both (default): the two side by side, on two threads\n"
    "  --without PRUNING      measuring: solve without frozen-boxes, matching, corrals or\n"
    "                         tunnel-macros\n"
    "  --import               FILE is in the common box-pushing text format: a level, or a\n"
    "                         collection of levels, each checked on a line of its own, then counted\n"
    "  --output LEVELFILE     with --import and one FILE of one level: write it as a level file of\n"
    "                         this game\n"
    "  --list COLLECTION      list the levels of a collection in the common format that the game\n"
    "                         can play, by pack and place, and count them\n"
    "  --output-folder DIR    with --import and one FILE, a collection: write pack N (default 1) as\n"
    "                         DIR/plansza1.txt ... and DIR/levels.txt, removing an older pack's\n"
    "                         planszaN.txt beyond it\n"
    "  --pack N               with --import: check (or write) only pack N, levels 10N-9 to 10N of\n"
    "                         those the game can play; N is a whole number from 1 up\n"
    "Exit status 0 when every FILE is valid and solvable (a collection: every level the game can\n"
    "play solved; listed; or its pack written), 1 otherwise, 2 for a wrong command line. Files are\n"
    "written whole beside their names and renamed over them; a link, FIFO, folder, device or\n"
    "read-only file at a name is refused.\n";

namespace {
// Digits of a pack number that no collection of MaxCollectionBytes can reach: so many packs need
// more levels than the collection has bytes.
constexpr std::size_t UnreachablePackDigits = 10;
// The same bound keeps std::stoi in ParsePack within range: the largest number still converted has
// nine digits, 999999999, which fits a 32-bit int.
static_assert(MaxCollectionBytes < 1e9, "a pack number of ten digits must lie beyond every collection");

// Has to agree with the chain in TakeValue. An option missing here is refused as unknown before it
// gets there, and one listed here without a branch there would swallow its value in silence.
const char* const ValueOptions[] = {
    "--solutions",         "--verify", "--write-solutions", "--output", "--max-seconds", "--max-memory",
    "--max-total-seconds", "--search", "--without",         "--list",   "--pack",        "--output-folder"};

// A pack number is a whole number from 1 up, however large: a pack that the collection does not
// hold is bad input, told once the collection has been read, not a wrong command line.
void ParsePack(const std::string& text, TCommandLine& line) {
  // Leading zeros are dropped so that the number of digits tells the size: "0012" becomes "12",
  // and "0000000005" is pack 5, not a number of ten digits.
  const std::size_t first = text.find_first_not_of('0');
  // A sign, space or point is refused by the first test. Empty text and zeros alone have no digit
  // other than 0, so first is npos and the second test refuses them.
  if (text.find_first_not_of("0123456789") != std::string::npos || first == std::string::npos)
    throw TUsageError("--pack takes a whole number from 1 up, not '" + text + "'");
  line.PackText = text.substr(first);
  line.PackUnreachable = line.PackText.size() >= UnreachablePackDigits;
  // An unreachable number is never converted, as std::stoi would throw on one too large for int.
  // Pack is then 0, which otherwise stands for every level, so PackUnreachable has to be looked at
  // before Pack is used.
  line.Options.Pack = line.PackUnreachable ? 0 : std::stoi(line.PackText);
}

// Only the exact lower-case words are taken, so "Any" is a usage error.
TSearchKind ParseSearch(const std::string& text) {
  if (text == "optimal") return TSearchKind::PushOptimal;
  if (text == "any") return TSearchKind::AnySolution;
  if (text == "both") return TSearchKind::Both;
  throw TUsageError("--search takes optimal, any or both, not '" + text + "'");
}

// Changes the pruning already held in the options instead of starting from a fresh set, so each
// further --without works on what the earlier ones left.
void ParsePruning(const std::string& text, TPruning& pruning) {
  if (!SwitchOffTechnique(text, pruning))
    throw TUsageError("--without takes one of " + TechniqueNames() + ", not '" + text + "'");
}

// Shared by the limit for one level and the limit for a collection, which is why the option's name
// is passed in for the message.
void ParseSeconds(const std::string& option, const std::string& text, double& seconds) {
  if (!ParseMaxSeconds(text.c_str(), seconds))
    throw TUsageError(option + " takes a number of seconds above 0 and at most 604800, not '" + text + "'");
}

// Expects an option that TakesValue has accepted. When an option is repeated, a later plain value
// replaces the earlier one. The value of --max-memory is parsed within its own condition: a good
// one is stored there, the condition is then false, and the rest of the chain matches nothing.
void TakeValue(const std::string& option, const std::string& value, TCommandLine& line) {
  TCheckOptions& options = line.Options;
  if (option == "--solutions")
    options.SolutionFolder = value;
  else if (option == "--verify")
    options.SolutionFile = value;
  else if (option == "--write-solutions")
    options.WriteSolutionTo = value;
  else if (option == "--output")
    options.ImportOutput = value;
  else if (option == "--max-seconds" || option == "--max-total-seconds")
    ParseSeconds(option, value,
                 option == "--max-seconds" ? options.Limits.MaxSeconds : options.MaxTotalSeconds);
  else if (option == "--max-memory" && !ParseMaxMegabytes(value.c_str(), options.Limits.MaxMemoryBytes))
    throw TUsageError("--max-memory takes a number of megabytes from 1 to 1048576, not '" + value + "'");
  else if (option == "--search")
    options.Limits.Search = ParseSearch(value);
  else if (option == "--without")
    ParsePruning(value, options.Limits.Pruning);
  else if (option == "--list")
    line.ListFile = value;
  else if (option == "--pack")
    ParsePack(value, line);
  else if (option == "--output-folder")
    line.OutputFolder = value;
}

// Compares the whole argument, so the value has to be an argument of its own: "--pack=3" is not
// found here and ends as an unknown option.
bool TakesValue(const std::string& option) {
  for (const char* name : ValueOptions)
    if (option == name) return true;
  return false;
}

std::string Files(std::size_t count) { return std::to_string(count) + (count == 1 ? " file" : " files"); }

// The first option given that reads the common format, for a command line without --import.
const char* ImportOnlyOptionGiven(const TCommandLine& line) {
  // PackText shows whether --pack was given. Options.Pack would not do, as it is 0 both without
  // the option and for an unreachable number. When several of these options are given, the order
  // of the tests decides which one is named, not their order on the command line.
  if (!line.PackText.empty()) return "--pack";
  if (!line.OutputFolder.empty()) return "--output-folder";
  if (!line.Options.ImportOutput.empty()) return "--output";
  // Zero can only mean that the option was not given, because its parser takes nothing but values
  // above 0.
  if (line.Options.MaxTotalSeconds > 0) return "--max-total-seconds";
  return nullptr;
}

void CheckListRequest(const TCommandLine& line) {
  // The collection to list is the value of --list itself, so any name among Files is one too many.
  if (!line.Files.empty())
    throw TUsageError("--list lists one collection, not '" + line.Files.front() + "' as well");
  if (line.Options.Import || !line.PackText.empty() || !line.OutputFolder.empty())
    throw TUsageError("--list goes alone, without --import, --pack or --output-folder");
}

// The options that only make sense together, each fault named by what the options ask for.
void CheckCombination(const TCommandLine& line) {
  const TCheckOptions& options = line.Options;
  const std::size_t files = line.Files.size();
  // Settled before the test for no files, since --list keeps its collection in ListFile and leaves
  // Files empty.
  if (!line.ListFile.empty()) return CheckListRequest(line);
  if (files == 0) throw TUsageError("no file to check");
  // Null when no such option was given, hence the test of the pointer before the name is used.
  const char* needsImport = ImportOnlyOptionGiven(line);
  if (needsImport && !options.Import)
    throw TUsageError(std::string(needsImport) + " reads the common format: it needs --import");
  // No files at all has been refused above, so here and in the tests below a count other than 1
  // means several.
  if (!line.OutputFolder.empty() && files != 1)
    throw TUsageError("--output-folder writes a pack of one collection, and " + Files(files) + " are given");
  if (!line.OutputFolder.empty() && !options.ImportOutput.empty())
    throw TUsageError("--output writes one level and --output-folder a pack: give one of them");
  if (!options.SolutionFile.empty() && files != 1)
    throw TUsageError("--verify replays a key file on one FILE, and " + Files(files) + " are given");
  if (!options.ImportOutput.empty() && files != 1)
    throw TUsageError("--output writes one level, and " + Files(files) + " are given");
  // Tested by the text, so that a pack number beyond every collection falls under the same rule
  // although its Options.Pack is 0.
  if (!line.PackText.empty() &&
      (!options.ImportOutput.empty() || !options.SolutionFile.empty() || !options.SolutionFolder.empty()))
    throw TUsageError("--pack picks levels of a collection, and --output, --verify and --solutions take one");
}
} // namespace

// Gives back a command line whose options fit together, or one with Help set, for which that was
// not checked. Faults leave as TUsageError.
TCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  TCommandLine line;
  // Counted by index because an option with a value takes the next argument too. It takes it
  // whatever it looks like: in "--verify --solve" the key file is named "--solve".
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--") {
      // Taken over unread, so a file whose name begins with a dash can be given after "--". A
      // second "--" is a file name as well.
      line.Files.insert(line.Files.end(), arguments.begin() + i + 1, arguments.end());
      break;
    }
    // The test for an empty argument comes first, as it has no first character to look at; it is
    // kept as a file name.
    if (argument.empty() || argument[0] != '-')
      line.Files.push_back(argument);
    else if (argument == "--help") {
      // The usage is asked for: whatever follows does not matter.
      line.Help = true;
      // Returns past CheckCombination, so --help needs no file beside it. A fault to the left of
      // it has already been thrown.
      return line;
    } else if (argument == "--solve")
      line.Options.Solve = true;
    else if (argument == "--import")
      line.Options.Import = true;
    else if (!TakesValue(argument))
      throw TUsageError("unknown option '" + argument + "'");
    else if (i + 1 == arguments.size())
      throw TUsageError(argument + " needs a value");
    else
      TakeValue(argument, arguments[++i], line);
  }
  // Only now are all the options and files known, so "--pack 2 --import" and "--import --pack 2"
  // are judged alike.
  CheckCombination(line);
  return line;
}
