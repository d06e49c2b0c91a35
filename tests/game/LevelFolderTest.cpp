// The tests' temporary level folder: a clear failure when it cannot be made.
#include "tests/game/LevelFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {
// Points $TMPDIR elsewhere for its lifetime.
class TTemporaryFolderSetting {
public:
  // The old value is copied into a string before setenv runs, because setenv may invalidate the
  // pointer that getenv returned.
  explicit TTemporaryFolderSetting(const std::string& folder) {
    const char* previous = std::getenv("TMPDIR");
    if (previous != nullptr) Previous = previous;
    HadPrevious = previous != nullptr;
    setenv("TMPDIR", folder.c_str(), 1);
  }
  ~TTemporaryFolderSetting() {
    if (HadPrevious)
      setenv("TMPDIR", Previous.c_str(), 1);
    else
      unsetenv("TMPDIR");
  }

private:
  std::string Previous;
  // Tells an unset variable from one set to empty text, so that the destructor restores the first
  // case with unsetenv.
  bool HadPrevious = false;
};
} // namespace

TEST(LevelFolder, AFolderThatCannotBeMadeFailsWithTheReason) {
  // Must be made before the folder, whose constructor reads $TMPDIR. The parent folder is missing,
  // so mkdtemp fails with ENOENT.
  const TTemporaryFolderSetting setting("/nonexistent-crandel3d-folder");
  try {
    const TLevelFolder folder;
    ADD_FAILURE() << "made " << folder.Path;
  } catch (const std::runtime_error& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("/nonexistent-crandel3d-folder/crandel3d-levels-"), std::string::npos) << message;
    EXPECT_NE(message.find(std::strerror(ENOENT)), std::string::npos) << message;
  }
}
