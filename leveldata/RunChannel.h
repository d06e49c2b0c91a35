// The conversation between a game playing a collection and the launcher that serves its levels:
// lines over a local socket, the game asking and the launcher answering each request at once.
//   start          -> play N NOTE      the level to begin with, its file ready
//   finished N     -> play M NOTE      level N is finished (and kept as such); M follows it
//                  -> won              N was the collection's last level
//   select N       -> play N NOTE      the panel's selector asks for level N
//                  -> none             the run has no level N
// NOTE is the rest of the line: what the window's title shows about the level.
#pragma once

#include <chrono>
#include <string>

// The descriptor the launcher hands the game its end of the socket at.
constexpr int RunChannelDescriptor = 3;
constexpr std::size_t MaxRunLineBytes = 4096; // bytes of one line, its end included

struct TRunMessage {
  std::string Word; // start, finished, select, play, won, none
  int Level = 0;    // N, where the word takes one
  std::string Note; // play's NOTE
};

// The line of a message, without its line end; and back. Parsing fails (false) on an unknown
// word, a missing or malformed number, or a line break inside the note.
std::string RunMessageText(const TRunMessage& message);
bool ParseRunMessage(const std::string& line, TRunMessage& message);

// One end of the socket. Writing never raises SIGPIPE; reading waits at most the given time.
class TRunChannel {
public:
  explicit TRunChannel(int descriptor) : Descriptor(descriptor) {}

  bool Send(const TRunMessage& message);
  // The next line's message; false at the end of the stream, on an error, a timeout, a line
  // longer than MaxRunLineBytes or one that does not parse.
  bool Receive(TRunMessage& message, std::chrono::milliseconds timeout);
  // Whatever the peer has sent so far, without waiting: false when the stream has ended.
  bool ReadAvailable();
  // The next whole line already read, if any.
  bool NextBufferedLine(std::string& line);
  int FileDescriptor() const { return Descriptor; }

private:
  int Descriptor;
  std::string Buffer; // bytes read and not yet taken as lines
};
