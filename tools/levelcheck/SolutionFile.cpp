// The stored solution's text: a few comment lines, the moves in LURD, the keys.
#include "tools/levelcheck/SolutionFile.h"

#include "leveldata/FileReplacement.h"
#include "leveldata/KeyFile.h"

#include <vector>

namespace {
constexpr std::size_t LurdCommentWidth = 60; // letters a comment line of a key file
} // namespace

bool WriteSolutionFile(const std::string& keyFile, const std::string& finishes, const TSolveResult& solved,
                       const TDrive& drive, std::string& error) {
  std::vector<std::string> comments{
      "Arrow keys that finish " + finishes + " from its start at heading 0:",
      "L, R quarter turns; U forward; D backward. " + std::to_string(solved.Pushes.size()) + " pushes, " +
          std::to_string(drive.Lurd.size()) + " moves, " + std::to_string(drive.Keys.size()) + " keys.",
      "LURD (u toward line 0, d down the file, l and r along the line; capitals push):"};
  for (std::size_t i = 0; i < drive.Lurd.size(); i += LurdCommentWidth)
    comments.push_back(drive.Lurd.substr(i, LurdCommentWidth));
  return ReplaceFileText(keyFile, KeyFileText(comments, drive.Keys), error);
}
