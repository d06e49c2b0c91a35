#!/usr/bin/env python3
# End-to-end play of the real game: a shipped level finished by its stored key sequence, and
# the drawn scene checked by regions of a screenshot.
# Usage: crandel3d_play_e2e.py --list-cases | <path of crandel3d> <levels folder> <case>
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness.cases import Case, main  # noqa: E402
from harness.checks import Failure, check, wait_for  # noqa: E402
from harness.display import SCREEN_HEIGHT, SCREEN_WIDTH, on_xvfb  # noqa: E402
from harness.game import LEVEL_RIGHT_ARROW, LIGHT_CHECK_BOX, LOAD_LEVEL_BUTTON, Game, panel_point  # noqa: E402
from harness.keys import play_keys, press_until_it_acts, read_keys  # noqa: E402
from harness.titles import status  # noqa: E402

CAMERA_SETTLE = 60.0  # s at most: the camera closes in from its start point over some 350 ticks


def level_lines(levels_folder, number):
    with open(os.path.join(levels_folder, "plansza%d.txt" % number), newline="") as level:
        return level.read().splitlines()


def solution_case(number):
    def case(binary, levels_folder, xvfb):
        """The level's stored solution played key by key: the last push finishes it."""
        with Game(binary, xvfb, level_lines(levels_folder, number)) as game:
            play_keys(xvfb, game.main_window(),
                      read_keys(os.path.join(levels_folder, "solutions", "plansza%d.keys" % number)))
            # The last push finishes the level: the congratulation, then the closing message.
            xvfb.answer_box(wait_for("the congratulation box", xvfb.boxes)[0])
            xvfb.answer_box(wait_for("the closing box", xvfb.boxes)[0])
            check(game.wait_exit() == 0, "exit code after the finished level is not 0")
    return case


def mean_colour(picture, left, top, width, height):
    """The mean (r, g, b) of a region of a screenshot."""
    total = [0, 0, 0]
    for colour, count in picture.colours(left, top, left + width, top + height).items():
        for channel in range(3):
            total[channel] += colour[channel] * count
    return tuple(value / (width * height) for value in total)


def case_scene_screenshot(binary, levels_folder, xvfb):
    """Level 1 while the camera closes in: a lit, textured picture, with the blue vehicle at the
    centre (the camera looks at it), unlike the floor below it."""
    textures = os.path.join(os.path.dirname(binary), "Tekstury")
    with Game(binary, xvfb, level_lines(levels_folder, 1), textures=textures) as game:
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


def case_loads_levels_and_closes_cleanly(binary, levels_folder, xvfb):
    """A session of play: the rotating light on, levels 2 to 5 loaded from the panel with the
    vehicle turning between loads, then the window manager's close command. The program must end
    with 0; built with the sanitizers, that also means it leaked nothing of its own."""
    shipped = {number: level_lines(levels_folder, number) for number in range(2, 6)}
    textures = os.path.join(os.path.dirname(binary), "Tekstury")
    with Game(binary, xvfb, level_lines(levels_folder, 1), more_levels=shipped, textures=textures) as game:
        window = game.main_window()
        game.wait_title(status(1, 0))
        game.show_panel()
        xvfb.click(*panel_point(LIGHT_CHECK_BOX))
        for _ in shipped:
            xvfb.click(*panel_point(LEVEL_RIGHT_ARROW))
            xvfb.click(*panel_point(LOAD_LEVEL_BUTTON))
            game.wait_title(status(1, 0))  # the load puts the vehicle on its start, heading 0
            press_until_it_acts(xvfb, window, "Left")  # a turn acts wherever the vehicle stands
            game.wait_title(status(1, 90))
        check(not xvfb.boxes(), "a box opened during play")
        xvfb.send_close_command(window)
        check(game.wait_exit() == 0, "the program did not end cleanly after the close command")


GAME = ("crandel3d",)  # the CMake target the cases run

CASES = [
    Case("e2e_solution_level_1", solution_case(1), GAME),
    Case("e2e_solution_level_2", solution_case(2), GAME, repeat=True),
    Case("e2e_scene_screenshot", case_scene_screenshot, GAME, repeat=True),
    Case("e2e_loads_levels_and_closes_cleanly", case_loads_levels_and_closes_cleanly, GAME),
]


if __name__ == "__main__":
    sys.exit(main(CASES, arguments=("levels folder",), run=on_xvfb))
