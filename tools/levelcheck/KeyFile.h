// Stored solutions: a text of arrow keys played from the level's start at heading 0.
// Format: one letter a key press, L and R quarter turns (left, right), U forward, D backward;
// whitespace is ignored and "#" starts a comment that runs to the end of the line.
#pragma once

#include "GameHost.h"

#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

// A malformed key text; Line and Column are 1-based.
class TKeyFileError : public std::runtime_error {
public:
  TKeyFileError(const std::string& message, int line, int column)
      : std::runtime_error(message), Line(line), Column(column) {}
  int Line;
  int Column;
};

std::vector<TArrowKey> ReadKeyText(std::istream& text);
std::vector<TArrowKey> ReadKeyFile(const std::string& fileName);
// A key file: the comment lines given, then the keys, lineWidth letters a line.
std::string KeyFileText(const std::vector<std::string>& comments, const std::vector<TArrowKey>& keys,
                        std::size_t lineWidth = 60);
