// Builds test levels from small pictures: rows of level characters, padded with spaces to the
// 20 by 20 board and read through the game's own reader.
#pragma once

#include "game/Level.h"

#include <sstream>
#include <string>
#include <vector>

inline std::string LevelTextOf(const std::vector<std::string>& rows) {
  std::string text;
  for (int y = 0; y < BoardSize; ++y) {
    std::string row = y < static_cast<int>(rows.size()) ? rows[y] : "";
    row.resize(BoardSize, ' ');
    text += row + "\n";
  }
  return text;
}

inline TLevel LevelOf(const std::vector<std::string>& rows) {
  std::istringstream text(LevelTextOf(rows));
  return ReadLevelText(text);
}
