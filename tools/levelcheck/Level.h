// Reading and writing level files for the checker, through the game's own level reader.
#pragma once

#include "LevelBoard.h"

#include <istream>
#include <string>

// Reads a level text with the game's own reader; throws TLevelError as the game would.
TLevel ReadLevelText(std::istream& text);
// Opens and reads a level file; a file that cannot be opened or is no regular file throws
// TLevelError.
TLevel ReadLevelFile(const std::string& fileName);
// The level's file text: 20 lines of 20 characters, LF line ends, the last start cell as "*".
std::string LevelText(const TLevel& level);
