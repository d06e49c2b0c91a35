// The executable's path, read from the /proc/self/exe link.
#include "app/ExecutablePath.h"

#include <climits>
#include <unistd.h>

namespace {
std::string ExecutablePath() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  // readlink cuts a long path silently and adds no terminator, so a result that fills the buffer
  // counts as failure, and the string below takes its length explicitly.
  if (length <= 0 || length >= static_cast<ssize_t>(sizeof path)) return "";
  return std::string(path, static_cast<std::size_t>(length));
}
} // namespace

std::string ExecutableFolder() {
  const std::string path = ExecutablePath();
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "./";
  // Keeps the slash, so a file name can be appended directly: "/opt/g/run" gives "/opt/g/".
  return path.substr(0, slash + 1);
}

std::string ExecutableName() {
  const std::string path = ExecutablePath();
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash + 1 == path.size()) return "crandel3d";
  return path.substr(slash + 1);
}
