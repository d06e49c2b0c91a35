// Where key events go, on a made-up window tree: the program's windows under a window manager's
// frames, another program's window, and the root.
#include "KeyboardFocus.h"

#include <gtest/gtest.h>

#include <map>

namespace {
// root 10
//   frame 20 (the window manager's) > game 21 (ours) > drawing 22 (ours)
//   frame 30 > box 31 (ours, a message box)
//   frame 40 > other 41 (another program's) > its child 42
constexpr TXWindowId Root = 10, GameFrame = 20, Game = 21, Drawing = 22, BoxFrame = 30, Box = 31,
                     OtherFrame = 40, Other = 41, OtherChild = 42, Gone = 99;

// Stands in for the X server's window tree with fixed answers: the focus and the pointer's path
// come from the case, the parents from one table shared by all cases. Nothing changes between
// calls, so the order in which the code under test asks does not matter.
class TFakeTree : public TWindowTree {
public:
  TFakeTree(TXWindowId focus, std::vector<TXWindowId> pointerPath)
      : FocusWindow(focus), Path(std::move(pointerPath)) {}
  TXWindowId Focus() override { return FocusWindow; }
  std::vector<TXWindowId> PointerPath() override { return Path; }
  // Gives 0 for a window without an entry, which covers both Root, where a climb through the
  // parents ends, and Gone, which is not in the tree at all.
  TXWindowId Parent(TXWindowId window) override {
    const auto parent = Parents.find(window);
    return parent == Parents.end() ? 0 : parent->second;
  }

private:
  TXWindowId FocusWindow;
  std::vector<TXWindowId> Path;
  std::map<TXWindowId, TXWindowId> Parents{{GameFrame, Root},   {Game, GameFrame},  {Drawing, Game},
                                           {BoxFrame, Root},    {Box, BoxFrame},    {OtherFrame, Root},
                                           {Other, OtherFrame}, {OtherChild, Other}};
};

// The window manager's frames are left out, as they are not the program's. Focus on GameFrame
// therefore cannot pass as focus on an own window, and the pointer has to decide.
const std::vector<TXWindowId> ProgramWindows{Game, Drawing, Box};
// Pointer paths run from the root down to the innermost window under the pointer; an empty path
// stands for a pointer on another screen.
const std::vector<TXWindowId> OverGame{Root, GameFrame, Game, Drawing};
const std::vector<TXWindowId> OverOther{Root, OtherFrame, Other, OtherChild};
const std::vector<TXWindowId> OverDesktop{Root};

struct TCase {
  const char* Name;
  TXWindowId Focus;
  std::vector<TXWindowId> PointerPath;
  bool Ours;
};

// Focus on one of the program's windows is enough, wherever the pointer is. Focus on a window
// above them, or following the pointer, counts only when the pointer's path leads on into one of
// them: from GameFrame, OverGame goes 20, 21, 22 and passes, while OverOther never meets 20 and
// fails. Focus on another program's window, on none or on a vanished one gives false even with the
// pointer over the game.
TEST(KeyboardFocus, KeysReachTheProgramOnlyThroughItsWindows) {
  const TCase cases[] = {
      {"no focus, pointer over the game", NoFocus, OverGame, false},
      {"focus follows the pointer, over the game", PointerRootFocus, OverGame, true},
      {"focus follows the pointer, over another program", PointerRootFocus, OverOther, false},
      {"focus follows the pointer, on another screen", PointerRootFocus, {}, false},
      {"focus on the root, pointer over the game", Root, OverGame, true},
      {"focus on the root, pointer over the bare desktop", Root, OverDesktop, false},
      {"focus on the game, pointer over another program", Game, OverOther, true},
      {"focus on the drawing inside the game", Drawing, OverDesktop, true},
      {"focus on a message box of the game", Box, OverOther, true},
      {"focus on another program, pointer over the game", Other, OverGame, false},
      {"focus on another program's child, pointer over the game", OtherChild, OverGame, false},
      {"focus on another program, pointer inside it", Other, OverOther, false},
      {"focus on the game's frame, pointer inside the game", GameFrame, OverGame, true},
      {"focus on the game's frame, pointer elsewhere", GameFrame, OverOther, false},
      {"focus on a window that has gone", Gone, OverGame, false},
  };
  for (const TCase& each : cases) {
    TFakeTree tree(each.Focus, each.PointerPath);
    EXPECT_EQ(KeysReachProgram(tree, ProgramWindows), each.Ours) << each.Name;
  }
}
} // namespace
