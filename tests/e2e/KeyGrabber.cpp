// Takes keys away from whichever window has the focus, as a window manager's hotkey or a screen
// locker does: `hotkey` grabs Super+Right (Mod4 + Right) on the root window, `keyboard` the whole
// keyboard. Prints "grabbed" once the grab holds, then "press KEYSYM" for each key press it
// receives; lets go and exits 0 when its standard input ends. Run on the test's display.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {
constexpr int KeyboardGrabTries = 50;           // another client may hold the keyboard for a moment
constexpr useconds_t KeyboardGrabPause = 20000; // us between two tries

bool GrabFailed = false;

int NoteGrabError(Display*, XErrorEvent* error) {
  GrabFailed = GrabFailed || error->error_code == BadAccess;
  return 0;
}

bool GrabHotkey(Display* display, Window root) {
  XSetErrorHandler(NoteGrabError);
  XGrabKey(display, XKeysymToKeycode(display, XK_Right), Mod4Mask, root, False, GrabModeAsync, GrabModeAsync);
  XSync(display, False); // a BadAccess (the key is grabbed already) arrives now
  return !GrabFailed;
}

bool GrabKeyboard(Display* display, Window root) {
  for (int attempt = 0; attempt < KeyboardGrabTries; ++attempt) {
    if (XGrabKeyboard(display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess)
      return true;
    usleep(KeyboardGrabPause);
  }
  return false;
}

// Reports the key presses the grab brings until standard input ends.
void ReportPressesUntilInputEnds(Display* display) {
  pollfd watched[2] = {{ConnectionNumber(display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
  for (;;) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != KeyPress) continue;
      const char* name = XKeysymToString(XLookupKeysym(&event.xkey, 0));
      std::printf("press %s\n", name != nullptr ? name : "?");
      std::fflush(stdout);
    }
    if (poll(watched, 2, -1) < 0) return;
    if (watched[1].revents != 0) {
      char buffer[64];
      if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) return;
    }
  }
}
} // namespace

int main(int argc, char** argv) {
  const bool hotkey = argc == 2 && std::strcmp(argv[1], "hotkey") == 0;
  if (argc != 2 || (!hotkey && std::strcmp(argv[1], "keyboard") != 0)) {
    std::fprintf(stderr, "usage: %s hotkey|keyboard\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "cannot open the display\n");
    return 1;
  }
  const Window root = DefaultRootWindow(display);
  if (!(hotkey ? GrabHotkey(display, root) : GrabKeyboard(display, root))) {
    std::fprintf(stderr, "the grab failed\n");
    return 1;
  }
  std::puts("grabbed");
  std::fflush(stdout);
  ReportPressesUntilInputEnds(display);
  XCloseDisplay(display); // lets go of the grab
  return 0;
}
