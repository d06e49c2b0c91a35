#!/usr/bin/env python3
# End-to-end tests of where the game's arrow keys come from: only key presses that its own
# windows receive act. Keys that another client grabbed (a window manager's hotkey, a whole
# keyboard grab, by the test's own X client), keys pressed in another window and still held when
# the game gets the keyboard, and keys let go after the pointer took them elsewhere do nothing;
# a key pressed after the focus came counts, however late the game takes the focus change.
# Usage: crandel3d_keys_e2e.py --list-cases | <path of the program> <path of crandel3d-key-grabber> <case>
import os
import select
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness.cases import Case, main  # noqa: E402
from harness.checks import TIMEOUT, Failure, check  # noqa: E402
from harness.desktop import IceWM, OtherProgram, focus_window  # noqa: E402
from harness.display import SCREEN_HEIGHT, SCREEN_WIDTH, on_xvfb  # noqa: E402
from harness.game import ROOM, Game  # noqa: E402
from harness.programs import Program  # noqa: E402
from harness.titles import STATUS_PREFIX, TitleWatch, status  # noqa: E402

# Ticks of 40 ms to watch a held key do nothing: past the X server's auto-repeat delay (660 ms),
# so that its repeated presses come too.
HOLD_TICKS = 40
OTHER_WINDOW_AT = (100, 100)  # px: the other program's window's corner; the game fills the screen


class KeyGrabber(Program):
    """The test's own X client holding a grab ("hotkey": Super+Right on the root window,
    "keyboard": the whole keyboard) until it is stopped; tells which key presses it received."""

    def __init__(self, path, xvfb, kind):
        super().__init__([path, kind], env=xvfb.env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE)
        self.output = b""
        try:
            self.wait_line("grabbed")
        except Failure:
            self.process.kill()
            self.process.wait()
            raise Failure("the %s grab failed: %s" % (kind, self.process.stderr.read().decode().strip()))

    def wait_line(self, expected):
        """Reads the client's output until it prints the line; the lines before it are dropped."""
        end = time.monotonic() + TIMEOUT
        while True:
            lines = self.output.split(b"\n")
            for number, line in enumerate(lines[:-1]):
                if line.decode() == expected:
                    self.output = b"\n".join(lines[number + 1:])
                    return
            self.output = lines[-1]
            ready, _, _ = select.select([self.process.stdout], [], [], max(0.0, end - time.monotonic()))
            chunk = os.read(self.process.stdout.fileno(), 4096) if ready else b""
            if not chunk:
                raise Failure("the grabbing client did not print %r" % expected)
            self.output += chunk

    def wait_press(self, key):
        """Waits until the grab has received a press of the key: it went to the grab."""
        self.wait_line("press " + key)

    def stop(self):
        if self.running():
            self.process.stdin.close()
            try:
                self.process.wait(TIMEOUT)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        check(self.process.returncode == 0, "the grabbing client failed: %d" % self.process.returncode)


def check_still(watch, expected, what):
    titles = watch.titles_over(HOLD_TICKS)
    check(titles == {expected}, "%s: titles %s" % (what, sorted(titles)))


def settled_title(watch):
    """Waits until the vehicle has settled, the key gate open; returns that title."""
    seen = []
    watch.wait_title(lambda title: seen.append(title) or title.startswith(STATUS_PREFIX + "1,"),
                     "the vehicle to settle")
    return seen[-1]


def case_grabbed_keys(binary, grabber, xvfb):
    """With Super+Right grabbed on the root, Super+Right held over the game does not turn it,
    while Right alone does. Left pressed in the game and held on while another client grabs
    the whole keyboard stops acting; Up pressed meanwhile does nothing; Left still held when the
    grab ends counts only from its next press."""
    with Game(binary, xvfb, ROOM) as game:
        game.wait_title(status(1, 0))
        with TitleWatch(xvfb.display, game.main_window()) as watch:
            with KeyGrabber(grabber, xvfb, "hotkey") as hotkey, watch.held("Super_L", "Right"):
                hotkey.wait_press("Right")
                check_still(watch, status(1, 0), "Super+Right held while grabbed")
            watch.hold_until("Right", lambda title: title == status(0, -90), "a right turn")
            settled_title(watch)

            with watch.held("Left"):
                watch.wait_title(lambda title: title == status(0, 0), "a left turn")
                with KeyGrabber(grabber, xvfb, "keyboard") as keyboard:
                    keyboard.wait_press("Left")  # a repeat of the held key
                    settled = settled_title(watch)
                    check_still(watch, settled, "Left held on into the keyboard grab")
                    with watch.held("Up"):
                        keyboard.wait_press("Up")
                        check_still(watch, settled, "Up held while the keyboard is grabbed")
                check_still(watch, settled, "Left held from the grab on")
            heading = int(settled.rsplit(" ", 1)[1])
            watch.hold_until("Left", lambda title: title == status(0, heading + 90), "a left turn")


def case_focus_changes(binary, grabber, xvfb):
    """Under IceWM: Left pressed in the game and held on while another program takes the focus
    stops acting; still held when the game gets the focus back, it does not act, through its
    auto-repeat neither; its next press does."""
    with IceWM(xvfb), Game(binary, xvfb, ROOM) as game:
        game.wait_title(status(1, 0))
        window = game.main_window()
        with OtherProgram(xvfb, OTHER_WINDOW_AT) as other:
            xvfb.xdotool("mousemove", str(SCREEN_WIDTH // 2), str(SCREEN_HEIGHT // 2))
            focus_window(xvfb, window)
            with TitleWatch(xvfb.display, window) as watch:
                with watch.held("Left"):
                    watch.wait_title(lambda title: title == status(0, 90), "a left turn")
                    focus_window(xvfb, other.window)
                    settled = settled_title(watch)
                    check_still(watch, settled, "Left held on while another program has the focus")
                    focus_window(xvfb, window)
                    check_still(watch, settled, "Left held since before the focus came back")
                heading = int(settled.rsplit(" ", 1)[1])
                watch.hold_until("Left", lambda title: title == status(0, heading + 90), "a left turn")


def case_press_while_busy_after_focus(binary, grabber, xvfb):
    """Under IceWM: the focus comes back to the game while it is too busy to take events, and
    Left is pressed after that, before the game gets to the focus change: the press counts, as
    it came after the focus, however late the game takes both."""
    with IceWM(xvfb), Game(binary, xvfb, ROOM) as game:
        game.wait_title(status(1, 0))
        window = game.main_window()
        with OtherProgram(xvfb, OTHER_WINDOW_AT) as other:
            focus_window(xvfb, other.window)
            with TitleWatch(xvfb.display, window) as watch:
                game.process.send_signal(signal.SIGSTOP)
                try:
                    focus_window(xvfb, window)
                    xvfb.xdotool("keydown", "Left")
                finally:
                    game.process.send_signal(signal.SIGCONT)
                try:
                    watch.wait_title(lambda title: title == status(0, 90), "a left turn")
                finally:
                    xvfb.xdotool("keyup", "Left")


def case_pointer_takes_keys(binary, grabber, xvfb):
    """Without a window manager the keys follow the pointer. Left held while the pointer moves
    onto another program's window stops acting; held while the pointer comes back, it does not
    act until its next press."""
    with Game(binary, xvfb, ROOM) as game:
        game.wait_title(status(1, 0))
        with OtherProgram(xvfb, OTHER_WINDOW_AT):  # mapped after the game, so above it
            over_game = (str(SCREEN_WIDTH // 2), str(SCREEN_HEIGHT // 2))
            over_other = tuple(str(edge + 10) for edge in OTHER_WINDOW_AT)
            xvfb.xdotool("mousemove", *over_game)
            with TitleWatch(xvfb.display, game.main_window()) as watch:
                with watch.held("Left"):
                    watch.wait_title(lambda title: title == status(0, 90), "a left turn")
                    xvfb.xdotool("mousemove", *over_other)
                    settled = settled_title(watch)
                    check_still(watch, settled, "Left held on over another program")
                with watch.held("Left"):
                    xvfb.xdotool("mousemove", *over_game)
                    check_still(watch, settled, "Left held since before the pointer came back")
                heading = int(settled.rsplit(" ", 1)[1])
                watch.hold_until("Left", lambda title: title == status(0, heading + 90), "a left turn")


PROGRAMS = ("crandel3d", "crandel3d-key-grabber")  # the CMake targets: the game, the test's own client

CASES = [
    Case("e2e_keys_grabbed_keys", case_grabbed_keys, PROGRAMS),
    Case("e2e_keys_focus_changes", case_focus_changes, PROGRAMS),
    Case("e2e_keys_pointer_takes_keys", case_pointer_takes_keys, PROGRAMS),
    Case("e2e_keys_press_while_busy_after_focus", case_press_while_busy_after_focus, PROGRAMS),
]


if __name__ == "__main__":
    sys.exit(main(CASES, run=on_xvfb))
