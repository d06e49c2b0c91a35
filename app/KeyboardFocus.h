// Whether key events go to the program: the X server sends them to the focus window, or, when the
// window under the pointer lies inside the focus window, to that window. Keys held while another
// program has the keyboard are not the game's. Pure logic over a window tree, no toolkit.
#pragma once

#include <vector>

using TXWindowId = unsigned long; // an X window; 0 is none

constexpr TXWindowId NoFocus = 0;          // the keyboard goes nowhere (X's None)
constexpr TXWindowId PointerRootFocus = 1; // the keyboard follows the pointer (X's PointerRoot)

// What the X server answers about its windows.
class TWindowTree {
public:
  virtual ~TWindowTree() = default;
  // The focus window, NoFocus or PointerRootFocus.
  virtual TXWindowId Focus() = 0;
  // The windows under the pointer, the root window first, each the parent of the next; empty when
  // the pointer is on another screen.
  virtual std::vector<TXWindowId> PointerPath() = 0;
  // 0 for the root window, or for a window that has gone.
  virtual TXWindowId Parent(TXWindowId window) = 0;
};

// Whether the window that receives key events is one of programWindows or lies inside one.
bool KeysReachProgram(TWindowTree& tree, const std::vector<TXWindowId>& programWindows);
