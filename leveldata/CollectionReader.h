// Splits a level collection in the common box-pushing text format into its levels, each with
// its number and title. A collection is outside input: it is read with bounds on its size and
// on the length of a line, and nothing in it is ever used as a file name.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <string>

constexpr std::size_t MaxCollectionBytes = 32u << 20; // bytes; the largest public sets are a few MB
constexpr std::size_t MaxLineBytes = 1024;            // characters kept of a line, the rest skipped
constexpr std::size_t MaxTitleBytes = 80;             // bytes of a title kept, cut at a character

struct TCollectionLevel {
  int Number = 0;    // 1-based place among all level blocks of the collection
  std::string Title; // one line of printable text; empty when the collection gives none
  std::string Text;  // the block's first MaxKeptLevelRows lines, tabs expanded, each ended by LF
  int Width = 0;     // characters of the block's longest line, as kept
  int Height = 0;    // lines of the whole block, those not kept in Text included
};

// Calls onLevel for every block of level lines in the collection's order. A title is the value
// of a "Title:" line after the level (before the next one); without it, when the collection
// opens with text before its first level, the last text line before the level, else the first
// text line after it ("; " comment marks stripped, a "Title:" line giving its value). Returns an error text
// when the collection is larger than MaxCollectionBytes (the levels before that point have been delivered),
// else an empty text.
std::string ReadCollection(std::istream& collection,
                           const std::function<void(const TCollectionLevel&)>& onLevel);

// The blocks of level lines in the collection, counted up to atMost: reading stops once that
// many are seen, so telling one level from a collection costs no more than reading the one.
int CountLevelBlocks(std::istream& collection, int atMost);

// Whether the text reads as the common format: some line is one of its level lines, and none is
// a row of the game's own level files, whose walls and floor are the digits 1 and 0.
bool LooksLikeCommonFormat(std::istream& text);
