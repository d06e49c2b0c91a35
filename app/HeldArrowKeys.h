// Which arrow keys count as held, from the key presses, releases and focus changes that the
// program's own windows receive. Pure logic without the toolkit: the key source feeds it events.
#pragma once

#include "game/GameHost.h"

#include <array>

// One flag for each arrow key, indexed by TArrowKey.
using TArrowKeySet = std::array<bool, 4>;

class THeldArrowKeys {
public:
  // A press of the key reached one of the program's windows. The X server's auto-repeat sends
  // more presses of a key that stays down, to whichever window has the focus by then.
  void Press(TArrowKey key);
  void Release(TArrowKey key);
  // The keyboard focus came to one of the program's windows; `downNow` holds the keys that are
  // down on the keyboard at that moment.
  void FocusArrived(const TArrowKeySet& downNow);
  // One of the program's windows lost the keyboard focus: to another window, or to a grab.
  void FocusLost();

  bool IsDown(TArrowKey key) const;

private:
  enum class TKeyState {
    Up,
    Down,          // pressed while the program had the keyboard
    HeldFromBefore // down since before the focus came; counts from its next press after a release
  };
  std::array<TKeyState, 4> Keys{}; // indexed by TArrowKey; all Up
};
