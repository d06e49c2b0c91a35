#!/usr/bin/env python3
# End-to-end tests of the game program and its prototype: the real executable, copied into a
# fresh folder with level files made here, run on its own Xvfb server and driven with xdotool;
# screenshots are read with ImageMagick's import and the boxes' texts with tesseract.
# Usage: crandel3d_e2e.py <path of crandel3d or crandel3d-prototype> <case>
import collections
import ctypes
import difflib
import os
import random
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time
import unicodedata

SCREEN_WIDTH, SCREEN_HEIGHT = 1024, 768  # px of the virtual screen
TIMEOUT = 10.0                           # s to wait for anything the program should do
POLL = 0.02                              # s between two looks

PRODUCT_TITLE = "Crandel3D"      # the main window's title before the first tick
STATUS_PREFIX = "KlawAktyw: "

# What the boxes say.
CONGRATULATION = "Gratulacje!!!\n\nUkończyłeś poziom %d"
LAST_LEVEL = "To był ostatni poziom\n\nUkończyłeś całą grę!!!"
SURFACE_FAILURE = "Nie udało się: %d"
GLX_BAD_VISUAL = 4  # the failure's number when the server offers no GL visual at all
QUARTER_TURN_TICKS = 9  # a quarter turn settles in this many ticks
BOX_ICON_STRIP = 60    # px at the left of a message or error box that hold its icon
BOX_BUTTON_STRIP = 36  # px at the bottom of a message or error box that hold its OK button

BLANK_LINE = " " * 20
CORRIDOR = ["11111" + " " * 15, "1*#@1" + " " * 15, "11111" + " " * 15] + [BLANK_LINE] * 17
# Runs down the file: at the start heading Up pushes the box onto the target, where in CORRIDOR
# a wall stands ahead.
DOWN_CORRIDOR = [row + " " * 17 for row in ("111", "1*1", "1#1", "1@1", "111")] + [BLANK_LINE] * 15
# A walled room of floor with the vehicle in its middle: floor all round for a light to fall on.
ROOM = (["1" * 20] + ["1" + "0" * 18 + "1"] * 9 + ["1" + "0" * 9 + "*" + "0" * 8 + "1"]
        + ["1" + "0" * 18 + "1"] * 8 + ["1" * 20])

# The control panel (pixels): its width at the right edge, and where its controls lie from its
# top-left corner.
PANEL_WIDTH = 220
LEVEL_LEFT_ARROW = (133, 16)
LEVEL_RIGHT_ARROW = (152, 16)
LOAD_LEVEL_BUTTON = (61, 18)
SCROLLBAR1_RIGHT_ARROW = (203, 48)
LIGHT_CHECK_BOX = (32, 264)
FIELD_OF_VIEW_SLIDER = (64, 216, 137, 17)  # left, top, width, height
FIELD_OF_VIEW_LEFT_ARROW = (72, 224)
PANEL_COLOUR = (192, 192, 192)  # the toolkit's background grey

SKIPPED = 77  # exit code: the case cannot tell anything on this build


class Failure(Exception):
    pass


class Skipped(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(what, probe, timeout=TIMEOUT):
    """Polls probe until it gives something true, and returns that."""
    end = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > end:
            raise Failure("timed out waiting for " + what)
        time.sleep(POLL)


def edit_distance(a, b):
    """Levenshtein distance: the fewest insertions, deletions and replacements from a to b."""
    row = list(range(len(b) + 1))
    for i, ca in enumerate(a, 1):
        previous, row[0] = row[0], i
        for j, cb in enumerate(b, 1):
            previous, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, previous + (ca != cb))
    return row[-1]


def same_text(read, expected):
    """Whether text read by OCR says `expected`. Case and white space do not count, nor lines
    of OCR debris without a letter or digit; the digits must be exactly the same, and besides
    them one character in 25 may differ (at least one), so OCR noise passes while another word,
    a dropped or added sign or another number fails."""
    def normal(text):
        lines = [line for line in unicodedata.normalize("NFC", text).lower().splitlines()
                 if any(c.isalnum() for c in line)]
        return "".join("".join(lines).split())
    read, expected = normal(read), normal(expected)
    digits = lambda text: [c for c in text if c.isdigit()]
    return digits(read) == digits(expected) and edit_distance(read, expected) <= 1 + len(expected) // 25


def status(keys_active, heading):
    return "KlawAktyw: %i, KatGracz: %i" % (keys_active, heading)


class Xvfb:
    """A virtual X server on a display number that it picks itself. Another server can stand in:
    `server` is its command and screens (Xephyr's, say), started with the given environment."""

    def __init__(self, extra_arguments=(), server=None, environment=None):
        server = server or ["Xvfb", "-screen", "0", "%dx%dx24" % (SCREEN_WIDTH, SCREEN_HEIGHT)]
        read_end, write_end = os.pipe()
        # -noreset: a server resets when its last client leaves and refuses connections for a
        # moment, and the game may start just as an xdotool call ends.
        self.process = subprocess.Popen(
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
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def xdotool(self, *arguments):
        result = subprocess.run(["xdotool", *arguments], env=self.env, capture_output=True,
                                text=True, timeout=TIMEOUT)
        return result.stdout.strip()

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
        result = subprocess.run(["xwininfo", "-children", "-id", window], env=self.env,
                                capture_output=True, text=True, timeout=TIMEOUT)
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


# Letters that OCR does not take for others (no i, l, m, n, o, w), for folder names that boxes show.
PLAIN_LETTERS = "abcdefghjkpqrstuvxyz"


def make_plain_folder(prefix):
    """A new private folder in the temporary folder, named by the prefix and eight plain letters,
    so that an error box naming a file in it reads back exactly."""
    for _ in range(100):
        folder = os.path.join(tempfile.gettempdir(), prefix + "".join(random.choices(PLAIN_LETTERS, k=8)))
        try:
            os.mkdir(folder, 0o700)
            return folder
        except FileExistsError:
            continue
    raise RuntimeError("no free folder name for " + prefix)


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

    def hold_until(self, key, shows, what):
        """Holds a key down until the title satisfies shows(title), then lets it go."""
        self.key(key, True)
        try:
            self.wait_title(shows, what)
        finally:
            self.key(key, False)


class Game:
    """The program copied into a folder of its own, under its own file name, with the given
    level 1 (None: no file) and any further levels ({number: lines}). It runs in that folder, or
    with elsewhere=True in another, empty one; textures names a Tekstury folder to copy into the
    working folder. With unreadable_level=True, level 1 is a file that exists and cannot be read.
    The icons folder beside the binary goes with it, or icons names another one."""

    def __init__(self, binary, xvfb, level_lines, elsewhere=False, more_levels=None, textures=None,
                 unreadable_level=False, icons=None):
        self.xvfb = xvfb
        self.folder = make_plain_folder("crandel3d-e2e-")
        working_folder = os.path.join(self.folder, "elsewhere") if elsewhere else self.folder
        if elsewhere:
            os.mkdir(working_folder)
        self.executable = os.path.join(self.folder, os.path.basename(binary))
        shutil.copy2(binary, self.executable)
        if textures is not None:
            shutil.copytree(textures, os.path.join(working_folder, "Tekstury"))
        icons = icons or os.path.join(os.path.dirname(binary), "icons")
        if os.path.isdir(icons):
            shutil.copytree(icons, os.path.join(self.folder, "icons"))
        levels = dict(more_levels or {})
        if level_lines is not None:
            levels[1] = level_lines
        for number, lines in levels.items():
            with open(os.path.join(self.folder, "plansza%d.txt" % number), "w", newline="") as level:
                level.write("\r\n".join(lines) + "\r\n")
        if unreadable_level:
            self.level_file = os.path.join(self.folder, "plansza1.txt")
            make_unreadable_file(self.level_file)
        self.process = subprocess.Popen([self.executable], cwd=working_folder, env=xvfb.env,
                                        stdout=subprocess.DEVNULL)

    def running(self):
        return self.process.poll() is None

    def wait_exit(self):
        try:
            return self.process.wait(TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end")

    def runs_on(self, window):
        """Waits until the program has written the title of its main window twice more, and so
        handled every event sent to it before (see Xvfb.wait_ticks), or has ended; tells whether
        it still runs."""
        with TitleWatch(self.xvfb.display, window) as watch:
            written = [0]

            def ticked_or_ended():
                written[0] += watch.title_writes()
                return written[0] >= 2 or not self.running()

            wait_for("two ticks or the program's end", ticked_or_ended)
        return self.running()

    def stop(self):
        if self.running():
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)

    def main_window(self):
        return wait_for("the main window", lambda: self.xvfb.main_windows())[0]

    def drawing_width(self):
        widths = self.xvfb.child_widths(self.main_window())
        check(len(widths) == 1, "the main window should hold one subwindow: %s" % widths)
        return widths[0]

    def wait_drawing_width(self, expected):
        wait_for("a drawing %d wide" % expected, lambda: self.drawing_width() == expected)

    def keeps_drawing_width(self, expected):
        self.xvfb.wait_ticks(self.main_window())  # the pointer move has been acted on
        return self.drawing_width() == expected

    def show_panel(self):
        """Brings the control panel in with the pointer at the right edge; returns the width of
        the narrowed drawing."""
        self.xvfb.xdotool("mousemove", str(SCREEN_WIDTH - 10), str(SCREEN_HEIGHT // 2))
        drawing = SCREEN_WIDTH - PANEL_WIDTH
        self.wait_drawing_width(drawing)
        return drawing

    def title(self):
        return self.xvfb.window_name(self.main_window())

    def wait_title(self, expected):
        window = self.main_window()
        wait_for('the title "%s"' % expected, lambda: self.xvfb.window_name(window) == expected)

    def hold_until(self, key, expected):
        """Holds an arrow key down until the title shows the expected text, then lets it go."""
        with TitleWatch(self.xvfb.display, self.main_window()) as watch:
            watch.hold_until(key, lambda title: title == expected, 'the title "%s"' % expected)

    def hold_until_box(self, key, what):
        """Holds an arrow key down until a message box opens, then lets it go; returns the box."""
        self.xvfb.xdotool("keydown", key)
        try:
            return wait_for(what, self.xvfb.boxes)[0]
        finally:
            self.xvfb.xdotool("keyup", key)


def make_unreadable_file(path):
    """A file at `path` that exists and cannot be opened for reading: without read permission,
    or, for root, who may read anything, a link to a kernel setting that can only be written."""
    if os.geteuid() != 0:
        open(path, "w").close()
        os.chmod(path, 0)
        return
    for setting in ("/proc/sys/vm/compact_memory", "/proc/sys/vm/drop_caches"):
        try:
            open(setting, "rb").close()
        except PermissionError:
            os.symlink(setting, path)
            return
        except OSError:
            continue
    raise Skipped("no file here that root cannot read")


# The cases. Each gets a fresh server and returns nothing; a failed check raises Failure.

def case_status_window_and_close(binary, xvfb):
    """First ticks, the window filling the screen without a frame, keys that must do nothing,
    and the window manager's close command ending the program with 0."""
    game = Game(binary, xvfb, CORRIDOR)
    try:
        window = game.main_window()

        def status_title():
            name = xvfb.window_name(window)
            return name if name.startswith(STATUS_PREFIX) else None

        first = wait_for("a status title", status_title)
        check(first in (status(0, 0), status(1, 0)), "first status title: " + first)
        game.wait_title(status(1, 0))

        check(xvfb.window_geometry(window) == (0, 0, SCREEN_WIDTH, SCREEN_HEIGHT),
              "the window does not fill the screen: %s" % (xvfb.window_geometry(window),))
        hints = xvfb_property(xvfb, window, "_MOTIF_WM_HINTS")
        check(hints[0] & 2 and hints[2] == 0, "the window asks for a frame: %s" % hints)

        for key in ("Escape", "Return", "space", "q", "alt+F4"):
            xvfb.xdotool("key", key)
        check(game.runs_on(window), "a key ended the program")
        game.wait_title(status(1, 0))

        xvfb.send_close_command(window)
        check(game.wait_exit() == 0, "exit code after the close command is not 0")
    finally:
        game.stop()


def xvfb_property(xvfb, window, name):
    """The numbers of a 32-bit window property, read with xprop."""
    result = subprocess.run(["xprop", "-id", window, name], env=xvfb.env, capture_output=True,
                            text=True, timeout=TIMEOUT)
    check("=" in result.stdout, "no %s on the window: %s" % (name, result.stdout.strip()))
    return [int(value, 0) for value in result.stdout.split("=", 1)[1].split(",")]


def case_turns(binary, xvfb):
    """A right turn gives -90; holding Left turns on by quarter turns, one at a time."""
    game = Game(binary, xvfb, CORRIDOR)
    try:
        game.wait_title(status(1, 0))
        game.hold_until("Right", status(0, -90))
        game.wait_title(status(1, -90))

        window = game.main_window()
        headings = [-90]

        def reached_180(title):
            heading = int(title.rsplit(" ", 1)[1])
            if headings[-1] != heading:
                headings.append(heading)
            return heading == 180

        with TitleWatch(xvfb.display, window) as watch:
            watch.hold_until("Left", reached_180, "heading 180")
        check(headings == [-90, 0, 90, 180], "headings while Left was held: %s" % headings)
        game.wait_title(status(1, 180))
        xvfb.wait_ticks(window, QUARTER_TURN_TICKS + 2)  # long enough for one more turn to show
        check(game.title() == status(1, 180), "the heading moved on")
    finally:
        game.stop()


def case_corridor_push_ends_game(binary, xvfb):
    """Left, then Up pushes the box onto the target: two boxes one after the other, then the
    program ends with 0. Ticks go on behind the first box. The level file is found beside the
    program, not in the working folder."""
    game = Game(binary, xvfb, CORRIDOR, elsewhere=True)
    try:
        game.wait_title(status(1, 0))
        game.hold_until("Left", status(0, 90))
        game.wait_title(status(1, 90))
        window = game.main_window()

        # The push's own tick waits inside the box and writes no title until the box closes, so a
        # title showing the key gate shut (the vehicle moving) can only come from ticks nested in
        # the box. The gate stays shut for four ticks, which the title's polls do not miss.
        with TitleWatch(xvfb.display, window) as watch:
            watch.hold_until("Up", lambda title: title == status(0, 90), "a tick behind the congratulation box")
        first_box = wait_for("the congratulation box", xvfb.boxes)[0]
        game.wait_title(status(1, 90))  # the vehicle settles behind the box
        check(first_box in xvfb.boxes(), "the first box closed by itself")
        check(game.running(), "the program ended with the first box")
        xvfb.check_box_says(first_box, CONGRATULATION % 1)

        xvfb.answer_box(first_box)
        wait_for("the closing box", lambda: xvfb.boxes() and game.running())
        second_box = xvfb.boxes()[0]
        xvfb.check_box_says(second_box, LAST_LEVEL)
        xvfb.answer_box(second_box)
        check(game.wait_exit() == 0, "exit code after the last level is not 0")
    finally:
        game.stop()


def error_box_before_window_then_play(game, xvfb, text):
    """The error box comes before the main window and says the text; once it is answered, the
    game runs."""
    try:
        box = wait_for("the error box", lambda: xvfb.boxes())[0]
        check(not xvfb.main_windows(), "the main window opened before the error box was answered")
        xvfb.check_box_says(box, text)
        xvfb.answer_box(box)
        game.wait_title(status(1, 0))
        check(game.running(), "the program ended")
    finally:
        game.stop()


def case_short_level_error_before_window(binary, xvfb):
    """A level file of 19 lines: its error box, titled with the program file's name, comes
    before the main window, and the game goes on after it."""
    game = Game(binary, xvfb, CORRIDOR[:19])
    error_box_before_window_then_play(game, xvfb, "List index out of bounds (19)")


def case_unreadable_level_error_before_window(binary, xvfb):
    """A level file that exists but cannot be read: its error box names the file, comes before
    the main window, and the game goes on after it."""
    game = Game(binary, xvfb, None, unreadable_level=True)
    error_box_before_window_then_play(game, xvfb, "Cannot open file " + game.level_file)


def case_startup_error_then_runs(binary, xvfb):
    """Built with a texture loader that runs out of memory: the error is shown in the error box
    and the game then runs, with the level loaded before it."""
    game = Game(binary, xvfb, CORRIDOR)
    try:
        box = wait_for("the error box", lambda: xvfb.boxes())[0]
        xvfb.check_box_says(box, "std::bad_alloc")
        xvfb.answer_box(box)
        game.wait_title(status(1, 0))
        game.hold_until("Left", status(0, 90))
        game.wait_title(status(1, 90))
        check(game.running(), "the program ended")
    finally:
        game.stop()


def case_no_level_file_still_ticks(binary, xvfb):
    """Without a level file the window opens and ticks, with no box."""
    game = Game(binary, xvfb, None)
    try:
        game.wait_title(status(1, 0))
        check(not xvfb.boxes(), "a box came up without a level file")
    finally:
        game.stop()


def case_no_gl_ends_after_message(binary, xvfb_without_glx):
    """A display without GL: a message box, then the program ends with 0."""
    game = Game(binary, xvfb_without_glx, CORRIDOR)
    try:
        box = wait_for("the failure box", lambda: xvfb_without_glx.boxes())[0]
        xvfb_without_glx.check_box_says(box, SURFACE_FAILURE % GLX_BAD_VISUAL)
        xvfb_without_glx.answer_box(box)
        check(game.wait_exit() == 0, "exit code without GL is not 0")
    finally:
        game.stop()


def panel_point(offset):
    """Screen coordinates of a point on the shown control panel."""
    return SCREEN_WIDTH - PANEL_WIDTH + offset[0], offset[1]


def panel_share(picture):
    """The share of the panel's strip at the right edge that shows the panel's grey."""
    colours = picture.colours(SCREEN_WIDTH - PANEL_WIDTH, 0, SCREEN_WIDTH, SCREEN_HEIGHT)
    return colours.get(PANEL_COLOUR, 0) / (PANEL_WIDTH * SCREEN_HEIGHT)


def wait_for_panel_share(what, xvfb, wanted):
    """Polls screenshots until the grey share of the panel's strip is wanted(share)."""
    shares = []

    def seen():
        shares.append(panel_share(xvfb.screenshot()))
        return wanted(shares[-1])

    try:
        wait_for(what, seen)
    except Failure:
        raise Failure("timed out waiting for %s: the panel's strip is %.2f grey" % (what, shares[-1]))


def case_panel_follows_pointer(binary, xvfb):
    """The panel comes up past 80 % of the full drawing width and goes only at 80 % of the
    narrowed one; the drawing gives up the panel's width meanwhile. The pointer is hidden over
    the drawing and shown over the panel."""
    game = Game(binary, xvfb, CORRIDOR)
    try:
        game.wait_title(status(1, 0))
        full = SCREEN_WIDTH
        narrowed = SCREEN_WIDTH - PANEL_WIDTH
        show_above = full * 80 // 100       # 819 on a 1024 screen
        hide_at_most = narrowed * 80 // 100  # 643
        middle = SCREEN_HEIGHT // 2

        xvfb.xdotool("mousemove", "400", str(middle))
        check(game.keeps_drawing_width(full), "the panel came up in the middle of the drawing")
        check(not xvfb.cursor_visible(), "the pointer shows over the drawing")
        hidden = xvfb.screenshot()

        xvfb.xdotool("mousemove", str(show_above), str(middle))
        check(game.keeps_drawing_width(full), "the panel came up at x = 80 %% (%d)" % show_above)
        xvfb.xdotool("mousemove", str(show_above + 1), str(middle))
        game.wait_drawing_width(narrowed)
        check(xvfb.cursor_visible(), "the pointer is hidden over the panel")
        check(panel_share(hidden) < 0.05, "the panel's strip is %.2f grey hidden" % panel_share(hidden))
        # The panel is painted once the toolkit has handled the resize: on a busy machine a little
        # after the drawing has narrowed.
        wait_for_panel_share("the panel to be drawn", xvfb, lambda share: share > 0.5)

        # Back over the narrowed drawing, the panel stays down to 80 % of its width.
        for x in (narrowed - 1, hide_at_most + 1):
            xvfb.xdotool("mousemove", str(x), str(middle))
            check(game.keeps_drawing_width(narrowed), "the panel went at x = %d" % x)
        check(not xvfb.cursor_visible(), "the pointer shows over the narrowed drawing")
        xvfb.xdotool("mousemove", str(hide_at_most), str(middle))
        game.wait_drawing_width(full)
        wait_for_panel_share("the panel's strip to be drawn over", xvfb, lambda share: share < 0.05)
        check(game.running(), "the program ended")
    finally:
        game.stop()


def case_selector_loads_level(binary, xvfb):
    """The selector stops at 1 and 10, arrow keys move neither it nor a slider, and "Load level"
    loads the selected level 3 and puts it in play: Up finishes it at once, which on levels 1, 2
    or 4 would run into a wall; the game then ends as after any finished level."""
    game = Game(binary, xvfb, CORRIDOR, more_levels={2: CORRIDOR, 3: DOWN_CORRIDOR, 4: CORRIDOR})
    try:
        game.wait_title(status(1, 0))
        game.show_panel()

        for arrow, count in ((LEVEL_LEFT_ARROW, 1), (LEVEL_RIGHT_ARROW, 12), (LEVEL_LEFT_ARROW, 7)):
            for _ in range(count):
                xvfb.click(*panel_point(arrow))
        xvfb.click(*panel_point(SCROLLBAR1_RIGHT_ARROW))
        xvfb.wait_ticks(game.main_window())
        panel = (SCREEN_WIDTH - PANEL_WIDTH, 0, SCREEN_WIDTH, 120)
        before_keys = xvfb.screenshot().colours(*panel)

        game.hold_until("Left", status(0, 90))
        game.wait_title(status(1, 90))
        game.hold_until("Right", status(0, 0))
        game.wait_title(status(1, 0))
        check(xvfb.screenshot().colours(*panel) == before_keys, "the arrow keys changed the panel")

        xvfb.click(*panel_point(LOAD_LEVEL_BUTTON))
        game.wait_title(status(1, 0))
        first_box = game.hold_until_box("Up", "the congratulation box")
        xvfb.check_box_says(first_box, CONGRATULATION % 3)
        xvfb.answer_box(first_box)
        second_box = wait_for("the closing box", lambda: xvfb.boxes())[0]
        xvfb.answer_box(second_box)
        check(game.wait_exit() == 0, "exit code after the last level is not 0")
    finally:
        game.stop()


def case_selector_alone_changes_nothing(binary, xvfb):
    """Choosing level 3 on the selector without pressing "Load level" leaves level 1 in play:
    the corridor's box is pushed at heading 90 (on level 3 a wall stands there) and the
    congratulation names level 1."""
    game = Game(binary, xvfb, CORRIDOR, more_levels={3: DOWN_CORRIDOR})
    try:
        game.wait_title(status(1, 0))
        game.show_panel()
        for _ in range(2):
            xvfb.click(*panel_point(LEVEL_RIGHT_ARROW))
        xvfb.wait_ticks(game.main_window())

        game.hold_until("Left", status(0, 90))
        game.wait_title(status(1, 90))
        box = game.hold_until_box("Up", "the congratulation box")
        xvfb.check_box_says(box, CONGRATULATION % 1)
        xvfb.answer_box(box)
    finally:
        game.stop()


def drawing_colours(picture, right):
    return picture.colours(0, 0, right, SCREEN_HEIGHT)


def lit_share(picture, right):
    """The share of the drawing that is not black."""
    colours = drawing_colours(picture, right)
    return 1 - colours.get((0, 0, 0), 0) / (right * SCREEN_HEIGHT)


def wait_scene_in_sight(xvfb, right):
    """Waits until the camera, flying in from afar, shows the scene over most of the drawing;
    a drawing that stays black fails."""
    return wait_for("the scene to fill the drawing", lambda: (lambda picture: picture if lit_share(
        picture, right) > 0.6 else None)(xvfb.screenshot()), timeout=3 * TIMEOUT)


def case_field_of_view_left_end(binary, xvfb):
    """The field-of-view slider dragged to its left end gives a field of view of 1 degree: a
    strong zoom on the vehicle's cabin, whose one face then fills the whole drawing."""
    game = Game(binary, xvfb, ROOM)
    try:
        game.wait_title(status(1, 0))
        drawing = game.show_panel()
        wide = wait_scene_in_sight(xvfb, drawing)
        check(lit_share(wide, drawing) < 0.99, "at 80 degrees black should show beyond the room")

        # The thumb is where the slider's picture changes when its left arrow moves it a few
        # steps (one step is about half a pixel).
        left, top, width, height = FIELD_OF_VIEW_SLIDER
        strip = (drawing + left, top, drawing + left + width, top + height)
        before = xvfb.screenshot()
        for _ in range(6):
            xvfb.click(*panel_point(FIELD_OF_VIEW_LEFT_ARROW))
        xvfb.wait_ticks(game.main_window())
        after = xvfb.screenshot()
        changed = [x for x in range(strip[0], strip[2])
                   if before.colours(x, strip[1], x + 1, strip[3]) != after.colours(x, strip[1], x + 1, strip[3])]
        check(changed, "the field-of-view slider did not move")
        thumb_x = (changed[0] + changed[-1]) // 2
        # Each step of the drag is handled before the next is sent: sent at once to a slow program
        # (a sanitized build), the press, the move and the release left the thumb where it was.
        for step in (("mousemove", str(thumb_x), str(top + height // 2)), ("mousedown", "1"),
                     ("mousemove", str(drawing - 100), str(top + height // 2)), ("mouseup", "1")):
            xvfb.xdotool(*step)
            xvfb.wait_ticks(game.main_window())

        def one_face():
            colours = drawing_colours(xvfb.screenshot(), drawing)
            spread = max(max(colour[i] for colour in colours) - min(colour[i] for colour in colours)
                         for i in range(3))
            one_face.last = "%d colours, spread %d: %s" % (len(colours), spread, sorted(colours.items())[:6])
            return (0, 0, 0) not in colours and spread <= 24 and len(colours) <= 4

        # The camera may still be closing in: from farther away even 1 degree sees more.
        try:
            wait_for("one face to fill the drawing", one_face, timeout=3 * TIMEOUT)
        except Failure:
            raise Failure("more than one face shows at the smallest field of view: " + one_face.last)
    finally:
        game.stop()


def yellowness(picture, right):
    """How much more red and green than blue the drawing shows, on average: 0 under white light
    on the untextured scene, which is all white material."""
    total = 0
    for (red, green, blue), count in picture.colours(0, 0, right, SCREEN_HEIGHT).items():
        total += (min(red, green) - blue) * count
    return total / (right * SCREEN_HEIGHT)


def case_light_switch(binary, xvfb):
    """The check box switches the yellow rotating light on the vehicle on and off. Without the
    texture files the scene is white material under white lights, so any yellow is the rotating
    light's."""
    game = Game(binary, xvfb, ROOM)
    try:
        game.wait_title(status(1, 0))
        drawing = game.show_panel()
        off = wait_scene_in_sight(xvfb, drawing)  # the camera flies in over the room

        window = game.main_window()
        xvfb.click(*panel_point(LIGHT_CHECK_BOX))
        xvfb.wait_ticks(window)
        on = [xvfb.screenshot() for _ in range(3)]  # the beam turns: some frame shows it well
        xvfb.click(*panel_point(LIGHT_CHECK_BOX))
        xvfb.wait_ticks(window)
        off_again = xvfb.screenshot()

        dark = [yellowness(picture, drawing) for picture in (off, off_again)]
        lit = max(yellowness(picture, drawing) for picture in on)
        check(max(dark) < 0.01 and lit > 0.5,
              "yellowness %.3f with the light on; before and after it %.3f, %.3f" % (lit, *dark))
    finally:
        game.stop()


# The prototype draws unlit, untextured faces in these colours only.
FLAT_COLOURS = {(0, 0, 0), (255, 0, 0), (153, 0, 0), (0, 255, 0), (0, 153, 0), (0, 0, 255), (0, 0, 153)}


def case_prototype_flat_colours(binary, xvfb):
    """The prototype fills the screen with exact flat colours, and its panel never comes up."""
    game = Game(binary, xvfb, CORRIDOR)
    try:
        game.wait_title(status(1, 0))
        # The camera flies in until the corridor's faces show in at least three colours.
        wait_for("three flat colours", lambda: len(set(xvfb.screenshot().colours(
            0, 0, SCREEN_WIDTH, SCREEN_HEIGHT)) - {(0, 0, 0)}) >= 3, timeout=3 * TIMEOUT)
        xvfb.xdotool("mousemove", str(SCREEN_WIDTH - 2), str(SCREEN_HEIGHT // 2))
        check(game.keeps_drawing_width(SCREEN_WIDTH), "the prototype's panel came up")
        colours = xvfb.screenshot().colours(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT)
        others = {colour: count for colour, count in colours.items() if colour not in FLAT_COLOURS}
        check(not others, "colours other than the flat ones: %s" % sorted(others.items())[:10])
        check(len(set(colours) - {(0, 0, 0)}) >= 3, "too few flat colours: %s" % colours)
        check(not xvfb.cursor_visible(), "the pointer shows over the drawing")
    finally:
        game.stop()


def case_prototype_last_box_no_message(binary, xvfb):
    """Pushing the last box onto its target shows no message; the prototype plays on."""
    game = Game(binary, xvfb, CORRIDOR)
    try:
        game.wait_title(status(1, 0))
        game.hold_until("Left", status(0, 90))
        game.wait_title(status(1, 90))
        game.hold_until("Up", status(0, 90))
        game.wait_title(status(1, 90))
        check(game.runs_on(game.main_window()), "the prototype ended")
        check(not xvfb.boxes(), "a box came up after the last push")
        game.hold_until("Right", status(0, 0))
        game.wait_title(status(1, 0))
        check(not xvfb.boxes() and game.running(), "a box came up, or the prototype ended")
    finally:
        game.stop()


CASES = {
    "status_window_and_close": (case_status_window_and_close, ()),
    "turns": (case_turns, ()),
    "corridor_push_ends_game": (case_corridor_push_ends_game, ()),
    "short_level_error_before_window": (case_short_level_error_before_window, ()),
    "unreadable_level_error_before_window": (case_unreadable_level_error_before_window, ()),
    "startup_error_then_runs": (case_startup_error_then_runs, ()),
    "no_level_file_still_ticks": (case_no_level_file_still_ticks, ()),
    "no_gl_ends_after_message": (case_no_gl_ends_after_message, ("-extension", "GLX")),
    "panel_follows_pointer": (case_panel_follows_pointer, ()),
    "selector_loads_level": (case_selector_loads_level, ()),
    "selector_alone_changes_nothing": (case_selector_alone_changes_nothing, ()),
    "field_of_view_left_end": (case_field_of_view_left_end, ()),
    "light_switch": (case_light_switch, ()),
    "flat_colours": (case_prototype_flat_colours, ()),
    "last_box_no_message": (case_prototype_last_box_no_message, ()),
}


def run_case(binary, case, server_arguments=()):
    """Runs one case on a fresh server; returns the exit code for CTest."""
    xvfb = Xvfb(server_arguments)
    xvfb.box_title = os.path.basename(binary)  # the program file's name titles every box
    try:
        case(binary, xvfb)
    except Failure as failure:
        print("FAILED: %s" % failure, file=sys.stderr)
        return 1
    except Skipped as reason:
        print("skipped: %s" % reason)
        return SKIPPED
    finally:
        xvfb.stop()
    print("passed")
    return 0


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in CASES:
        print("usage: %s <crandel3d> <%s>" % (sys.argv[0], "|".join(CASES)), file=sys.stderr)
        return 2
    case, server_arguments = CASES[sys.argv[2]]
    return run_case(os.path.abspath(sys.argv[1]), case, server_arguments)


if __name__ == "__main__":
    sys.exit(main())
