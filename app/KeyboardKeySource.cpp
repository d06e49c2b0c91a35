// The arrow keys from the X events that reach the program's windows: key presses and releases,
// and the focus changes (or, when the keys follow the pointer, its crossings) after which a held
// key is no longer, or not yet, the game's.
#include "app/KeyboardKeySource.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <optional>

namespace {
constexpr TArrowKey ArrowKeys[] = {TArrowKey::Left, TArrowKey::Right, TArrowKey::Up, TArrowKey::Down};
constexpr int KeymapBytes = 32; // a keymap's bit vector, one bit a key code

KeySym ArrowKeySymbol(TArrowKey key) {
  switch (key) {
  case TArrowKey::Left:
    return XK_Left;
  case TArrowKey::Right:
    return XK_Right;
  case TArrowKey::Up:
    return XK_Up;
  case TArrowKey::Down:
    return XK_Down;
  }
  return NoSymbol;
}

std::optional<TArrowKey> ArrowKeyOf(XKeyEvent& event) {
  const KeySym symbol = XLookupKeysym(&event, 0);
  for (TArrowKey key : ArrowKeys)
    if (ArrowKeySymbol(key) == symbol) return key;
  return std::nullopt;
}

// The arrow keys down in a keymap of the server's, wherever their presses went.
TArrowKeySet ArrowKeysDownIn(Display* display, const char (&keymap)[KeymapBytes]) {
  TArrowKeySet down{};
  for (TArrowKey key : ArrowKeys) {
    const KeyCode code = XKeysymToKeycode(display, ArrowKeySymbol(key));
    down[static_cast<std::size_t>(key)] = code != 0 && (keymap[code / 8] & (1 << (code % 8))) != 0;
  }
  return down;
}

// With the focus on PointerRoot (no window manager, say) the keys go to the window under the
// pointer, and moving the pointer changes no focus: the pointer crossing the edge of one of the
// program's top-level windows takes the keyboard in or out of the program. A pointer grab moves
// no keys, nor does the pointer's way into a subwindow.
bool CrossesWithKeyboard(const XCrossingEvent& crossing) {
  if (crossing.mode != NotifyNormal || crossing.detail == NotifyInferior || !crossing.focus) return false;
  const Fl_Window* window = fl_find(crossing.window);
  if (window == nullptr || window->parent() != nullptr) return false;
  Window focus = None;
  int revertTo = 0;
  XGetInputFocus(fl_display, &focus, &revertTo);
  return focus == PointerRoot;
}
} // namespace

TKeyboardKeySource::TKeyboardKeySource() {
  fl_open_display();
  // Asks the server for a held key's repeats as presses alone, not as a release and a press each,
  // so that a release is always the key let go and a key held from before the focus came stays
  // ignored through its repeats. (Telling a repeat's release by a press with the same time behind
  // it in the queue would also take a release and a new press within one millisecond for one.)
  Bool detectable = False;
  XkbSetDetectableAutoRepeat(fl_display, True, &detectable);
  Fl::add_system_handler(HandleServerEvent, this);
}

TKeyboardKeySource::~TKeyboardKeySource() { Fl::remove_system_handler(HandleServerEvent); }

// Every event of the program's connection comes here before the toolkit handles it, whichever of
// the program's windows it is for; the toolkit still gets each one.
int TKeyboardKeySource::HandleServerEvent(void* event, void* keySource) {
  XEvent& xevent = *static_cast<XEvent*>(event);
  auto* source = static_cast<TKeyboardKeySource*>(keySource);
  THeldArrowKeys& held = source->Held;
  switch (xevent.type) {
  case KeyPress:
    if (const auto key = ArrowKeyOf(xevent.xkey)) held.Press(*key);
    break;
  case KeyRelease:
    if (const auto key = ArrowKeyOf(xevent.xkey)) held.Release(*key);
    break;
  // The keys down when the keyboard came are those of the keymap that the server sends right
  // after the focus or the crossing, in the order of events: a key pressed after it comes as a
  // press of its own, however late the program takes the events. (Asking the server for its
  // keymap when the focus event is taken would count such a key as held from before.)
  case FocusIn:
    source->KeymapAwaited = true;
    break;
  case EnterNotify:
    source->KeymapAwaited |= CrossesWithKeyboard(xevent.xcrossing);
    break;
  case KeymapNotify:
    if (source->KeymapAwaited) held.FocusArrived(ArrowKeysDownIn(fl_display, xevent.xkeymap.key_vector));
    source->KeymapAwaited = false;
    break;
  case LeaveNotify:
    if (CrossesWithKeyboard(xevent.xcrossing)) held.FocusLost();
    break;
  case FocusOut:
    // Focus moving into a subwindow stays inside this window: the keys still come here.
    if (xevent.xfocus.detail != NotifyInferior) held.FocusLost();
    break;
  }
  return 0;
}

bool TKeyboardKeySource::IsArrowKeyDown(TArrowKey key, const TGameState&) { return Held.IsDown(key); }
