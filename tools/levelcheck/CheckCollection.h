// --import of a file in the common format: a collection of more than one level (or a pack of one)
// is checked whole, one line a level and a summary; a single level is checked as CheckLevelFile
// checks it.
#pragma once

#include "tools/levelcheck/CheckLevel.h"

#include <ostream>
#include <string>

// Reports on out, errors on err, each line led by the file name. True when the level, or every
// level of the collection (or pack) that the game can play, was shown solvable and every
// solution asked for was written.
bool CheckImportedFile(const std::string& fileName, const TCheckOptions& options, std::ostream& out,
                       std::ostream& err);
