// Following the X protocol's rule for where a key event goes, up to the program's windows.
#include "KeyboardFocus.h"

#include <algorithm>

namespace {
constexpr int MaxDepth = 64; // windows between a window and the root; ends a walk on a broken tree

bool Contains(const std::vector<TXWindowId>& windows, TXWindowId window) {
  return std::find(windows.begin(), windows.end(), window) != windows.end();
}
} // namespace

bool KeysReachProgram(TWindowTree& tree, const std::vector<TXWindowId>& programWindows) {
  const TXWindowId focus = tree.Focus();
  if (focus == NoFocus) return false;
  // When the pointer's window lies inside the focus window (always, for a focus that follows the
  // pointer), that window receives the keys, and every window on its path holds it.
  const std::vector<TXWindowId> pointerPath = tree.PointerPath();
  if (focus == PointerRootFocus || Contains(pointerPath, focus)) {
    return std::any_of(pointerPath.begin(), pointerPath.end(),
                       [&](TXWindowId window) { return Contains(programWindows, window); });
  }
  TXWindowId window = focus;
  for (int depth = 0; window != 0 && depth < MaxDepth; ++depth, window = tree.Parent(window))
    if (Contains(programWindows, window)) return true;
  return false;
}
