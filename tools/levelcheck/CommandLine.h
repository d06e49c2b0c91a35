// The level checker's command line: its options read into what to check, and each wrong
// command line told in one line.
#pragma once

#include "tools/levelcheck/CheckLevel.h"

#include <stdexcept>
#include <string>
#include <vector>

// The text --help prints.
extern const char* const Usage;

// A wrong command line, said in one line without the program's name.
class TUsageError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct TCommandLine {
  TCheckOptions Options;
  std::string ListFile;         // the collection to list; empty for none
  std::string PackText;         // --pack's number as given, without leading zeros; empty when not given
  bool PackUnreachable = false; // that number lies beyond every collection (Options.Pack is then 0)
  std::string OutputFolder;     // where the pack's level files go; empty for none
  std::vector<std::string> Files;
  bool Help = false; // --help came before any fault
};

// Reads the arguments after the program's name. Throws TUsageError on a wrong command line.
TCommandLine ParseCommandLine(const std::vector<std::string>& arguments);
