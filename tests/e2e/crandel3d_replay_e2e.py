#!/usr/bin/env python3
# End-to-end tests of the replay program: a shipped level's stored solution played in the game's
# window to the congratulation at the game's pace, the player's arrow keys ignored, Space pausing,
# and key files that do not finish their level refused before any window. Built on the driver of
# crandel3d_e2e.py.
# Usage: crandel3d_replay_e2e.py <path of crandel3d-replay> <levels folder> <case>
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from crandel3d_e2e import (CONGRATULATION, CORRIDOR, LAST_LEVEL, TIMEOUT, Failure, TitleWatch,  # noqa: E402
                           check, make_plain_folder, run_case, wait_for)

TICKS_PER_STEP, TICKS_PER_TURN = 5, 9  # a move settles in 5 ticks, a quarter turn in 9
TICK_SLACK = 3       # ticks the count of title writes may miss at its start and end
PAUSE_TICKS = 25     # a second of ticks
PLAY_TIMEOUT = 120.0  # s for a shipped solution to play through on a busy machine
NOTE = re.compile(r" \| (Odtwarzanie|Pauza): klawisz (\d+) z (\d+), pole (\d+),(\d+)")
# Box in a corner, out of every push's reach.
STUCK_BOX = ["11111" + " " * 15, "1#*@1" + " " * 15, "11111" + " " * 15] + [" " * 20] * 17


class Replay:
    """The program copied into a folder of its own and run there, as the launcher runs it, on the
    given level file and key file (None: the solver finds the keys)."""

    def __init__(self, binary, xvfb, level_file, key_file, environment=None):
        self.xvfb = xvfb
        self.folder = make_plain_folder("crandel3d-replay-e2e-")
        self.executable = os.path.join(self.folder, os.path.basename(binary))
        shutil.copy2(binary, self.executable)
        arguments = [self.executable, "--max-seconds", "10", level_file] + ([key_file] if key_file else [])
        self.process = subprocess.Popen(arguments, cwd=self.folder, env=environment or xvfb.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)

    def main_window(self):
        return wait_for("the main window", lambda: self.xvfb.windows_named(NOTE.search))[0]

    def note(self, title):
        """(paused, keys done, keys, cell) from the title."""
        match = NOTE.search(title)
        check(match, "no replay note in the title %r" % title)
        return match.group(1) == "Pauza", int(match.group(2)), int(match.group(3)), match.group(4, 5)

    def finish(self):
        """Answers the congratulation and the closing box; the program then ends with 0."""
        first = wait_for("the congratulation box", self.xvfb.boxes, PLAY_TIMEOUT)[0]
        self.xvfb.answer_box(first)
        self.xvfb.answer_box(wait_for("the closing box", self.xvfb.boxes)[0])
        try:
            code = self.process.wait(TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end")
        check(code == 0, "exit code after the finished level is %d, not 0" % code)
        return first

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


def stored_keys(levels_folder, number):
    with open(os.path.join(levels_folder, "solutions", "plansza%d.keys" % number)) as keys:
        return [letter for line in keys for letter in line.split("#", 1)[0] if letter in "LRUD"]


def ticks_from(keys, done):
    """Ticks from the title that shows `done` keys acted to the tick in which the last key acts:
    each key but the last takes its settling time."""
    return sum(TICKS_PER_TURN if key in "LR" else TICKS_PER_STEP for key in keys[done:-1]) + 1


def play_level_1(binary, xvfb, levels_folder, held_key):
    """Level 1's stored solution to the congratulation, counting ticks by title writes, with one
    of the player's arrow keys held all the while or none."""
    keys = stored_keys(levels_folder, 1)
    replay = Replay(binary, xvfb, os.path.join(levels_folder, "plansza1.txt"),
                    os.path.join(levels_folder, "solutions", "plansza1.keys"))
    try:
        window = replay.main_window()
        with TitleWatch(xvfb.display, window) as watch:
            if held_key:
                watch.key(held_key, True)
            _, done, count, _ = replay.note(watch.title())
            watch.title_writes()
            check(count == len(keys), "the title counts %d keys, the file holds %d" % (count, len(keys)))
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
    finally:
        replay.stop()


def case_stored_solution(binary, xvfb, levels_folder):
    """No key pressed: the stored solution of level 1 plays to the game's congratulation in the
    ticks its keys take, and the program ends with 0 once the boxes are answered."""
    play_level_1(binary, xvfb, levels_folder, None)


def case_player_keys_ignored(binary, xvfb, levels_folder):
    """The player's Left held through the whole replay: the solution plays as without it."""
    play_level_1(binary, xvfb, levels_folder, "Left")


def case_space_pauses(binary, xvfb, levels_folder):
    """Space stops the replay for as long as it lasts, the title saying so, and Space goes on."""
    replay = Replay(binary, xvfb, os.path.join(levels_folder, "plansza2.txt"),
                    os.path.join(levels_folder, "solutions", "plansza2.keys"))
    try:
        window = replay.main_window()
        with TitleWatch(xvfb.display, window) as watch:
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
    finally:
        replay.stop()


def case_solves_without_key_file(binary, xvfb, levels_folder):
    """Without a key file the solver finds the corridor's one push, says what kind of solution it
    found, and the replay plays it to the end."""
    folder = make_plain_folder("crandel3d-replay-level-")
    try:
        level = write_level(folder, CORRIDOR)
        replay = Replay(binary, xvfb, level, None)
        try:
            replay.finish()
            found = replay.process.stderr.read().splitlines()
            check(len(found) == 1 and "solved: 1 pushes (push-optimal)" in found[0], "stderr: %r" % found)
        finally:
            replay.stop()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def write_level(folder, lines, name="plansza1.txt"):
    path = os.path.join(folder, name)
    with open(path, "w", newline="") as level:
        level.write("\r\n".join(lines) + "\r\n")
    return path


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


def case_bad_input_refused(binary, xvfb, levels_folder):
    """Key files that do not finish the level, and a level without a solution, are refused with one
    line naming the first key at fault and status 1, before any window: run without a display, a
    program that opened one would fail on that instead."""
    folder = make_plain_folder("crandel3d-replay-keys-")
    no_display = {key: value for key, value in os.environ.items() if key != "DISPLAY"}
    try:
        level = write_level(folder, CORRIDOR)
        cases = [(level, text, expected) for text, expected in BAD_KEY_FILES]
        cases.append((write_level(folder, STUCK_BOX, "stuck.txt"), None, "stuck.txt: has no solution"))
        for level_file, text, expected in cases:
            key_file = None
            if text is not None:
                key_file = os.path.join(folder, "bad.keys")
                with open(key_file, "w") as keys:
                    keys.write(text)
            replay = Replay(binary, xvfb, level_file, key_file, environment=no_display)
            try:
                _, error = replay.process.communicate(timeout=3 * TIMEOUT)
                lines = error.splitlines()
                check(replay.process.returncode == 1 and len(lines) == 1 and expected in lines[0],
                      "keys %r: exit code %d, stderr %r, expected one line with %r"
                      % (text, replay.process.returncode, error, expected))
            finally:
                replay.stop()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


CASES = {
    "stored_solution": case_stored_solution,
    "player_keys_ignored": case_player_keys_ignored,
    "space_pauses": case_space_pauses,
    "solves_without_key_file": case_solves_without_key_file,
    "bad_input_refused": case_bad_input_refused,
}


def main():
    if len(sys.argv) != 4 or sys.argv[3] not in CASES:
        print("usage: %s <crandel3d-replay> <levels folder> <%s>" % (sys.argv[0], "|".join(CASES)),
              file=sys.stderr)
        return 2
    case, levels_folder = CASES[sys.argv[3]], os.path.abspath(sys.argv[2])
    return run_case(os.path.abspath(sys.argv[1]), lambda binary, xvfb: case(binary, xvfb, levels_folder))


if __name__ == "__main__":
    sys.exit(main())
