// Which arrow keys count as held: a key acts only on presses that reached the program's windows.
#include "app/HeldArrowKeys.h"

namespace {
std::size_t IndexOf(TArrowKey key) { return static_cast<std::size_t>(key); }
} // namespace

// A press of a key held from before the focus came is the server's auto-repeat of a press that
// went to another window (or to a grab), so it does not make the key the game's.
void THeldArrowKeys::Press(TArrowKey key) {
  TKeyState& state = Keys[IndexOf(key)];
  if (state == TKeyState::Up) state = TKeyState::Down;
}

void THeldArrowKeys::Release(TArrowKey key) { Keys[IndexOf(key)] = TKeyState::Up; }

// A key pressed in one of the program's windows stays down when the focus moves to another of
// them; one whose release went elsewhere is up.
void THeldArrowKeys::FocusArrived(const TArrowKeySet& downNow) {
  for (std::size_t index = 0; index < Keys.size(); ++index) {
    if (!downNow[index])
      Keys[index] = TKeyState::Up;
    else if (Keys[index] == TKeyState::Up)
      Keys[index] = TKeyState::HeldFromBefore;
  }
}

// The release of a key held now goes to the window or grab that has the keyboard next.
void THeldArrowKeys::FocusLost() { Keys.fill(TKeyState::Up); }

bool THeldArrowKeys::IsDown(TArrowKey key) const { return Keys[IndexOf(key)] == TKeyState::Down; }
