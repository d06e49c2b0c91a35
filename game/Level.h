// A level as a file holds it: the board the game loads and every start cell it marks, with the
// reader and writer of its text, through the game's own level reader.
#pragma once

#include "game/Board.h"

#include <istream>
#include <string>
#include <vector>

struct TLevel {
  TBoard Board{};             // cell codes exactly as the game stores them
  std::vector<TPoint> Starts; // every "*" in reading order; the game uses the last one
};

// Reads a level text with the game's own reader; throws TLevelError as the game would.
TLevel ReadLevelText(std::istream& text);
// Opens and reads a level file; a file that cannot be opened or is no regular file throws
// TLevelError.
TLevel ReadLevelFile(const std::string& fileName);
// The level's file text: 20 lines of 20 characters, LF line ends, the last start cell as "*".
std::string LevelText(const TLevel& level);
