// Reading and writing level texts, through the game's own level reader.
#include "game/Level.h"

#include "game/InputFile.h"
#include "game/LevelReader.h"

// The reader stores floor under each "*" and reports its cell through the callback, so only Starts
// lets LevelText write the mark back.
TLevel ReadLevelText(std::istream& text) {
  TLevel level;
  level.Board.fill(CellEmpty);
  ReadLevel(text, level.Board, [&level](TPoint cell) { level.Starts.push_back(cell); });
  return level;
}

TLevel ReadLevelFile(const std::string& fileName) {
  TInputFile file(fileName);
  // Tested first, as IsOpen is false here too.
  if (file.Outcome() == TInputStatus::CannotOpen) throw TLevelError("Cannot open file " + fileName, -1, -1);
  if (!file.IsOpen()) throw TLevelError(file.Refusal(), -1, -1);
  return ReadLevelText(file);
}

std::string LevelText(const TLevel& level) {
  std::string text;
  for (int y = 0; y < BoardSize; ++y) {
    for (int x = 0; x < BoardSize; ++x) {
      const bool isStart = !level.Starts.empty() && level.Starts.back() == TPoint{x, y};
      const char code = level.Board[BoardIndex({x, y})];
      // A cell still 0 from the board's initialiser becomes an empty cell, because ReadLevel would
      // end the text at a byte 0.
      text.push_back(isStart ? '*' : code == 0 ? CellEmpty : code);
    }
    text.push_back('\n');
  }
  return text;
}
