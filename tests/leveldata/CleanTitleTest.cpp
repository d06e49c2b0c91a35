// Titles made fit for a terminal: bytes in, valid UTF-8 without control characters out.
#include "leveldata/CleanTitle.h"
#include "leveldata/CollectionReader.h"

#include <gtest/gtest.h>

namespace {
// Runs raw byte strings through CleanTitle and compares the full result, with one table row for
// each rule. The rows cover what is kept, what becomes a space, what becomes a replacement
// character, what is trimmed from the ends and where a long title is cut. R is three bytes long,
// which counts when a replacement lands near the 80 byte limit.
const std::string R = "\xef\xbf\xbd"; // U+FFFD

struct TTitleBytesCase {
  const char* Name;
  // Literals in the table are split after some hex escapes because an escape takes in every hex
  // digit that follows: "\x01c" would be one escape, not the byte 01 and a letter c.
  std::string Bytes;
  // Compared byte for byte. For e2 82 c5 82 the first two bytes could begin a character and give
  // one R, then c5 starts afresh and c5 82 stays. In f0 80 80 af the 80 cannot follow f0, so all
  // four bytes give an R.
  std::string Title;
};

// Makes a failing case show its name; without it GoogleTest would dump the raw bytes of the
// struct.
void PrintTo(const TTitleBytesCase& c, std::ostream* out) { *out << c.Name; }

class TitleBytes : public ::testing::TestWithParam<TTitleBytesCase> {};

TEST_P(TitleBytes, BecomeValidUtf8WithoutControls) {
  EXPECT_EQ(CleanTitle(GetParam().Bytes), GetParam().Title);
}

// Each ill-formed sequence is replaced as far as its bytes could still begin a character; the
// byte that shows it ill-formed is judged afresh.
INSTANTIATE_TEST_SUITE_P(
    Titles, TitleBytes,
    ::testing::Values(
        TTitleBytesCase{"WellFormedKept",
                        "Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 \xe2\x82\xac \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf",
                        "Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 \xe2\x82\xac \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf"},
        TTitleBytesCase{"C0AndDelBecomeSpaces",
                        "a\tb\x01"
                        "c\x1b"
                        "d\x7f"
                        "e",
                        "a b c d e"},
        TTitleBytesCase{"C1BecomeSpaces",
                        "a\xc2\x80"
                        "b\xc2\x85"
                        "c\xc2\x9b"
                        "d\xc2\x9f"
                        "e",
                        "a b c d e"},
        TTitleBytesCase{"FirstCharacterAfterC1Kept",
                        "a\xc2\xa0"
                        "b",
                        "a\xc2\xa0"
                        "b"},
        TTitleBytesCase{"StrayContinuationBytes",
                        "a\x80"
                        "b\xbf\xbf"
                        "c",
                        "a" + R + "b" + R + R + "c"},
        TTitleBytesCase{"LeadsNoCharacterHas", "\xc0\xc1\xf5\xfe\xff", R + R + R + R + R},
        TTitleBytesCase{"OverlongForms", "\xc0\xaf|\xe0\x80\xaf|\xf0\x80\x80\xaf",
                        R + R + "|" + R + R + R + "|" + R + R + R + R},
        TTitleBytesCase{"Surrogates", "\xed\xa0\x80|\xed\xbf\xbf", R + R + R + "|" + R + R + R},
        TTitleBytesCase{"AboveU10FFFF", "\xf4\x90\x80\x80|\xf7\xbf\xbf\xbf",
                        R + R + R + R + "|" + R + R + R + R},
        TTitleBytesCase{"CutShortInside",
                        "a\xe2\x82"
                        "b\xf0\x9f\x98"
                        "c",
                        "a" + R + "b" + R + "c"},
        TTitleBytesCase{"CutShortByTheEnd", "a\xf0\x9f\x98", "a" + R},
        TTitleBytesCase{"CutShortByAnotherLead", "\xe2\x82\xc5\x82", R + "\xc5\x82"},
        TTitleBytesCase{"ControlsAndMarksAtTheEndsGo", "\x01; \xc2\x85Title\xc2\x9f \x7f", "Title"},
        // 79 bytes, then a replacement of three: the cut falls before it, not inside.
        TTitleBytesCase{"CutBeforeAReplacementAcrossByte80", std::string(79, 'a') + "\x80",
                        std::string(79, 'a')},
        TTitleBytesCase{"CutKeepsAWholeCharacterEndingAtByte80", std::string(78, 'a') + "\xc5\x82" + "b",
                        std::string(78, 'a') + "\xc5\x82"}));

} // namespace
