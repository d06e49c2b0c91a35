// The opener of outside input: a regular file reads and seeks like a file stream; anything else
// is refused at once with its reason, a FIFO without a writer included.
#include "game/InputFile.h"
#include "tests/game/Deadline.h"
#include "tests/game/LevelFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {
TEST(InputFile, ReadsAndSeeksARegularFileLikeAFileStream) {
  TLevelFolder folder;
  // Longer than the opener's read buffer, so that positions are counted across refills.
  std::string text(200000, 'x');
  // Every seventh byte becomes a letter that changes from one mark to the next, so most reads from
  // a wrong offset would not match the text.
  for (std::size_t i = 0; i < text.size(); i += 7)
    text[i] = static_cast<char>('a' + i % 26);
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is opened for reading.
  std::ofstream(folder.Path + "file", std::ios::binary) << text;

  TInputFile file(folder.Path + "file");
  ASSERT_TRUE(file.IsOpen()) << file.Refusal();
  EXPECT_EQ(file.Refusal(), "");
  std::string head(100001, '\0');
  ASSERT_TRUE(file.read(head.data(), static_cast<std::streamsize>(head.size())));
  EXPECT_EQ(head, text.substr(0, head.size()));
  EXPECT_EQ(file.tellg(), std::streampos(100001)) << "bytes still in the buffer are not yet read";
  // Relative to the caller's position, not to how far the buffer has read ahead: 100001 - 3 =
  // 99998.
  file.seekg(-3, std::ios::cur);
  EXPECT_EQ(file.get(), text[99998]);
  file.seekg(0, std::ios::end);
  EXPECT_EQ(file.tellg(), std::streampos(static_cast<std::streamoff>(text.size())));
  // Offset 70 is a multiple of 7, so it holds a letter and not the filler: 70 % 26 = 18 gives 's'.
  file.seekg(70, std::ios::beg);
  EXPECT_EQ(file.get(), text[70]);
  // Kept last because the failed read sets failbit, after which a further seekg would fail until
  // the state is cleared.
  file.seekg(0, std::ios::end);
  EXPECT_EQ(file.get(), std::char_traits<char>::eof());
}

TEST(InputFile, RefusesWhatIsNoRegularFileWithoutWaiting) {
  TLevelFolder folder;
  ASSERT_EQ(mkfifo((folder.Path + "fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(folder.Path + "folder");
  // The link must be judged by what it points to, so it expects the same outcome as the FIFO
  // itself.
  std::filesystem::create_symlink(folder.Path + "fifo", folder.Path + "link-to-fifo");
  struct TCase {
    std::string Name;
    TInputStatus Outcome;
    std::string Refusal;
  };
  const TCase cases[] = {
      {folder.Path + "fifo", TInputStatus::NotRegular, "not a regular file"},
      {folder.Path + "link-to-fifo", TInputStatus::NotRegular, "not a regular file"},
      {"/dev/null", TInputStatus::NotRegular, "not a regular file"},
      {folder.Path + "folder", TInputStatus::Folder, "a folder, not a regular file"},
      {folder.Path + "missing", TInputStatus::CannotOpen, std::strerror(ENOENT)},
  };
  for (const TCase& c : cases) {
    // Declared before the file so that the limit covers its constructor, where a blocking open
    // would hang; each case starts a fresh count.
    TDeadline deadline;
    TInputFile file(c.Name);
    EXPECT_FALSE(file.IsOpen()) << c.Name;
    EXPECT_EQ(file.Outcome(), c.Outcome) << c.Name;
    EXPECT_EQ(file.Refusal(), c.Refusal) << c.Name;
    EXPECT_TRUE(file.fail()) << c.Name;
    EXPECT_EQ(file.get(), std::char_traits<char>::eof()) << c.Name;
  }
}
} // namespace
