// The run's line protocol: each message one line of a word, maybe a level number and a note.
#include "leveldata/RunChannel.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// The largest accepted value, 999999999, is below the 2147483647 of a 32-bit int, so std::stoi
// cannot go out of range.
constexpr std::size_t MaxLevelDigits = 9; // a level number that fits an int
constexpr std::size_t ReadChunkBytes = 1024;

bool TakesLevel(const std::string& word) { return word == "finished" || word == "select" || word == "play"; }

bool KnownWord(const std::string& word) {
  return TakesLevel(word) || word == "start" || word == "won" || word == "none";
}

// Refuses signs, spaces and a leading zero, hence 0 itself, and leaves level untouched when it
// fails.
bool ParseLevel(const std::string& text, int& level) {
  if (text.empty() || text.size() > MaxLevelDigits || text[0] == '0' ||
      text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  level = std::stoi(text);
  return true;
}
} // namespace

std::string RunMessageText(const TRunMessage& message) {
  std::string text = message.Word;
  if (TakesLevel(message.Word)) text += " " + std::to_string(message.Level);
  if (!message.Note.empty()) text += " " + message.Note;
  return text;
}

// Past the line-break check the message is reset, so a false return can leave it partly filled.
bool ParseRunMessage(const std::string& line, TRunMessage& message) {
  if (line.find_first_of("\r\n") != std::string::npos) return false;
  message = TRunMessage();
  const std::size_t wordEnd = line.find(' ');
  message.Word = line.substr(0, wordEnd);
  if (!KnownWord(message.Word)) return false;
  // Words without a number must be the whole line; even a trailing space fails.
  if (!TakesLevel(message.Word)) return wordEnd == std::string::npos;
  if (wordEnd == std::string::npos) return false;
  const std::size_t numberEnd = line.find(' ', wordEnd + 1);
  // In "play 12 Big room" wordEnd is 4 and numberEnd 7, which gives the two characters "12". With
  // no second space the count is huge and substr stops at the line's end.
  if (!ParseLevel(line.substr(wordEnd + 1, numberEnd - wordEnd - 1), message.Level)) return false;
  if (numberEnd != std::string::npos) {
    if (message.Word != "play") return false;
    message.Note = line.substr(numberEnd + 1);
  }
  return true;
}

bool TRunChannel::Send(const TRunMessage& message) {
  const std::string line = RunMessageText(message) + "\n";
  // The size includes the line end, matching Receive, which takes at most MaxRunLineBytes - 1
  // bytes before it.
  if (line.size() > MaxRunLineBytes) return false;
  std::size_t sent = 0;
  while (sent < line.size()) {
    // A stream socket may accept only part of the line, so the loop resumes at the first unsent
    // byte.
    const ssize_t count = send(Descriptor, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    sent += static_cast<std::size_t>(count);
  }
  return true;
}

// Reads until the socket would block, which is the true return. Bytes that came before an end or
// error stay in Buffer.
bool TRunChannel::ReadAvailable() {
  char chunk[ReadChunkBytes];
  for (;;) {
    const ssize_t count = recv(Descriptor, chunk, sizeof chunk, MSG_DONTWAIT);
    if (count > 0) {
      Buffer.append(chunk, static_cast<std::size_t>(count));
      if (Buffer.size() > 2 * MaxRunLineBytes) return false; // a peer that sends no line ends
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    return count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }
}

bool TRunChannel::NextBufferedLine(std::string& line) {
  const std::size_t end = Buffer.find('\n');
  if (end == std::string::npos) return false;
  line = Buffer.substr(0, end);
  Buffer.erase(0, end + 1);
  return true;
}

bool TRunChannel::Receive(TRunMessage& message, std::chrono::milliseconds timeout) {
  // Fixed once, so interrupted polls and partial lines do not extend the wait.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::string line;
  while (!NextBufferedLine(line)) {
    // With this many bytes and no line end, the line is already too long, even if its end comes
    // next.
    if (Buffer.size() >= MaxRunLineBytes) return false;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd wait{Descriptor, POLLIN, 0};
    const int ready = poll(&wait, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    const bool open = ReadAvailable();
    // Looked for before the end of the stream is acted on, so a last line sent just before the
    // peer closed is still delivered.
    if (NextBufferedLine(line)) break;
    if (!open) return false;
  }
  // The line has left Buffer even if it is refused here, so the next call goes on with the
  // following one.
  return line.size() < MaxRunLineBytes && ParseRunMessage(line, message);
}
