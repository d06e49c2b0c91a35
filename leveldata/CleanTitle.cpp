// Title cleaning: the bytes of a collection's text line judged one character at a time by the
// Unicode standard's table of well-formed UTF-8 sequences.
#include "leveldata/CleanTitle.h"

#include "leveldata/CollectionReader.h"

namespace {
const char* const Replacement = "\xef\xbf\xbd"; // U+FFFD, in place of bytes that are not UTF-8
constexpr unsigned char FirstC1Second = 0x80;   // U+0080..U+009F are C2 80..C2 9F
constexpr unsigned char LastC1Second = 0x9f;

// A lead byte's sequence: its length and the range its second byte must fall in. The narrowed
// ranges after E0, ED, F0 and F4 shut out overlong forms, surrogates and code points above
// U+10FFFF; the later bytes are always 80..BF.
struct TSequence {
  std::size_t Length; // 0: no character starts with this byte
  unsigned char SecondLow, SecondHigh;
};

TSequence SequenceOf(unsigned char lead) {
  if (lead >= 0xc2 && lead <= 0xdf) return {2, 0x80, 0xbf};
  if (lead == 0xe0) return {3, 0xa0, 0xbf};
  if (lead == 0xed) return {3, 0x80, 0x9f};
  if (lead >= 0xe1 && lead <= 0xef) return {3, 0x80, 0xbf};
  if (lead == 0xf0) return {4, 0x90, 0xbf};
  if (lead >= 0xf1 && lead <= 0xf3) return {4, 0x80, 0xbf};
  if (lead == 0xf4) return {4, 0x80, 0x8f};
  return {0, 0, 0};
}

struct TCharacter {
  std::size_t Bytes; // a whole character, or the bytes of an ill-formed sequence, at least one
  bool WellFormed;
};

// The character at text[at]. An ill-formed sequence runs as far as the bytes could still begin
// a character (its maximal subpart), so one U+FFFD stands for it and the next byte is judged
// afresh, as the Unicode standard recommends.
TCharacter CharacterAt(const std::string& text, std::size_t at) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {1, true};
  const TSequence sequence = SequenceOf(lead);
  if (sequence.Length == 0) return {1, false};
  std::size_t length = 1;
  for (; length < sequence.Length && at + length < text.size(); ++length) {
    const unsigned char next = static_cast<unsigned char>(text[at + length]);
    const unsigned char low = length == 1 ? sequence.SecondLow : 0x80;
    const unsigned char high = length == 1 ? sequence.SecondHigh : 0xbf;
    if (next < low || next > high) break;
  }
  return {length, length == sequence.Length};
}

bool IsControl(const std::string& text, std::size_t at, std::size_t bytes) {
  const unsigned char first = static_cast<unsigned char>(text[at]);
  if (bytes == 1) return first < 0x20 || first == 0x7f;
  const unsigned char second = static_cast<unsigned char>(text[at + 1]);
  return bytes == 2 && first == 0xc2 && second >= FirstC1Second && second <= LastC1Second;
}
} // namespace

std::string CleanTitle(const std::string& text) {
  std::string title;
  for (std::size_t at = 0; at < text.size();) {
    const TCharacter character = CharacterAt(text, at);
    if (!character.WellFormed)
      title += Replacement;
    else if (IsControl(text, at, character.Bytes))
      title += ' ';
    else
      title.append(text, at, character.Bytes);
    at += character.Bytes;
  }
  const std::size_t first = title.find_first_not_of("; ");
  if (first == std::string::npos) return "";
  title.erase(0, first);
  if (title.size() > MaxTitleBytes) {
    std::size_t cut = MaxTitleBytes;
    while (cut > 0 && (static_cast<unsigned char>(title[cut]) & 0xc0) == 0x80)
      --cut;
    title.resize(cut);
  }
  title.erase(title.find_last_not_of(' ') + 1);
  return title;
}
