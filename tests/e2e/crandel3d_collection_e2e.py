#!/usr/bin/env python3
# End-to-end tests of the collection program with the test standing in for its launcher at the
# other end of the socket: the program asks for the level to begin with, tells each finished
# level before its congratulation and goes on to the level it is given, with the closing
# message only when the run is won; a launcher that has gone closes the game with status 1.
# Usage: crandel3d_collection_e2e.py --list-cases | <path of crandel3d-collection> <case>
import os
import socket
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness.cases import Case, main  # noqa: E402
from harness.checks import TIMEOUT, check, wait_for  # noqa: E402
from harness.display import on_xvfb  # noqa: E402
from harness.display import SCREEN_HEIGHT, SCREEN_WIDTH  # noqa: E402
from harness.game import (CONGRATULATION, DOWN_CORRIDOR, LAST_LEVEL, LEVEL_RIGHT_ARROW, LOAD_LEVEL_BUTTON,  # noqa: E402
                          copy_program, panel_point, write_level)
from harness.keys import play_keys  # noqa: E402
from harness.programs import Program  # noqa: E402
from harness.titles import STATUS_PREFIX  # noqa: E402

GAME_BOX_TITLE = "crandel3d"  # the run's boxes are titled as the game's
CHANNEL = 3                   # the descriptor the program finds its end of the socket at
SOLUTION = ["U"]              # DOWN_CORRIDOR: heading Up at the start pushes the box home


class Collection(Program):
    """The program copied into a folder of its own, started as the launcher starts it, with the
    test's end of the socket; levels 1 and 2 are written into the folder when asked for."""

    def __init__(self, binary, xvfb, last=2):
        self.xvfb = xvfb
        self.folder, executable = copy_program(binary, "crandel3d-collection-e2e-")
        self.launcher_end, program_end = socket.socketpair()
        self.launcher_end.settimeout(TIMEOUT)
        # The shell puts the program's end at the descriptor the program looks for.
        command = ["sh", "-c", 'exec "$0" --channel %d --range 1 %d %d<&%d'
                   % (CHANNEL, last, CHANNEL, program_end.fileno()), executable]
        super().__init__(command, self.folder, cwd=self.folder, env=xvfb.env, stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, text=True, pass_fds=(program_end.fileno(),))
        program_end.close()
        self.pending = b""

    def request(self):
        """The program's next request line."""
        while b"\n" not in self.pending:
            chunk = self.launcher_end.recv(4096)
            check(chunk, "the program closed the socket")
            self.pending += chunk
        line, self.pending = self.pending.split(b"\n", 1)
        return line.decode()

    def answer(self, line):
        self.launcher_end.sendall((line + "\n").encode())

    def play(self, number):
        """Puts level `number` into the folder and tells the program to play it."""
        write_level(os.path.join(self.folder, "plansza%d.txt" % number), DOWN_CORRIDOR)
        self.answer("play %d e2e: poziom %d" % (number, number))

    def window_showing(self, number):
        def titled():
            for window, name in self.xvfb.visible_windows():
                if name.startswith(STATUS_PREFIX) and name.endswith(" | e2e: poziom %d" % number):
                    return window
            return None
        return wait_for("level %d in the title" % number, titled)


def finish_level(game, window, number):
    """Plays the level; its finish is told before its congratulation opens."""
    play_keys(game.xvfb, window, SOLUTION)
    check(game.request() == "finished %d" % number, "level %d's finish was not told first" % number)
    box = wait_for("the congratulation", game.xvfb.boxes)[0]
    game.xvfb.check_box_says(box, CONGRATULATION % number)
    return box


def case_goes_on_until_won(binary, xvfb):
    """Level 1 leads to level 2 in the same window with no closing message; level 2, the run's
    last, to the closing message and status 0."""
    xvfb.box_title = GAME_BOX_TITLE
    with Collection(binary, xvfb) as game:
        check(game.request() == "start", "the program did not ask where to begin")
        game.play(1)
        window = game.window_showing(1)
        box = finish_level(game, window, 1)
        game.play(2)
        game.xvfb.answer_box(box)
        check(game.window_showing(2) == window, "level 2 is not in the same window")
        check(not game.xvfb.boxes(), "a box after level 1's congratulation")
        box = finish_level(game, window, 2)
        game.answer("won")
        game.xvfb.answer_box(box)
        box = wait_for("the closing box", game.xvfb.boxes)[0]
        game.xvfb.check_box_says(box, LAST_LEVEL)
        game.xvfb.answer_box(box)
        check(game.wait_exit() == 0, "the program did not end with 0 after the run was won")


def case_lost_launcher_ends_the_game(binary, xvfb):
    """With the launcher gone, a finished level is congratulated and the game then closes with
    one line and status 1, having nothing to go on to."""
    xvfb.box_title = GAME_BOX_TITLE
    with Collection(binary, xvfb) as game:
        check(game.request() == "start", "the program did not ask where to begin")
        game.play(1)
        window = game.window_showing(1)
        game.launcher_end.close()
        play_keys(game.xvfb, window, SOLUTION)
        box = wait_for("the congratulation", game.xvfb.boxes)[0]
        game.xvfb.check_box_says(box, CONGRATULATION % 1)
        game.xvfb.answer_box(box)
        code = game.wait_exit()
        error = game.process.stderr.read()
        check(code == 1 and error.count("\n") == 1 and "stopped answering" in error,
              "exit %d, standard error %r" % (code, error))
        check(not game.xvfb.boxes(), "a closing message without a won run")


def case_selector_asks_the_launcher(binary, xvfb):
    """The panel's selector ranges over the run's numbers, and "Load level" asks the launcher
    for the level chosen: a level the run lacks ("none") leaves the level in play as it was; one
    it has is put into the folder, loaded and named in the title."""
    xvfb.box_title = GAME_BOX_TITLE
    with Collection(binary, xvfb, last=3) as game:
        check(game.request() == "start", "the program did not ask where to begin")
        game.play(1)
        window = game.window_showing(1)
        xvfb.xdotool("mousemove", str(SCREEN_WIDTH - 10), str(SCREEN_HEIGHT // 2))
        xvfb.wait_ticks(window)
        for wanted, answer in ((2, "none"), (3, None)):
            xvfb.click(*panel_point(LEVEL_RIGHT_ARROW))
            xvfb.click(*panel_point(LOAD_LEVEL_BUTTON))
            check(game.request() == "select %d" % wanted, "the selector did not ask for level %d" % wanted)
            if answer:
                game.answer(answer)
                xvfb.wait_ticks(window)
                check(xvfb.window_name(window).endswith(" | e2e: poziom 1"), "level 1 is no longer in play")
            else:
                game.play(wanted)
        check(game.window_showing(3) == window, "level 3 is not in play in the same window")
        # The run's last number ends the selector's range.
        xvfb.click(*panel_point(LEVEL_RIGHT_ARROW))
        xvfb.click(*panel_point(LOAD_LEVEL_BUTTON))
        check(game.request() == "select 3", "the selector went past the run's last level")
        game.play(3)
        game.window_showing(3)
        xvfb.xdotool("mousemove", str(SCREEN_WIDTH // 2), str(SCREEN_HEIGHT // 2))
        box = finish_level(game, window, 3)
        game.answer("won")
        xvfb.answer_box(box)
        xvfb.answer_box(wait_for("the closing box", xvfb.boxes)[0])
        check(game.wait_exit() == 0, "the program did not end with 0 after the run was won")


COLLECTION = ("crandel3d-collection",)  # the CMake target the cases run

CASES = [
    Case("e2e_collection_goes_on_until_won", case_goes_on_until_won, COLLECTION),
    Case("e2e_collection_lost_launcher_ends_the_game", case_lost_launcher_ends_the_game, COLLECTION),
    Case("e2e_collection_selector_asks_the_launcher", case_selector_asks_the_launcher, COLLECTION),
]


if __name__ == "__main__":
    sys.exit(main(CASES, run=on_xvfb))
