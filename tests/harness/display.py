# The test's own X server and what it shows: windows found by their titles, screenshots, message
# boxes read by OCR and answered, the window manager's close command.
import collections
import ctypes
import os
import re
import select
import subprocess
import time

from harness.checks import TIMEOUT, Failure, check, wait_for
from harness.ocr import same_text
from harness.programs import Program
from harness.titles import PRODUCT_TITLE, STATUS_PREFIX, TitleWatch

SCREEN_WIDTH, SCREEN_HEIGHT = 1024, 768  # px of the virtual screen
BOX_ICON_STRIP = 60    # px at the left of a message or error box that hold its icon
BOX_BUTTON_STRIP = 36  # px at the bottom of a message or error box that hold its OK button


class Xvfb(Program):
    """A virtual X server on a display number that it picks itself, stopped when the block ends.
    Another server can stand in: `server` is its command and screens (Xephyr's, say), started
    with the given environment. Message and error boxes are the windows titled box_title."""

    def __init__(self, extra_arguments=(), server=None, environment=None, box_title=None):
        self.box_title = box_title
        server = server or ["Xvfb", "-screen", "0", "%dx%dx24" % (SCREEN_WIDTH, SCREEN_HEIGHT)]
        read_end, write_end = os.pipe()
        # -noreset: a server resets when its last client leaves and refuses connections for a
        # moment, and the game may start just as an xdotool call ends.
        super().__init__(
            [*server, "-displayfd", str(write_end), "-nolisten", "tcp", "-noreset", *extra_arguments],
            pass_fds=(write_end,), env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        end = time.monotonic() + TIMEOUT
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0.0, end - time.monotonic()))
            chunk = os.read(read_end, 16) if ready else b""
            if not chunk:
                os.close(read_end)
                self.stop()
                raise Failure("%s did not start" % server[0])
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("XAUTHORITY", None)

    def stop(self):
        if self.running():
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def run(self, *command, **options):
        """A client of this server, run to its end."""
        return subprocess.run(command, env=self.env, capture_output=True, text=True, timeout=TIMEOUT,
                              **options)

    def xdotool(self, *arguments):
        return self.run("xdotool", *arguments).stdout.strip()

    def text_property(self, window, name):
        """What xprop says of a window's property, after the "=" (None when the window has none)."""
        output = self.run("xprop", "-id", window, name).stdout
        return output.split("=", 1)[1].strip() if "=" in output else None

    def number_property(self, window, name):
        """The numbers of a 32-bit window property."""
        value = self.text_property(window, name)
        check(value is not None, "no %s on the window" % name)
        return [int(number, 0) for number in value.split(",")]

    def visible_windows(self):
        """(id, name) of every mapped window that has a name."""
        windows = []
        for line in self.xdotool("search", "--onlyvisible", "--name", ".").split():
            name = self.xdotool("getwindowname", line)
            windows.append((line, name))
        return windows

    def windows_named(self, predicate):
        return [window for window, name in self.visible_windows() if predicate(name)]

    def boxes(self):
        """Message and error boxes: titled with the program file's name."""
        return self.windows_named(lambda name: name == self.box_title)

    def main_windows(self):
        return self.windows_named(lambda name: name == PRODUCT_TITLE or name.startswith(STATUS_PREFIX))

    def window_name(self, window):
        return self.xdotool("getwindowname", window)

    def child_widths(self, window):
        """Widths of the window's X subwindows: the drawing panel is the only one."""
        result = self.run("xwininfo", "-children", "-id", window)
        return [int(match.group(1)) for match in
                re.finditer(r"^\s+0x[0-9a-f]+ .*\)\s+(\d+)x\d+[+-]", result.stdout, re.MULTILINE)]

    def click(self, x, y):
        self.xdotool("mousemove", str(x), str(y))
        self.xdotool("click", "1")
        time.sleep(0.05)  # one click at a time: the program sees each on its own

    def screenshot(self):
        result = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=self.env,
                                capture_output=True, timeout=TIMEOUT)
        check(result.returncode == 0, "import failed: %s" % result.stderr.decode(errors="replace"))
        return Picture(result.stdout)

    def cursor_visible(self):
        """Whether the pointer's current cursor image has any pixel that is not transparent."""
        xlib = ctypes.CDLL("libX11.so.6")
        xfixes = ctypes.CDLL("libXfixes.so.3")
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        xlib.XFree.argtypes = [ctypes.c_void_p]

        class CursorImage(ctypes.Structure):
            _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                        ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                        ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                        ("cursor_serial", ctypes.c_ulong),
                        ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                        ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]

        xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
        xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
        xfixes.XFixesQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                                ctypes.POINTER(ctypes.c_int)]
        display = xlib.XOpenDisplay(self.display.encode())
        check(display, "cannot open the display " + self.display)
        try:
            event_base, error_base = ctypes.c_int(), ctypes.c_int()
            check(xfixes.XFixesQueryExtension(display, ctypes.byref(event_base), ctypes.byref(error_base)),
                  "the server has no XFIXES")
            image = xfixes.XFixesGetCursorImage(display)
            check(image, "no cursor image")
            size = image.contents.width * image.contents.height
            visible = any(image.contents.pixels[i] >> 24 for i in range(size))
            xlib.XFree(image)
            return visible
        finally:
            xlib.XCloseDisplay(display)

    def window_geometry(self, window):
        """x, y, width, height."""
        values = dict(line.split("=") for line in
                      self.xdotool("getwindowgeometry", "--shell", window).splitlines())
        return tuple(int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))

    def box_text(self, box):
        """What the box says, as a player reads it: the box's window as drawn, without its icon
        at the left and the strip of its OK button at the bottom, enlarged and read by tesseract
        with its Polish data."""
        _, _, width, height = self.window_geometry(box)
        text_area = "%dx%d+%d+0" % (width - BOX_ICON_STRIP, height - BOX_BUTTON_STRIP, BOX_ICON_STRIP)
        shot = subprocess.run(["import", "-window", box, "-crop", text_area,
                               "-resize", "300%", "png:-"], env=self.env,
                              capture_output=True, timeout=TIMEOUT)
        check(shot.returncode == 0, "import failed: %s" % shot.stderr.decode(errors="replace"))
        ocr = subprocess.run(["tesseract", "stdin", "stdout", "-l", "pol", "--psm", "6"],
                             input=shot.stdout, capture_output=True, timeout=3 * TIMEOUT)
        check(ocr.returncode == 0, "tesseract failed: %s" % ocr.stderr.decode(errors="replace"))
        return ocr.stdout.decode(errors="replace")

    def check_box_says(self, box, expected):
        """Reads the box until it says `expected`: a box just mapped may not be drawn yet."""
        read = [""]

        def says_it():
            read[0] = self.box_text(box)
            return same_text(read[0], expected)

        try:
            wait_for("the box's text", says_it)
        except Failure:
            raise Failure("the box says %r, not %r" % (read[0].strip(), expected))

    def wait_ticks(self, window, count=2):
        """Waits until the program has written its window title `count` times from now. Every
        tick writes it, and between two ticks the program handles every event the server already
        holds: whatever was sent to it before this call has then been acted on."""
        with TitleWatch(self.display, window) as watch:
            watch.wait_writes(count)

    def answer_box(self, box):
        """Presses Return on a message box, as the user closing it with its OK button."""
        x, y, width, height = self.window_geometry(box)
        self.xdotool("mousemove", str(x + width // 2), str(y + height // 2))
        self.xdotool("windowfocus", box)
        self.xdotool("key", "Return")
        wait_for("the box to close", lambda: box not in self.boxes())

    def send_close_command(self, window):
        """What a window manager sends when the user closes a window: WM_DELETE_WINDOW."""
        xlib = ctypes.CDLL("libX11.so.6")
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        xlib.XInternAtom.restype = ctypes.c_ulong
        xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                    ctypes.c_void_p]
        xlib.XFlush.argtypes = [ctypes.c_void_p]
        xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                        ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                        ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                        ("format", ctypes.c_int), ("data", ctypes.c_long * 5),
                        ("padding", ctypes.c_long * 12)]  # an XEvent is 24 longs

        display = xlib.XOpenDisplay(self.display.encode())
        check(display, "cannot open the display " + self.display)
        event = ClientMessage()
        event.type = 33  # ClientMessage
        event.window = int(window)
        event.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.format = 32
        event.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        xlib.XSendEvent(display, int(window), 0, 0, ctypes.byref(event))
        xlib.XFlush(display)
        xlib.XCloseDisplay(display)


class Picture:
    """A screenshot: a binary PPM as ImageMagick writes it."""

    def __init__(self, ppm):
        fields = []
        position = 0
        while len(fields) < 4:  # magic, width, height, largest value; comments skipped
            while ppm[position:position + 1].isspace():
                position += 1
            if ppm[position:position + 1] == b"#":
                position = ppm.index(b"\n", position)
                continue
            end = position
            while not ppm[end:end + 1].isspace():
                end += 1
            fields.append(ppm[position:end])
            position = end
        check(fields[0] == b"P6" and fields[3] == b"255", "not an 8-bit PPM: %s" % fields)
        self.width, self.height = int(fields[1]), int(fields[2])
        self.data = ppm[position + 1:position + 1 + 3 * self.width * self.height]
        check(len(self.data) == 3 * self.width * self.height, "the PPM is cut short")

    def colours(self, left, top, right, bottom):
        """How many pixels of each colour lie in the region, right and bottom excluded."""
        counts = collections.Counter()
        for y in range(top, bottom):
            row = self.data[3 * (y * self.width + left):3 * (y * self.width + right)]
            counts.update(row[i:i + 3] for i in range(0, len(row), 3))
        return {tuple(colour): count for colour, count in counts.items()}


def on_xvfb(case, programs, arguments):
    """Runs a case on a fresh X server of its own, which it gets after its programs and
    arguments; the boxes are titled with the first program's file name."""
    with Xvfb(case.server_arguments, box_title=os.path.basename(programs[0])) as xvfb:
        case.function(*programs, *arguments, xvfb)
