// Import of a level in the common box-pushing text format: "#" wall, " " "-" "_" floor,
// "$" box, "." goal, "*" box on goal, "@" player, "+" player on goal. Title and comment lines
// around the first block of level lines are skipped.
#pragma once

#include "Level.h"

#include <istream>
#include <string>
#include <vector>

struct TImportResult {
  TLevel Level;                    // centred on the board; floor only where the player can walk
  std::vector<std::string> Errors; // the level cannot be expressed when not empty
};

// A line of a level's picture: at least one wall and nothing but the format's cell characters.
bool IsCommonFormatLevelLine(const std::string& line);

TImportResult ImportCommonFormatText(std::istream& text);
