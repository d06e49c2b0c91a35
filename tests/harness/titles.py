# The main window's title, which every tick writes: what it says, and a watch on its writes that
# presses keys through the same connection.
import contextlib
import ctypes

from harness.checks import check, wait_for

PRODUCT_TITLE = "Crandel3D"  # the main window's title before the first tick
STATUS_PREFIX = "KlawAktyw: "


def status(keys_active, heading):
    return "KlawAktyw: %i, KatGracz: %i" % (keys_active, heading)


def key_gate_shut(title):
    """Whether the title shows the key gate shut: a key has acted and the vehicle moves."""
    return title.startswith(STATUS_PREFIX + "0")


class TitleWatch:
    """A connection of its own to the X server that is told of every write of a window's title,
    reads the title, and presses keys itself (XTest), with no program started in between. A key
    held until the title shows that it acted is let go within a poll or two of that title: held
    longer, it would act once more when the vehicle settles, five ticks after a step."""

    PROPERTY_NOTIFY, PROPERTY_CHANGE_MASK, WM_NAME = 28, 1 << 22, 39

    class PropertyEvent(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                    ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                    ("window", ctypes.c_ulong), ("atom", ctypes.c_ulong),
                    ("time", ctypes.c_ulong), ("state", ctypes.c_int),
                    ("padding", ctypes.c_long * 16)]  # an XEvent is 24 longs

    def __init__(self, display_name, window):
        self.xlib = xlib = ctypes.CDLL("libX11.so.6")
        self.xtest = ctypes.CDLL("libXtst.so.6")
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        xlib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        xlib.XPending.argtypes = [ctypes.c_void_p]
        xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        xlib.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
        xlib.XStringToKeysym.restype = ctypes.c_ulong
        xlib.XStringToKeysym.argtypes = [ctypes.c_char_p]
        xlib.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        xlib.XFree.argtypes = [ctypes.c_void_p]
        xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        xlib.XFlush.argtypes = [ctypes.c_void_p]
        xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.window = int(window)
        self.display = xlib.XOpenDisplay(display_name.encode())
        check(self.display, "cannot open the display " + display_name)
        xlib.XSelectInput(self.display, self.window, self.PROPERTY_CHANGE_MASK)
        xlib.XSync(self.display, False)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.xlib.XCloseDisplay(self.display)

    def title_writes(self):
        """How many times the title was written since the last call."""
        count = 0
        while self.xlib.XPending(self.display):
            event = self.PropertyEvent()
            self.xlib.XNextEvent(self.display, ctypes.byref(event))
            count += event.type == self.PROPERTY_NOTIFY and event.atom == self.WM_NAME
        return count

    def title(self):
        name = ctypes.c_char_p()
        if not self.xlib.XFetchName(self.display, self.window, ctypes.byref(name)) or not name.value:
            return ""
        text = name.value.decode("latin-1")
        self.xlib.XFree(name)
        return text

    def wait_writes(self, count):
        seen = [0]

        def written():
            seen[0] += self.title_writes()
            return seen[0] >= count

        wait_for("%d titles written" % count, written)

    def titles_over(self, ticks):
        """Every title read while the program writes its title `ticks` times (the title is read
        at each poll, so a title that stands for a tick is seen)."""
        titles = set()
        written = [0]

        def enough_ticks():
            written[0] += self.title_writes()
            titles.add(self.title())
            return written[0] >= ticks

        wait_for("%d ticks" % ticks, enough_ticks)
        return titles

    def wait_title(self, shows, what):
        """Reads the title as it stands at every poll (POLL, half a tick) until shows(title) holds.
        A title that stands for a tick is seen; one written and overwritten between two looks, as
        when a busy machine runs two ticks at once, is not. The notices of writes that came
        meanwhile are dropped, so that a later wait_writes counts only newer ones."""
        def shown():
            self.title_writes()
            return shows(self.title())

        wait_for(what, shown)

    def key(self, name, down):
        keycode = self.xlib.XKeysymToKeycode(self.display, self.xlib.XStringToKeysym(name.encode()))
        check(keycode, "no key code for " + name)
        self.xtest.XTestFakeKeyEvent(self.display, keycode, down, 0)
        self.xlib.XFlush(self.display)

    @contextlib.contextmanager
    def held(self, *keys):
        """Holds the keys down, in order, for the block, and lets them go in the reverse order."""
        pressed = []
        try:
            for key in keys:
                self.key(key, True)
                pressed.append(key)
            yield
        finally:
            for key in reversed(pressed):
                self.key(key, False)

    def hold_until(self, key, shows, what):
        """Holds a key down until the title satisfies shows(title), then lets it go."""
        with self.held(key):
            self.wait_title(shows, what)
