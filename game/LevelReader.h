// Reads a level text into the board, cell by cell, in the order the file is laid out.
#pragma once

#include "game/Board.h"

#include <functional>
#include <istream>
#include <stdexcept>
#include <string>

// A failed level read. Line and Column (0-based) say where the text ran out; -1 where they do
// not apply. The message is the text the player sees.
class TLevelError : public std::runtime_error {
public:
  TLevelError(const std::string& message, int line, int column)
      : std::runtime_error(message), Line(line), Column(column) {}

  int Line;   // level line, or -1
  int Column; // character in that line, or -1
};

// The code a level character stores: the six known characters keep theirs ("*" is floor), every
// other byte is an empty cell.
char CellCodeOfLevelChar(char c);

// Reads the first 20 lines of the text and the first 20 characters of each (CR, LF or CR LF end
// a line; a byte 0 ends the text), writing each cell to the board as soon as it is read. Every
// start cell "*" calls placeVehicle at once. A text with fewer lines or a shorter line throws
// TLevelError after writing the cells read so far. Reads no more of the stream than it needs.
void ReadLevel(std::istream& text, TBoard& board, const std::function<void(TPoint)>& placeVehicle);
