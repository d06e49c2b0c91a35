#!/usr/bin/env python3
# End-to-end play of the real game: a shipped level finished by its stored key sequence, and
# the drawn scene checked by regions of a screenshot. Built on the driver of crandel3d_e2e.py.
# Usage: crandel3d_play_e2e.py <path of crandel3d> <levels folder> <case>
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from crandel3d_e2e import (LEVEL_RIGHT_ARROW, LIGHT_CHECK_BOX, LOAD_LEVEL_BUTTON,  # noqa: E402
                           SCREEN_HEIGHT, SCREEN_WIDTH, Failure, Game, check, panel_point,
                           TitleWatch, run_case, status, wait_for)

KEY_NAMES = {"L": "Left", "R": "Right", "U": "Up", "D": "Down"}
CAMERA_SETTLE = 60.0  # s at most: the camera closes in from its start point over some 350 ticks


def level_lines(levels_folder, number):
    with open(os.path.join(levels_folder, "plansza%d.txt" % number), newline="") as level:
        return level.read().splitlines()


def stored_keys(levels_folder, number):
    """The key letters of a stored solution; '#' starts a comment."""
    with open(os.path.join(levels_folder, "solutions", "plansza%d.keys" % number)) as keys:
        text = "".join(line.split("#", 1)[0] for line in keys)
    return [letter for letter in text if letter in KEY_NAMES]


def press_until_it_acts(game, key):
    """Holds a key until the vehicle has started the action (the key gate closes; ticks behind a
    box that the action opened show it closed too), then lets it go: a held key would act again
    once the vehicle settles."""
    with TitleWatch(game.xvfb.display, game.main_window()) as watch:
        watch.hold_until(key, lambda title: title.startswith("KlawAktyw: 0"), "%s to act" % key)


def play_solution(binary, xvfb, levels_folder, number):
    game = Game(binary, xvfb, level_lines(levels_folder, number))
    try:
        window = game.main_window()
        keys = stored_keys(levels_folder, number)
        for index, letter in enumerate(keys):
            wait_for("the vehicle to settle before key %d" % index,
                     lambda: xvfb.boxes() or xvfb.window_name(window).startswith("KlawAktyw: 1"))
            check(not xvfb.boxes(), "a box opened before the last key (%d of %d)" % (index, len(keys)))
            press_until_it_acts(game, KEY_NAMES[letter])
        # The last push finishes the level: the congratulation, then the closing message.
        xvfb.answer_box(wait_for("the congratulation box", xvfb.boxes)[0])
        xvfb.answer_box(wait_for("the closing box", xvfb.boxes)[0])
        check(game.wait_exit() == 0, "exit code after the finished level is not 0")
    finally:
        game.stop()


def mean_colour(picture, left, top, width, height):
    """The mean (r, g, b) of a region of a screenshot."""
    total = [0, 0, 0]
    for colour, count in picture.colours(left, top, left + width, top + height).items():
        for channel in range(3):
            total[channel] += colour[channel] * count
    return tuple(value / (width * height) for value in total)


def case_scene_screenshot(binary, xvfb, levels_folder):
    """Level 1 while the camera closes in: a lit, textured picture, with the blue vehicle at the
    centre (the camera looks at it), unlike the floor below it."""
    textures = os.path.join(os.path.dirname(binary), "Tekstury")
    game = Game(binary, xvfb, level_lines(levels_folder, 1), textures=textures)
    try:
        game.wait_title(status(1, 0))
        size = 16  # px of each sampled square
        vehicle = (SCREEN_WIDTH // 2 - size // 2, SCREEN_HEIGHT // 2 - size)  # its origin is on the floor
        floor = (SCREEN_WIDTH // 2 - size // 2, SCREEN_HEIGHT - 3 * size)

        def vehicle_stands_out():
            picture = xvfb.screenshot()
            whole = mean_colour(picture, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT)
            centre = mean_colour(picture, *vehicle, size, size)
            below = mean_colour(picture, *floor, size, size)
            found.append((whole, centre, below))
            return (sum(whole) > 3 * 30 and centre[2] > centre[0] + 10 and
                    sum(abs(a - b) for a, b in zip(centre, below)) > 60)

        # The camera flies in from far away over several hundred ticks, slower on a busy machine.
        found = []
        try:
            wait_for("the vehicle to stand out", vehicle_stands_out, timeout=CAMERA_SETTLE)
        except Failure:
            raise Failure("picture (mean of all, vehicle, floor) as last seen: %s" % (found[-1],))
    finally:
        game.stop()


def case_loads_levels_and_closes_cleanly(binary, xvfb, levels_folder):
    """A session of play: the rotating light on, levels 2 to 5 loaded from the panel with the
    vehicle turning between loads, then the window manager's close command. The program must end
    with 0; built with the sanitizers, that also means it leaked nothing of its own."""
    shipped = {number: level_lines(levels_folder, number) for number in range(2, 6)}
    textures = os.path.join(os.path.dirname(binary), "Tekstury")
    game = Game(binary, xvfb, level_lines(levels_folder, 1), more_levels=shipped, textures=textures)
    try:
        window = game.main_window()
        game.wait_title(status(1, 0))
        game.show_panel()
        xvfb.click(*panel_point(LIGHT_CHECK_BOX))
        for _ in shipped:
            xvfb.click(*panel_point(LEVEL_RIGHT_ARROW))
            xvfb.click(*panel_point(LOAD_LEVEL_BUTTON))
            game.wait_title(status(1, 0))  # the load puts the vehicle on its start, heading 0
            press_until_it_acts(game, "Left")  # a turn acts wherever the vehicle stands
            game.wait_title(status(1, 90))
        check(not xvfb.boxes(), "a box opened during play")
        xvfb.send_close_command(window)
        check(game.wait_exit() == 0, "the program did not end cleanly after the close command")
    finally:
        game.stop()


CASES = {
    "solution_level_1": lambda binary, xvfb, levels: play_solution(binary, xvfb, levels, 1),
    "solution_level_2": lambda binary, xvfb, levels: play_solution(binary, xvfb, levels, 2),
    "scene_screenshot": case_scene_screenshot,
    "loads_levels_and_closes_cleanly": case_loads_levels_and_closes_cleanly,
}


def main():
    if len(sys.argv) != 4 or sys.argv[3] not in CASES:
        print("usage: %s <crandel3d> <levels folder> <%s>" % (sys.argv[0], "|".join(CASES)), file=sys.stderr)
        return 2
    levels_folder = os.path.abspath(sys.argv[2])
    case = CASES[sys.argv[3]]
    return run_case(os.path.abspath(sys.argv[1]), lambda binary, xvfb: case(binary, xvfb, levels_folder))


if __name__ == "__main__":
    sys.exit(main())
