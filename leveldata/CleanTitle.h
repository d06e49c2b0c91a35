// A title from a collection made fit to print on a terminal: one line of valid UTF-8 without
// control characters.
#pragma once

#include <string>

// Control characters (C0, DEL and C1) become spaces and every ill-formed UTF-8 sequence one
// U+FFFD; blanks at either end and the comment marks in front go, and a title longer than
// MaxTitleBytes is cut where a character begins.
std::string CleanTitle(const std::string& text);
