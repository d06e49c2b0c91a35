// The X server's focus and window tree, and the program's windows as the toolkit knows them.
#include "ProgramKeyboard.h"

#include "KeyboardFocus.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <vector>

namespace {
constexpr int MaxPointerDepth = 64; // windows below the root on the pointer's path, at most

// A window may go between two questions; the server's error for it is no fault of the program's
// and must not reach the toolkit's handler, which would print it. The queries are round trips,
// so their errors arrive while this is in place.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

class TServerWindowTree : public TWindowTree {
public:
  TServerWindowTree() : PreviousHandler(XSetErrorHandler(IgnoreError)) {}
  ~TServerWindowTree() override { XSetErrorHandler(PreviousHandler); }
  TServerWindowTree(const TServerWindowTree&) = delete;
  TServerWindowTree& operator=(const TServerWindowTree&) = delete;

  TXWindowId Focus() override {
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(fl_display, &focus, &revertTo);
    if (focus == PointerRoot) return PointerRootFocus;
    return focus;
  }

  std::vector<TXWindowId> PointerPath() override {
    Window window = RootWindow(fl_display, fl_screen);
    std::vector<TXWindowId> path{window};
    for (int depth = 0; depth < MaxPointerDepth; ++depth) {
      Window root = None, child = None;
      int rootX = 0, rootY = 0, x = 0, y = 0;
      unsigned int buttons = 0;
      if (!XQueryPointer(fl_display, window, &root, &child, &rootX, &rootY, &x, &y, &buttons)) {
        if (depth == 0) path.clear(); // the pointer is on another screen
        break;
      }
      if (child == None) break;
      path.push_back(child);
      window = child;
    }
    return path;
  }

  TXWindowId Parent(TXWindowId window) override {
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    const Status status = XQueryTree(fl_display, window, &root, &parent, &children, &count);
    if (children != nullptr) XFree(children);
    return status != 0 ? parent : 0;
  }

private:
  XErrorHandler PreviousHandler;
};

// Every window of the program that the toolkit has on the server, message boxes included.
std::vector<TXWindowId> ProgramWindows() {
  std::vector<TXWindowId> windows;
  for (Fl_Window* window = Fl::first_window(); window != nullptr; window = Fl::next_window(window))
    if (window->shown()) windows.push_back(fl_xid(window));
  return windows;
}
} // namespace

bool ProgramHoldsKeyboard() {
  fl_open_display();
  TServerWindowTree tree;
  return KeysReachProgram(tree, ProgramWindows());
}
