// The collection reader: bounded lines, blocks of level lines, and the titles around them.
#include "leveldata/CollectionReader.h"

#include "leveldata/CleanTitle.h"
#include "leveldata/CommonFormatImport.h"

#include <algorithm>
#include <cctype>
#include <optional>

// The importer reads every line that the collection keeps.
static_assert(MaxLineBytes <= MaxImportLineBytes);

namespace {
// Lines of at most MaxLineBytes characters, ended by LF, CR LF or CR, from at most
// MaxCollectionBytes bytes.
class TBoundedLines {
public:
  explicit TBoundedLines(std::istream& in) : Buffer(*in.rdbuf()) {}

  // False at the end: a last line needs no line end, and there is no empty line after it.
  bool Next(std::string& line) {
    line.clear();
    for (bool read = false;; read = true) {
      const int c = Take();
      if (c == std::char_traits<char>::eof()) return read;
      if (c == '\n') return true;
      if (c == '\r') {
        if (Buffer.sgetc() == '\n') Take();
        return true;
      }
      if (line.size() < MaxLineBytes) line.push_back(static_cast<char>(c));
    }
  }

  bool TooLarge() const { return Exceeded; }

private:
  int Take() {
    constexpr int End = std::char_traits<char>::eof();
    if (Bytes == MaxCollectionBytes) {
      Exceeded = Exceeded || Buffer.sgetc() != End;
      return End;
    }
    ++Bytes;
    return Buffer.sbumpc();
  }

  std::streambuf& Buffer;
  std::size_t Bytes = 0;
  bool Exceeded = false; // more bytes were there than a collection may have
};

bool StartsWithNoCase(const std::string& text, const char* prefix) {
  std::size_t i = 0;
  for (; prefix[i] != 0; ++i)
    if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// A level line with its tabs expanded, cut again after MaxLineBytes characters: a line that long
// is far wider than the board, and the importer reads every line that the collection keeps.
std::string KeptLevelLine(const std::string& line) {
  std::string kept = ExpandTabs(line);
  if (kept.size() > MaxLineBytes) kept.resize(MaxLineBytes);
  return kept;
}

// A row of a level file of the game itself: cell characters with a wall or floor among them. No
// level line of the common format holds a digit, and its titles and comments hold letters.
bool IsGameLevelRow(const std::string& line) {
  return line.find_first_of("10") != std::string::npos &&
         line.find_first_not_of("10@#$*.-_ \t") == std::string::npos;
}

// The value of a "Title:" line, if the line is one.
std::optional<std::string> TitleValue(const std::string& line) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const std::string rest = line.substr(first);
  if (!StartsWithNoCase(rest, "title:")) return std::nullopt;
  return CleanTitle(rest.substr(6));
}

// Gathers the text lines around each level and settles its title once the next level or the
// end shows that no more text belongs to it.
class TTitledLevels {
public:
  explicit TTitledLevels(const std::function<void(const TCollectionLevel&)>& onLevel) : OnLevel(onLevel) {}

  void AddLevelLine(const std::string& line) {
    if (!InBlock) StartLevel();
    ++Pending->Height;
    Pending->Width = std::max(Pending->Width, static_cast<int>(line.size()));
    // A block taller than any board is only counted, so it costs no more than one that fits.
    if (Pending->Height <= MaxKeptLevelRows) Pending->Text += line + "\n";
  }

  void AddTextLine(const std::string& line) {
    InBlock = false;
    const std::optional<std::string> value = TitleValue(line);
    if (value && !TitleLine) TitleLine = *value;
    const std::string text = value ? *value : CleanTitle(line);
    if (text.empty()) return;
    if (Pending && FirstTextAfter.empty()) FirstTextAfter = text;
    LastText = text;
  }

  void Finish() {
    if (Pending) DeliverPending();
  }

private:
  void StartLevel() {
    if (Pending) DeliverPending();
    if (Number == 0) TitlesBefore = !LastText.empty();
    Pending = TCollectionLevel{++Number, TitlesBefore ? LastText : "", ""};
    InBlock = true;
    TitleLine.reset();
    FirstTextAfter.clear();
    LastText.clear();
  }

  void DeliverPending() {
    if (TitleLine)
      Pending->Title = *TitleLine;
    else if (!TitlesBefore)
      Pending->Title = FirstTextAfter;
    OnLevel(*Pending);
    Pending.reset();
  }

  const std::function<void(const TCollectionLevel&)>& OnLevel;
  std::optional<TCollectionLevel> Pending; // the last level read, its title not yet settled
  bool InBlock = false;                    // the last line was a level line
  bool TitlesBefore = false;               // the collection opens with text: titles precede levels
  int Number = 0;
  std::optional<std::string> TitleLine; // a "Title:" line after the pending level
  std::string FirstTextAfter;           // the first text line after the pending level
  std::string LastText;                 // the last text line since the last level line
};
} // namespace

std::string ReadCollection(std::istream& collection,
                           const std::function<void(const TCollectionLevel&)>& onLevel) {
  TBoundedLines lines(collection);
  TTitledLevels levels(onLevel);
  for (std::string line; lines.Next(line);) {
    if (IsCommonFormatLevelLine(line))
      levels.AddLevelLine(KeptLevelLine(line));
    else
      levels.AddTextLine(line);
  }
  if (lines.TooLarge())
    return "the collection is larger than " + std::to_string(MaxCollectionBytes >> 20) + " MiB";
  levels.Finish();
  return "";
}

int CountLevelBlocks(std::istream& collection, int atMost) {
  TBoundedLines lines(collection);
  int blocks = 0;
  bool inBlock = false;
  for (std::string line; blocks < atMost && lines.Next(line);) {
    const bool levelLine = IsCommonFormatLevelLine(line);
    if (levelLine && !inBlock) ++blocks;
    inBlock = levelLine;
  }
  return blocks;
}

bool LooksLikeCommonFormat(std::istream& text) {
  TBoundedLines lines(text);
  bool levelLineSeen = false;
  for (std::string line; lines.Next(line);) {
    if (IsGameLevelRow(line)) return false;
    levelLineSeen = levelLineSeen || IsCommonFormatLevelLine(line);
  }
  return levelLineSeen;
}
