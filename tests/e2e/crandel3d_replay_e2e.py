#!/usr/bin/env python3
# End-to-end tests of the replay program: a shipped level's stored solution played in the game's
# window to the congratulation at the game's pace once the camera's opening flight is over, the
# player's arrow keys ignored, Space pausing, and key files that do not finish their level refused
# before any window.
# Usage: crandel3d_replay_e2e.py --list-cases | <path of crandel3d-replay> <levels folder> <case>
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness.cases import Case, main  # noqa: E402
from harness.checks import TIMEOUT, check, wait_for  # noqa: E402
from harness.display import on_xvfb  # noqa: E402
from harness.game import CONGRATULATION, CORRIDOR, copy_program, make_plain_folder, write_level  # noqa: E402
from harness.keys import read_keys  # noqa: E402
from harness.programs import Program  # noqa: E402
from harness.titles import TitleWatch  # noqa: E402

TICKS_PER_STEP, TICKS_PER_TURN = 5, 9  # a move settles in 5 ticks, a quarter turn in 9
TICK_SLACK = 3       # ticks the count of title writes may miss at its start and end
PAUSE_TICKS = 25     # a second of ticks
PLAY_TIMEOUT = 120.0  # s for a shipped solution to play through on a busy machine
FLIGHT_TIMEOUT = 60.0  # s for the camera's opening flight, some 400 ticks of 40 ms, on a busy machine
NOTE = re.compile(r" \| (Odtwarzanie|Pauza|Oczekiwanie): klawisz (\d+) z (\d+), pole (\d+),(\d+)")
# Box in a corner, out of every push's reach.
STUCK_BOX = ["11111" + " " * 15, "1#*@1" + " " * 15, "11111" + " " * 15] + [" " * 20] * 17


class Replay(Program):
    """The program copied into a folder of its own and run there, as the launcher runs it, on the
    given level file and key file (None: the solver finds the keys)."""

    def __init__(self, binary, xvfb, level_file, key_file, environment=None):
        self.xvfb = xvfb
        folder, executable = copy_program(binary, "crandel3d-replay-e2e-")
        arguments = [executable, "--max-seconds", "10", level_file] + ([key_file] if key_file else [])
        super().__init__(arguments, folder, cwd=folder, env=environment or xvfb.env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)

    def main_window(self):
        return wait_for("the main window", lambda: self.xvfb.windows_named(NOTE.search))[0]

    def note(self, title):
        """(paused, keys done, keys, cell) from the title."""
        match = NOTE.search(title)
        check(match, "no replay note in the title %r" % title)
        return match.group(1) == "Pauza", int(match.group(2)), int(match.group(3)), match.group(4, 5)

    def waiting(self, title):
        """Whether the title says the first key waits for the camera."""
        return NOTE.search(title).group(1) == "Oczekiwanie" if NOTE.search(title) else False

    def wait_for_camera(self, watch):
        """Checks that the replay opens waiting for the camera, with no key played, then waits for
        the first title that no longer waits: its writes since are left for the caller to count.
        Returns (the first and the last waiting title, the first title after them, the title writes
        while waiting)."""
        waiting = [watch.title()]
        check(self.waiting(waiting[0]), "the replay does not open waiting for the camera: %r" % waiting[0])
        writes = [watch.title_writes()]

        def first_key():
            writes[0] += watch.title_writes()
            title = watch.title()
            if self.waiting(title):
                waiting.append(title)
                return None
            return title

        playing = wait_for("the end of the camera's flight", first_key, FLIGHT_TIMEOUT)
        return waiting[0], waiting[-1], playing, writes[0]

    def finish(self):
        """Answers the congratulation and the closing box; the program then ends with 0."""
        first = wait_for("the congratulation box", self.xvfb.boxes, PLAY_TIMEOUT)[0]
        self.xvfb.answer_box(first)
        self.xvfb.answer_box(wait_for("the closing box", self.xvfb.boxes)[0])
        code = self.wait_exit()
        check(code == 0, "exit code after the finished level is %d, not 0" % code)
        return first


def ticks_from(keys, done):
    """Ticks from the title that shows `done` keys acted to the tick in which the last key acts:
    each key but the last takes its settling time."""
    return sum(TICKS_PER_TURN if key in "LR" else TICKS_PER_STEP for key in keys[done:-1]) + 1


def play_level_1(binary, xvfb, levels_folder, held_key):
    """Level 1's stored solution to the congratulation, counting ticks by title writes, with one
    of the player's arrow keys held all the while or none."""
    keys = read_keys(os.path.join(levels_folder, "solutions", "plansza1.keys"))
    with Replay(binary, xvfb, os.path.join(levels_folder, "plansza1.txt"),
                os.path.join(levels_folder, "solutions", "plansza1.keys")) as replay:
        window = replay.main_window()
        with TitleWatch(xvfb.display, window) as watch:
            if held_key:
                watch.key(held_key, True)
            first, last, playing, flight = replay.wait_for_camera(watch)
            _, _, count, start = replay.note(first)
            _, done, _, _ = replay.note(playing)
            check(count == len(keys), "the title counts %d keys, the file holds %d" % (count, len(keys)))
            check(flight > 100, "the replay waited only %d ticks for the camera" % flight)
            check(replay.note(last)[1:] == (0, count, start),
                  "a key acted while the camera flew: %r after %r" % (last, first))
            check(done <= 1, "the first title after the camera's flight shows %d keys played" % done)
            ticks = [0]

            def box_or_tick():
                ticks[0] += watch.title_writes()
                return xvfb.boxes()

            box = wait_for("the congratulation box", box_or_tick, PLAY_TIMEOUT)[0]
            if held_key:
                watch.key(held_key, False)
            expected = ticks_from(keys, done)
            check(abs(ticks[0] - expected) <= TICK_SLACK,
                  "%d ticks from key %d to the end, %d expected" % (ticks[0], done, expected))
            xvfb.check_box_says(box, CONGRATULATION % 1)
        replay.finish()


def case_stored_solution(binary, levels_folder, xvfb):
    """No key pressed: the stored solution of level 1 plays to the game's congratulation in the
    ticks its keys take, and the program ends with 0 once the boxes are answered."""
    play_level_1(binary, xvfb, levels_folder, None)


def case_player_keys_ignored(binary, levels_folder, xvfb):
    """The player's Left held through the whole replay: the solution plays as without it."""
    play_level_1(binary, xvfb, levels_folder, "Left")


def case_space_pauses(binary, levels_folder, xvfb):
    """Space stops the replay for as long as it lasts, the title saying so, and Space goes on."""
    with Replay(binary, xvfb, os.path.join(levels_folder, "plansza2.txt"),
                os.path.join(levels_folder, "solutions", "plansza2.keys")) as replay:
        window = replay.main_window()
        with TitleWatch(xvfb.display, window) as watch:
            replay.wait_for_camera(watch)
            watch.wait_title(lambda title: replay.note(title)[1] >= 2, "two keys played")
            # Space comes as a key event, which goes to the window that has the focus; a window
            # manager would give it to the window clicked.
            xvfb.xdotool("windowfocus", window)
            watch.key("space", True)
            watch.key("space", False)
            watch.wait_title(lambda title: replay.note(title)[0], "the pause in the title")
            watch.wait_writes(TICKS_PER_TURN)  # a key that acted just before the pause settles
            paused = watch.title()
            watch.title_writes()
            watch.wait_writes(PAUSE_TICKS)
            check(watch.title() == paused, "the replay moved on while paused: %r, then %r" % (paused, watch.title()))
            done = replay.note(paused)[1]
            watch.key("space", True)
            watch.key("space", False)
            watch.wait_title(lambda title: not replay.note(title)[0] and replay.note(title)[1] > done,
                             "the replay going on")


def case_solves_without_key_file(binary, levels_folder, xvfb):
    """Without a key file the solver finds the corridor's one push, says what kind of solution it
    found, and the replay plays it to the end."""
    folder = make_plain_folder("crandel3d-replay-level-")
    try:
        level = write_level(os.path.join(folder, "plansza1.txt"), CORRIDOR)
        with Replay(binary, xvfb, level, None) as replay:
            replay.finish()
            found = replay.process.stderr.read().splitlines()
            check(len(found) == 1 and "solved: 1 pushes (push-optimal)" in found[0], "stderr: %r" % found)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


# Key files for the corridor (vehicle, box, target in a row; Left turns toward the box, Up pushes
# it home) and the one line each is refused with.
BAD_KEY_FILES = [
    ("U", "key 1 (U) is blocked"),                                  # into the wall ahead
    ("RRU", "key 3 (U) is blocked"),                                # into the wall behind
    ("LUU", "key 3 (U) comes after the level is finished"),
    ("LUD", "key 3 (D) comes after the level is finished"),
    ("L", "key 1 (L), the last, leaves boxes off their targets"),
    ("", "there are no keys and boxes are off their targets"),
    ("L\nUX", ":2:2: unexpected character 'X'"),
]


def case_bad_input_refused(binary, levels_folder, xvfb):
    """Key files that do not finish the level, and a level without a solution, are refused with one
    line naming the first key at fault and status 1, before any window: run without a display, a
    program that opened one would fail on that instead."""
    folder = make_plain_folder("crandel3d-replay-keys-")
    no_display = {key: value for key, value in os.environ.items() if key != "DISPLAY"}
    try:
        level = write_level(os.path.join(folder, "plansza1.txt"), CORRIDOR)
        cases = [(level, text, expected) for text, expected in BAD_KEY_FILES]
        cases.append((write_level(os.path.join(folder, "stuck.txt"), STUCK_BOX), None, "stuck.txt: has no solution"))
        for level_file, text, expected in cases:
            key_file = None
            if text is not None:
                key_file = os.path.join(folder, "bad.keys")
                with open(key_file, "w") as keys:
                    keys.write(text)
            with Replay(binary, xvfb, level_file, key_file, environment=no_display) as replay:
                _, error = replay.process.communicate(timeout=3 * TIMEOUT)
                lines = error.splitlines()
                check(replay.process.returncode == 1 and len(lines) == 1 and expected in lines[0],
                      "keys %r: exit code %d, stderr %r, expected one line with %r"
                      % (text, replay.process.returncode, error, expected))
        stuck = os.path.join(folder, "stuck.txt")
        # (arguments, status, the one line's words): the name the launcher gives, wrong command lines
        refusals = [
            (["--level-name", "Original.sok level 25", stuck], 1, "Original.sok level 25: has no solution"),
            (["--bogus", stuck], 2, "unknown option --bogus"),
            ([], 2, "no level file given"),
            ([stuck, "a.keys", "extra"], 2, "not 'extra' too"),
            (["--max-seconds", "0", stuck], 2, "not '0'"),
            ([stuck, "--level-name"], 2, "--level-name needs a value"),
        ]
        for arguments, status, words in refusals:
            result = subprocess.run([binary, *arguments], env=no_display, capture_output=True, text=True,
                                    timeout=3 * TIMEOUT)
            lines = result.stderr.splitlines()
            check(result.returncode == status and len(lines) == 1 and words in lines[0],
                  "%s: exit code %d, stderr %r, expected %d and one line with %r"
                  % (arguments, result.returncode, result.stderr, status, words))
    finally:
        shutil.rmtree(folder, ignore_errors=True)


REPLAY = ("crandel3d-replay",)  # the CMake target the cases run

CASES = [
    Case("e2e_replay_stored_solution", case_stored_solution, REPLAY),
    Case("e2e_replay_player_keys_ignored", case_player_keys_ignored, REPLAY, repeat=True),
    Case("e2e_replay_space_pauses", case_space_pauses, REPLAY, repeat=True),
    Case("e2e_replay_solves_without_key_file", case_solves_without_key_file, REPLAY, repeat=True),
    Case("e2e_replay_bad_input_refused", case_bad_input_refused, REPLAY),
]


if __name__ == "__main__":
    sys.exit(main(CASES, arguments=("levels folder",), run=on_xvfb))
