// Reading and writing the arrow-key text of a stored solution.
#include "leveldata/KeyFile.h"

#include "game/InputFile.h"

namespace {
// Indexed by TArrowKey.
constexpr char Letters[] = {'L', 'R', 'U', 'D'};
// Searched through KeyLetter, so the order here is free, while Letters must follow the enum's
// values; a new key needs an entry in both.
constexpr TArrowKey Keys[] = {TArrowKey::Left, TArrowKey::Right, TArrowKey::Up, TArrowKey::Down};
} // namespace

char KeyLetter(TArrowKey key) { return Letters[static_cast<int>(key)]; }

// Inverts KeyLetter by trying each key, so the two directions cannot disagree. Lower case is not
// matched, and key is left unset on false.
bool KeyOfLetter(char letter, TArrowKey& key) {
  for (const TArrowKey candidate : Keys)
    if (KeyLetter(candidate) == letter) {
      key = candidate;
      return true;
    }
  return false;
}

std::string KeyLetters(const std::vector<TArrowKey>& keys) {
  std::string text;
  for (const TArrowKey key : keys)
    text.push_back(KeyLetter(key));
  return text;
}

std::vector<TArrowKey> ReadKeyText(std::istream& text) {
  std::vector<TArrowKey> keys;
  int line = 1, column = 0;
  bool inComment = false;
  std::size_t bytes = 0;
  for (char c; text.get(c);) {
    ++column;
    // Counted before the character is looked at, so comments and whitespace use up the cap too.
    if (++bytes > MaxKeyFileBytes)
      throw TKeyFileError("the key file is larger than " + std::to_string(MaxKeyFileBytes >> 20) + " MiB",
                          line, column);
    if (c == '\n') {
      ++line, column = 0, inComment = false;
      continue;
    }
    // Tested before the letters, so an L or a second "#" inside a comment is passed over; skipping
    // CR lets CR LF files read the same.
    if (inComment || c == ' ' || c == '\t' || c == '\r') continue;
    TArrowKey key;
    if (c == '#')
      inComment = true;
    else if (KeyOfLetter(c, key))
      keys.push_back(key);
    else
      throw TKeyFileError(std::string("unexpected character '") + c + "' (keys are L, R, U, D)", line,
                          column);
  }
  return keys;
}

std::vector<TArrowKey> ReadKeyFile(const std::string& fileName) {
  TInputFile file(fileName);
  if (file.Outcome() == TInputStatus::CannotOpen) throw TKeyFileError("cannot open " + fileName, 0, 0);
  if (!file.IsOpen()) throw TKeyFileError(file.Refusal(), 0, 0);
  return ReadKeyText(file);
}

std::string KeyErrorPlace(const std::string& fileName, const TKeyFileError& error) {
  if (error.Line == 0) return fileName;
  return fileName + ":" + std::to_string(error.Line) + ":" + std::to_string(error.Column);
}

std::string KeyFileText(const std::vector<std::string>& comments, const std::vector<TArrowKey>& keys,
                        std::size_t lineWidth) {
  std::string text;
  // A line break inside a comment (a file name may hold one) starts another comment line, so
  // that what follows it is never read as keys.
  for (const std::string& comment : comments) {
    std::string line = "# ";
    for (char c : comment)
      line += c == '\n' ? std::string("\n# ") : std::string(1, c);
    text += line + "\n";
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    text.push_back(KeyLetter(keys[i]));
    // lineWidth is a divisor and must not be 0. Five keys at width 2 break after keys 2, 4 and 5;
    // four keys break after 2 and 4, with no blank line added.
    if ((i + 1) % lineWidth == 0 || i + 1 == keys.size()) text.push_back('\n');
  }
  return text;
}
