// Stored solutions: a text of arrow keys played from the level's start at heading 0.
// Format: one letter a key press, L and R quarter turns (left, right), U forward, D backward;
// whitespace is ignored and "#" starts a comment that runs to the end of the line.
#pragma once

#include "game/GameHost.h"

#include <cstddef>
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

constexpr std::size_t MaxKeyFileBytes = 1u << 20; // bytes; a stored solution of the largest level is a few kB

// The letter of a key: L, R, U or D.
char KeyLetter(TArrowKey key);
// The key of a letter; false when the character is none of L, R, U, D.
bool KeyOfLetter(char letter, TArrowKey& key);
// The keys as text, one letter a key.
std::string KeyLetters(const std::vector<TArrowKey>& keys);

// Reads at most MaxKeyFileBytes of the text: a longer one throws at its first byte past the cap.
std::vector<TArrowKey> ReadKeyText(std::istream& text);
// Reads a regular file's key text; one that cannot be opened or is no regular file throws with
// line and column 0.
std::vector<TArrowKey> ReadKeyFile(const std::string& fileName);
// Where a key file error lies, "file:line:column", or the file alone when it was not read.
std::string KeyErrorPlace(const std::string& fileName, const TKeyFileError& error);
// A key file: the comment lines given, then the keys, lineWidth letters a line.
std::string KeyFileText(const std::vector<std::string>& comments, const std::vector<TArrowKey>& keys,
                        std::size_t lineWidth = 60);
