// The run's line protocol: what parses, what is refused, and a conversation over a real socket
// pair, including a peer that is gone and one that stays silent.
#include "leveldata/RunChannel.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

namespace {
TEST(RunMessage, LinesParseIntoTheirWordNumberAndNote) {
  struct TCase {
    const char* Line;
    bool Parses;
    const char* Word;
    int Level;
    const char* Note;
  };
  // A word without a number leaves Level at 0, which no numbered message can have. The note is
  // everything after the number's space, so it may hold spaces, colons and quotes.
  const TCase cases[] = {
      {"start", true, "start", 0, ""},
      {"won", true, "won", 0, ""},
      {"none", true, "none", 0, ""},
      {"finished 25", true, "finished", 25, ""},
      {"select 1", true, "select", 1, ""},
      {"play 7 a.sok: poziom 7 \"Room 7\"", true, "play", 7, "a.sok: poziom 7 \"Room 7\""},
      {"play 7", true, "play", 7, ""},
      {"finished", false, "", 0, ""},    // its number is missing
      {"finished 0", false, "", 0, ""},  // levels count from 1
      {"finished 07", false, "", 0, ""}, // one spelling a number
      {"finished -3", false, "", 0, ""},
      {"finished 1234567890", false, "", 0, ""}, // beyond an int
      {"finished 3 extra", false, "", 0, ""},    // only play has a note
      {"start 3", false, "", 0, ""},
      {"restart", false, "", 0, ""},
      {"play 2 a\rb", false, "", 0, ""}, // a line break inside the note
      {"", false, "", 0, ""},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Line);
    // A new message for each case, so that no value from the line before can satisfy a check.
    TRunMessage message;
    ASSERT_EQ(ParseRunMessage(test.Line, message), test.Parses);
    // After a refusal the message's fields are left unchecked; callers should rely on the return
    // value alone.
    if (!test.Parses) continue;
    EXPECT_EQ(message.Word, test.Word);
    EXPECT_EQ(message.Level, test.Level);
    EXPECT_EQ(message.Note, test.Note);
    // Writing back gives the same text only because each number has one accepted spelling; if "07"
    // were read as 7, it would come back as "7".
    EXPECT_EQ(RunMessageText(message), test.Line) << "a message is written as it is read";
  }
}

class RunChannelTest : public testing::Test {
protected:
  // EXPECT rather than ASSERT, because ASSERT returns from the function and cannot be used in a
  // constructor. SOCK_CLOEXEC keeps the descriptors out of programs started by exec.
  RunChannelTest() { EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, Ends), 0); }
  // Closes what a test leaves open. A test that closes an end itself must set it to -1, or the
  // number would be closed twice.
  ~RunChannelTest() override {
    for (int end : Ends)
      if (end >= 0) close(end);
  }
  int Ends[2] = {-1, -1};
};

TEST_F(RunChannelTest, RequestsAndAnswersCrossInOrderEvenWhenSentTogether) {
  TRunChannel game(Ends[0]), launcher(Ends[1]);
  ASSERT_TRUE(game.Send({"finished", 4, {}}));
  ASSERT_TRUE(game.Send({"select", 9, {}}));
  // A stream socket keeps no message borders, so both lines can arrive in one read; splitting them
  // is left to NextBufferedLine, which gives one line a call and false once no whole line remains.
  ASSERT_TRUE(launcher.ReadAvailable());
  std::string first, second, none;
  ASSERT_TRUE(launcher.NextBufferedLine(first));
  ASSERT_TRUE(launcher.NextBufferedLine(second));
  EXPECT_FALSE(launcher.NextBufferedLine(none));
  EXPECT_EQ(first, "finished 4");
  EXPECT_EQ(second, "select 9");
  ASSERT_TRUE(launcher.Send({"play", 5, "x.sok: poziom 5"}));
  TRunMessage answer;
  ASSERT_TRUE(game.Receive(answer, std::chrono::milliseconds(1000)));
  EXPECT_EQ(answer.Word, "play");
  EXPECT_EQ(answer.Level, 5);
  EXPECT_EQ(answer.Note, "x.sok: poziom 5");
}

TEST_F(RunChannelTest, AGoneOrSilentOrGarbledPeerGivesNoMessage) {
  TRunChannel game(Ends[0]);
  TRunMessage answer;
  // Nothing has been written yet, so this call waits out its full 20 ms.
  EXPECT_FALSE(game.Receive(answer, std::chrono::milliseconds(20))) << "silence ends at the timeout";

  // A complete line that does not parse: Receive fails although the peer is alive and has
  // answered.
  const std::string garbled = "play seven\n";
  ASSERT_EQ(write(Ends[1], garbled.data(), garbled.size()), static_cast<ssize_t>(garbled.size()));
  EXPECT_FALSE(game.Receive(answer, std::chrono::milliseconds(1000)));

  // Longer than a line may be and without a line break, so waiting for its end would never
  // succeed.
  const std::string endless(MaxRunLineBytes + 10, 'x');
  ASSERT_EQ(write(Ends[1], endless.data(), endless.size()), static_cast<ssize_t>(endless.size()));
  EXPECT_FALSE(game.Receive(answer, std::chrono::milliseconds(1000))) << "a line without an end";

  close(Ends[1]);
  Ends[1] = -1;
  // A second channel on the same descriptor starts without anything the first one may have
  // buffered.
  TRunChannel fresh(Ends[0]);
  EXPECT_FALSE(fresh.Receive(answer, std::chrono::milliseconds(1000)));
  EXPECT_FALSE(fresh.Send({"start", 0, {}})) << "writing to a closed peer fails without SIGPIPE";
}

TEST_F(RunChannelTest, ALastLineBeforeThePeerClosesIsStillRead) {
  TRunChannel game(Ends[0]);
  const std::string last = "won\n";
  ASSERT_EQ(write(Ends[1], last.data(), last.size()), static_cast<ssize_t>(last.size()));
  // Bytes written before the close stay readable on the socket, so Receive has to deliver the
  // buffered line before it treats the end of the stream as a lost peer.
  close(Ends[1]);
  Ends[1] = -1;
  TRunMessage answer;
  ASSERT_TRUE(game.Receive(answer, std::chrono::milliseconds(1000)));
  EXPECT_EQ(answer.Word, "won");
}
} // namespace
