// Import of a level in the common box-pushing text format: "#" wall, " " "-" "_" floor,
// "$" box, "." goal, "*" box on goal, "@" player, "+" player on goal; a tab in a level line
// stands for spaces to the next multiple of TabColumns. Title and comment lines around the first
// block of level lines are skipped.
#pragma once

#include "game/Level.h"

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

constexpr std::size_t MaxImportLineBytes = 1024;  // characters a line of the text may have
constexpr std::size_t MaxImportBytes = 32u << 20; // bytes read at most, as far as the first level's end
// Lines of a level block kept: one more than the board holds, so that the kept lines of a taller
// block are still too tall to play. Of the rest only the block's extent is counted.
constexpr int MaxKeptLevelRows = BoardSize + 1;
constexpr int TabColumns = 8; // columns; a tab moves on to the next multiple, as text editors show it

struct TImportResult {
  TLevel Level;                    // centred on the board; floor only where the player can walk
  std::vector<std::string> Errors; // the level cannot be expressed when not empty
};

// A line of a level's picture: at least one wall and nothing but the format's cell characters.
bool IsCommonFormatLevelLine(const std::string& line);

// The line with each tab replaced by the spaces that take it to the next multiple of TabColumns.
std::string ExpandTabs(const std::string& line);

// Why a level block of width by height characters cannot be put on the board; empty when it fits.
std::string WhyLevelTooLarge(int width, int height);

// Reads the text as far as the end of its first level block. A line longer than
// MaxImportLineBytes (a CR before its LF not counted), or more than MaxImportBytes before that
// end, is an error, and reading stops there.
TImportResult ImportCommonFormatText(std::istream& text);

// Why an imported level gives nothing to play, empty when a box stands off a target: the game
// ends a level once no box is off a target, so there is nothing left to push.
std::string WhyNothingToPush(const TLevel& level);
