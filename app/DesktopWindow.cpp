// The main window's full-screen state, class and taskbar entry, as X window properties.
#include "app/DesktopWindow.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
// For Fl_X::ewmh_supported(), the toolkit's own test for a window manager.
#define FL_INTERNALS
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <vector>

namespace {
// The atoms of an ATOM-list property of a window; empty when it has none.
std::vector<Atom> AtomList(Window window, const char* property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  std::vector<Atom> atoms;
  const Atom name = XInternAtom(fl_display, property, False);
  if (XGetWindowProperty(fl_display, window, name, 0, 1024, False, XA_ATOM, &type, &format, &count,
                         &remaining, &data) == Success &&
      type == XA_ATOM && format == 32 && data != nullptr) {
    const auto* values = reinterpret_cast<const Atom*>(data); // format 32 comes as longs
    atoms.assign(values, values + count);
  }
  if (data != nullptr) XFree(data);
  return atoms;
}

bool Contains(const std::vector<Atom>& atoms, Atom atom) {
  for (const Atom each : atoms)
    if (each == atom) return true;
  return false;
}

// A window manager that follows the desktop conventions and lists the full-screen state among
// those it supports. The toolkit's own test comes first: without it the toolkit would make a
// full-screen window by grabbing the keyboard, which the message boxes could not live with.
bool WindowManagerOffersFullScreen() {
  if (!Fl_X::ewmh_supported()) return false;
  const Window root = RootWindow(fl_display, fl_screen);
  return Contains(AtomList(root, "_NET_SUPPORTED"),
                  XInternAtom(fl_display, "_NET_WM_STATE_FULLSCREEN", False));
}

// Only while nobody else can look at the window: a window manager reads the state when the
// window is mapped, and takes changes after that only as requests.
void RemoveSkipTaskbar(Window window) {
  const Atom skipTaskbar = XInternAtom(fl_display, "_NET_WM_STATE_SKIP_TASKBAR", False);
  std::vector<Atom> states = AtomList(window, "_NET_WM_STATE");
  std::vector<Atom> kept;
  for (const Atom state : states)
    if (state != skipTaskbar) kept.push_back(state);
  if (kept.size() == states.size()) return;
  XChangeProperty(fl_display, window, XInternAtom(fl_display, "_NET_WM_STATE", False), XA_ATOM, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(kept.data()),
                  static_cast<int>(kept.size()));
}

// Holds the X server for its lifetime: no other client is served meanwhile.
class TServerGrab {
public:
  TServerGrab() { XGrabServer(fl_display); }
  ~TServerGrab() {
    XUngrabServer(fl_display);
    XFlush(fl_display);
  }
  TServerGrab(const TServerGrab&) = delete;
  TServerGrab& operator=(const TServerGrab&) = delete;
};

void SetClass(Window window, const char* windowClass) {
  XClassHint hint;
  hint.res_name = const_cast<char*>(windowClass);
  hint.res_class = const_cast<char*>(windowClass);
  XSetClassHint(fl_display, window, &hint);
}
} // namespace

void CoverMonitor(Fl_Window& window) {
  fl_open_display();
  int x = 0, y = 0, width = 0, height = 0;
  Fl::screen_xywh(x, y, width, height);
  window.border(0);
  window.resize(x, y, width, height);
  if (WindowManagerOffersFullScreen()) window.fullscreen();
}

// The server is held while the toolkit creates and maps the window, so a window manager sees the
// window only with the class and state set here. Nothing in between waits for another client,
// and the server is let go on every way out: a held server freezes the whole desktop, the error
// box that would follow a failure included.
void ShowOnDesktop(Fl_Window& window, const char* windowClass) {
  fl_open_display();
  window.xclass(windowClass);
  const TServerGrab grab;
  window.show();
  if (window.shown()) {
    const Window xid = fl_xid(&window);
    SetClass(xid, windowClass);
    RemoveSkipTaskbar(xid);
  }
}
