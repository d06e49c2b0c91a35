#!/usr/bin/env python3
# End-to-end tests of the game program: the real executable, copied into a fresh folder with
# level files made here, run on its own Xvfb server and driven with xdotool.
# Usage: crandel3d_e2e.py <path of crandel3d> <case>
import ctypes
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

SCREEN_WIDTH, SCREEN_HEIGHT = 1024, 768  # px of the virtual screen
TIMEOUT = 10.0                           # s to wait for anything the program should do
POLL = 0.02                              # s between two looks

BOX_TITLE = "crandel3d"          # the program file's name titles every message box
PRODUCT_TITLE = "Crandel3D"      # the main window's title before the first tick
STATUS_PREFIX = "KlawAktyw: "

BLANK_LINE = " " * 20
CORRIDOR = ["11111" + " " * 15, "1*#@1" + " " * 15, "11111" + " " * 15] + [BLANK_LINE] * 17


class Failure(Exception):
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


def status(keys_active, heading):
    return "KlawAktyw: %i, KatGracz: %i" % (keys_active, heading)


class Xvfb:
    """A virtual X server on a display number that it picks itself."""

    def __init__(self, extra_arguments=()):
        read_end, write_end = os.pipe()
        # -noreset: a server resets when its last client leaves and refuses connections for a
        # moment, and the game may start just as an xdotool call ends.
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             "%dx%dx24" % (SCREEN_WIDTH, SCREEN_HEIGHT), "-nolisten", "tcp", "-noreset", *extra_arguments],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        end = time.monotonic() + TIMEOUT
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0.0, end - time.monotonic()))
            chunk = os.read(read_end, 16) if ready else b""
            if not chunk:
                os.close(read_end)
                self.stop()
                raise Failure("Xvfb did not start")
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
        return self.windows_named(lambda name: name == BOX_TITLE)

    def main_windows(self):
        return self.windows_named(lambda name: name == PRODUCT_TITLE or name.startswith(STATUS_PREFIX))

    def window_name(self, window):
        return self.xdotool("getwindowname", window)

    def window_geometry(self, window):
        """x, y, width, height."""
        values = dict(line.split("=") for line in
                      self.xdotool("getwindowgeometry", "--shell", window).splitlines())
        return tuple(int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))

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


class Game:
    """The program copied into a folder of its own, with the given level 1 (None: no file).
    It runs in that folder, or with elsewhere=True in another, empty one; textures names a
    Tekstury folder to copy into the working folder."""

    def __init__(self, binary, xvfb, level_lines, elsewhere=False, textures=None):
        self.xvfb = xvfb
        self.folder = tempfile.mkdtemp(prefix="crandel3d-e2e-")
        working_folder = os.path.join(self.folder, "elsewhere") if elsewhere else self.folder
        if elsewhere:
            os.mkdir(working_folder)
        self.executable = os.path.join(self.folder, "crandel3d")
        shutil.copy2(binary, self.executable)
        if textures is not None:
            shutil.copytree(textures, os.path.join(working_folder, "Tekstury"))
        if level_lines is not None:
            with open(os.path.join(self.folder, "plansza1.txt"), "w", newline="") as level:
                level.write("\r\n".join(level_lines) + "\r\n")
        self.process = subprocess.Popen([self.executable], cwd=working_folder, env=xvfb.env,
                                        stdout=subprocess.DEVNULL)

    def running(self):
        return self.process.poll() is None

    def wait_exit(self):
        try:
            return self.process.wait(TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end")

    def stays_running(self, seconds):
        try:
            self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            return True
        return False

    def stop(self):
        if self.running():
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)

    def main_window(self):
        return wait_for("the main window", lambda: self.xvfb.main_windows())[0]

    def title(self):
        return self.xvfb.window_name(self.main_window())

    def wait_title(self, expected):
        window = self.main_window()
        wait_for('the title "%s"' % expected, lambda: self.xvfb.window_name(window) == expected)

    def hold_until(self, key, expected):
        """Holds an arrow key down until the title shows the expected text, then lets it go."""
        self.xvfb.xdotool("keydown", key)
        try:
            self.wait_title(expected)
        finally:
            self.xvfb.xdotool("keyup", key)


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
        check(game.stays_running(1.0), "a key ended the program")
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

        def reached_180():
            name = xvfb.window_name(window)
            heading = int(name.rsplit(" ", 1)[1])
            if not headings or headings[-1] != heading:
                headings.append(heading)
            return heading == 180

        xvfb.xdotool("keydown", "Left")
        try:
            wait_for("heading 180", reached_180)
        finally:
            xvfb.xdotool("keyup", "Left")
        check(headings == [-90, 0, 90, 180], "headings while Left was held: %s" % headings)
        game.wait_title(status(1, 180))
        check(game.stays_running(0.5) and game.title() == status(1, 180), "the heading moved on")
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

        titles = []

        def box_seen():
            titles.append(xvfb.window_name(window))
            return xvfb.boxes()

        def settled():
            titles.append(xvfb.window_name(window))
            return titles[-1] == status(1, 90)

        xvfb.xdotool("keydown", "Up")
        try:
            first_box = wait_for("the congratulation box", box_seen)[0]
        finally:
            xvfb.xdotool("keyup", "Up")
        # The push's own tick waits inside the box, so only ticks nested in the box can show the
        # vehicle moving and then settled.
        wait_for("the vehicle to settle behind the box", settled)
        check(status(0, 90) in titles, "no tick ran behind the box: %s" % sorted(set(titles)))
        check(first_box in xvfb.boxes(), "the first box closed by itself")
        check(game.running(), "the program ended with the first box")

        xvfb.answer_box(first_box)
        wait_for("the closing box", lambda: xvfb.boxes() and game.running())
        second_box = xvfb.boxes()[0]
        xvfb.answer_box(second_box)
        check(game.wait_exit() == 0, "exit code after the last level is not 0")
    finally:
        game.stop()


def case_short_level_error_before_window(binary, xvfb):
    """A level file of 19 lines: its error box comes before the main window, and the game goes
    on after it."""
    game = Game(binary, xvfb, CORRIDOR[:19])
    try:
        box = wait_for("the error box", lambda: xvfb.boxes())[0]
        check(not xvfb.main_windows(), "the main window opened before the error box was answered")
        xvfb.answer_box(box)
        game.wait_title(status(1, 0))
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
        xvfb_without_glx.answer_box(box)
        check(game.wait_exit() == 0, "exit code without GL is not 0")
    finally:
        game.stop()


CASES = {
    "status_window_and_close": (case_status_window_and_close, ()),
    "turns": (case_turns, ()),
    "corridor_push_ends_game": (case_corridor_push_ends_game, ()),
    "short_level_error_before_window": (case_short_level_error_before_window, ()),
    "no_level_file_still_ticks": (case_no_level_file_still_ticks, ()),
    "no_gl_ends_after_message": (case_no_gl_ends_after_message, ("-extension", "GLX")),
}


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in CASES:
        print("usage: %s <crandel3d> <%s>" % (sys.argv[0], "|".join(CASES)), file=sys.stderr)
        return 2
    binary = os.path.abspath(sys.argv[1])
    case, server_arguments = CASES[sys.argv[2]]
    xvfb = Xvfb(server_arguments)
    try:
        case(binary, xvfb)
    except Failure as failure:
        print("FAILED: %s" % failure, file=sys.stderr)
        return 1
    finally:
        xvfb.stop()
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
