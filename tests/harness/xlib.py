# The X library as the harness calls it through ctypes: loaded once, with the signatures of every
# call the harness makes, and a display connection that closes itself.
import contextlib
import ctypes
import functools

from harness.checks import check


@functools.lru_cache(maxsize=None)
def xlib():
    library = ctypes.CDLL("libX11.so.6")
    display, window, atom = ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong
    library.XOpenDisplay.restype = display
    library.XOpenDisplay.argtypes = [ctypes.c_char_p]
    library.XCloseDisplay.argtypes = [display]
    library.XFree.argtypes = [ctypes.c_void_p]
    library.XFlush.argtypes = [display]
    library.XSync.argtypes = [display, ctypes.c_int]
    library.XInternAtom.restype = atom
    library.XInternAtom.argtypes = [display, ctypes.c_char_p, ctypes.c_int]
    library.XSendEvent.argtypes = [display, window, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    library.XSelectInput.argtypes = [display, window, ctypes.c_long]
    library.XPending.argtypes = [display]
    library.XNextEvent.argtypes = [display, ctypes.c_void_p]
    library.XFetchName.argtypes = [display, window, ctypes.POINTER(ctypes.c_char_p)]
    library.XStringToKeysym.restype = ctypes.c_ulong
    library.XStringToKeysym.argtypes = [ctypes.c_char_p]
    library.XKeysymToKeycode.argtypes = [display, ctypes.c_ulong]
    return library


@contextlib.contextmanager
def opened_display(name):
    """A connection of its own to the X server `name`, closed when the block ends."""
    display = xlib().XOpenDisplay(name.encode())
    check(display, "cannot open the display " + name)
    try:
        yield display
    finally:
        xlib().XCloseDisplay(display)
