#!/usr/bin/env python3
# End-to-end tests of where the game's arrow keys come from: only key presses that its own
# windows receive act. Keys that another client grabbed (a window manager's hotkey, a whole
# keyboard grab, by the test's own X client), keys pressed in another window and still held when
# the game gets the keyboard, and keys let go after the pointer took them elsewhere do nothing.
# Built on the drivers of crandel3d_e2e.py and crandel3d_desktop_e2e.py.
# Usage: crandel3d_keys_e2e.py <path of the program> <path of crandel3d-key-grabber> <case>
import contextlib
import os
import select
import subprocess
import sys
import time

from crandel3d_desktop_e2e import IceWM, focus_window, run
from crandel3d_e2e import (ROOM, SCREEN_HEIGHT, SCREEN_WIDTH, STATUS_PREFIX, TIMEOUT, Failure, Game,
                           TitleWatch, run_case, status, wait_for, check)

# Ticks of 40 ms to watch a held key do nothing: past the X server's auto-repeat delay (660 ms),
# so that its repeated presses come too.
HOLD_TICKS = 40
OTHER_WINDOW_AT = (100, 100)  # px: the other program's window's corner; the game fills the screen


class KeyGrabber:
    """The test's own X client holding a grab ("hotkey": Super+Right on the root window,
    "keyboard": the whole keyboard) until it is stopped; tells which key presses it received."""

    def __init__(self, path, xvfb, kind):
        self.process = subprocess.Popen([path, kind], env=xvfb.env, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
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
        if self.process.poll() is None:
            self.process.stdin.close()
            try:
                self.process.wait(TIMEOUT)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        check(self.process.returncode == 0, "the grabbing client failed: %d" % self.process.returncode)


def titles_over_ticks(watch, ticks):
    """Every title read while the program writes its title `ticks` times."""
    titles = set()
    written = [0]

    def enough_ticks():
        written[0] += watch.title_writes()
        titles.add(watch.title())
        return written[0] >= ticks

    wait_for("%d ticks" % ticks, enough_ticks)
    return titles


def check_still(watch, expected, what):
    titles = titles_over_ticks(watch, HOLD_TICKS)
    check(titles == {expected}, "%s: titles %s" % (what, sorted(titles)))


def settled_title(watch):
    """Waits until the vehicle has settled, the key gate open; returns that title."""
    seen = []
    watch.wait_title(lambda title: seen.append(title) or title.startswith(STATUS_PREFIX + "1,"),
                     "the vehicle to settle")
    return seen[-1]


@contextlib.contextmanager
def held(watch, *keys):
    """Holds the keys down, in order, for the block, and lets them go in the reverse order."""
    pressed = []
    try:
        for key in keys:
            watch.key(key, True)
            pressed.append(key)
        yield
    finally:
        for key in reversed(pressed):
            watch.key(key, False)


def case_grabbed_keys(binary, grabber, xvfb):
    """With Super+Right grabbed on the root, Super+Right held over the game does not turn it,
    while Right alone does. Left pressed in the game and held on while another client grabs
    the whole keyboard stops acting; Up pressed meanwhile does nothing; Left still held when the
    grab ends counts only from its next press."""
    game = Game(binary, xvfb, ROOM)
    try:
        game.wait_title(status(1, 0))
        with TitleWatch(xvfb.display, game.main_window()) as watch:
            hotkey = KeyGrabber(grabber, xvfb, "hotkey")
            try:
                with held(watch, "Super_L", "Right"):
                    hotkey.wait_press("Right")
                    check_still(watch, status(1, 0), "Super+Right held while grabbed")
            finally:
                hotkey.stop()
            watch.hold_until("Right", lambda title: title == status(0, -90), "a right turn")
            settled_title(watch)

            with held(watch, "Left"):
                watch.wait_title(lambda title: title == status(0, 0), "a left turn")
                keyboard = KeyGrabber(grabber, xvfb, "keyboard")
                try:
                    keyboard.wait_press("Left")  # a repeat of the held key
                    settled = settled_title(watch)
                    check_still(watch, settled, "Left held on into the keyboard grab")
                    with held(watch, "Up"):
                        keyboard.wait_press("Up")
                        check_still(watch, settled, "Up held while the keyboard is grabbed")
                finally:
                    keyboard.stop()
                check_still(watch, settled, "Left held from the grab on")
            heading = int(settled.rsplit(" ", 1)[1])
            watch.hold_until("Left", lambda title: title == status(0, heading + 90), "a left turn")
    finally:
        game.stop()


def start_other_program(xvfb):
    """Another program's window, over the game's; returns the process and its window."""
    other = subprocess.Popen(["xmessage", "-geometry", "+%d+%d" % OTHER_WINDOW_AT, "another program"],
                             env=xvfb.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = wait_for("the other program's window", lambda: run(
        xvfb, "xdotool", "search", "--onlyvisible", "--class", "Xmessage").stdout.split())[0]
    return other, window


def case_focus_changes(binary, grabber, xvfb):
    """Under IceWM: Left pressed in the game and held on while another program takes the focus
    stops acting; still held when the game gets the focus back, it does not act, through its
    auto-repeat neither; its next press does."""
    window_manager = IceWM(xvfb)
    game = Game(binary, xvfb, ROOM)
    other = None
    try:
        game.wait_title(status(1, 0))
        window = game.main_window()
        other, other_window = start_other_program(xvfb)
        xvfb.xdotool("mousemove", str(SCREEN_WIDTH // 2), str(SCREEN_HEIGHT // 2))
        focus_window(xvfb, window)
        with TitleWatch(xvfb.display, window) as watch:
            with held(watch, "Left"):
                watch.wait_title(lambda title: title == status(0, 90), "a left turn")
                focus_window(xvfb, other_window)
                settled = settled_title(watch)
                check_still(watch, settled, "Left held on while another program has the focus")
                focus_window(xvfb, window)
                check_still(watch, settled, "Left held since before the focus came back")
            heading = int(settled.rsplit(" ", 1)[1])
            watch.hold_until("Left", lambda title: title == status(0, heading + 90), "a left turn")
    finally:
        if other is not None:
            other.kill()
            other.wait()
        game.stop()
        window_manager.stop()


def case_pointer_takes_keys(binary, grabber, xvfb):
    """Without a window manager the keys follow the pointer. Left held while the pointer moves
    onto another program's window stops acting; held while the pointer comes back, it does not
    act until its next press."""
    game = Game(binary, xvfb, ROOM)
    other = None
    try:
        game.wait_title(status(1, 0))
        other, _ = start_other_program(xvfb)  # mapped after the game, so above it
        over_game = (str(SCREEN_WIDTH // 2), str(SCREEN_HEIGHT // 2))
        over_other = tuple(str(edge + 10) for edge in OTHER_WINDOW_AT)
        xvfb.xdotool("mousemove", *over_game)
        with TitleWatch(xvfb.display, game.main_window()) as watch:
            with held(watch, "Left"):
                watch.wait_title(lambda title: title == status(0, 90), "a left turn")
                xvfb.xdotool("mousemove", *over_other)
                settled = settled_title(watch)
                check_still(watch, settled, "Left held on over another program")
            with held(watch, "Left"):
                xvfb.xdotool("mousemove", *over_game)
                check_still(watch, settled, "Left held since before the pointer came back")
            heading = int(settled.rsplit(" ", 1)[1])
            watch.hold_until("Left", lambda title: title == status(0, heading + 90), "a left turn")
    finally:
        if other is not None:
            other.kill()
            other.wait()
        game.stop()


CASES = {
    "grabbed_keys": case_grabbed_keys,
    "focus_changes": case_focus_changes,
    "pointer_takes_keys": case_pointer_takes_keys,
}


def main():
    if len(sys.argv) != 4 or sys.argv[3] not in CASES:
        print("usage: %s <crandel3d> <crandel3d-key-grabber> <%s>" % (sys.argv[0], "|".join(CASES)),
              file=sys.stderr)
        return 2
    grabber = os.path.abspath(sys.argv[2])
    case = CASES[sys.argv[3]]
    return run_case(os.path.abspath(sys.argv[1]), lambda binary, xvfb: case(binary, grabber, xvfb))


if __name__ == "__main__":
    sys.exit(main())
