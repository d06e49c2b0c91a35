#!/usr/bin/env python3
# End-to-end tests of the game program and its prototype: the real executable, copied into a
# fresh folder with level files made here, run on its own Xvfb server and driven with xdotool;
# screenshots are read with ImageMagick's import and the boxes' texts with tesseract.
# Usage: crandel3d_e2e.py --list-cases | <path of the case's program> <case>
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness.cases import Case, main  # noqa: E402
from harness.checks import TIMEOUT, Failure, check, wait_for  # noqa: E402
from harness.display import SCREEN_HEIGHT, SCREEN_WIDTH, on_xvfb  # noqa: E402
from harness.game import (CONGRATULATION, CORRIDOR, DOWN_CORRIDOR, LAST_LEVEL, LEVEL_LEFT_ARROW,  # noqa: E402
                          LEVEL_RIGHT_ARROW, LIGHT_CHECK_BOX, LOAD_LEVEL_BUTTON, PANEL_COLOUR, PANEL_WIDTH,
                          ROOM, Game, panel_point)
from harness.titles import STATUS_PREFIX, TitleWatch, status  # noqa: E402

SURFACE_FAILURE = "Nie udało się: %d"
GLX_BAD_VISUAL = 4  # the failure's number when the server offers no GL visual at all
QUARTER_TURN_TICKS = 9  # a quarter turn settles in this many ticks

# Where the rest of the control panel's controls lie from its top-left corner (pixels).
SCROLLBAR1_RIGHT_ARROW = (203, 48)
FIELD_OF_VIEW_SLIDER = (64, 216, 137, 17)  # left, top, width, height
FIELD_OF_VIEW_LEFT_ARROW = (72, 224)

GAME, PROTOTYPE = ("crandel3d",), ("crandel3d-prototype",)  # the CMake targets the cases run


# The cases. Each gets a fresh server and returns nothing; a failed check raises Failure.

def case_status_window_and_close(binary, xvfb):
    """First ticks, the window filling the screen without a frame, keys that must do nothing,
    and the window manager's close command ending the program with 0."""
    with Game(binary, xvfb, CORRIDOR) as game:
        window = game.main_window()

        def status_title():
            name = xvfb.window_name(window)
            return name if name.startswith(STATUS_PREFIX) else None

        first = wait_for("a status title", status_title)
        check(first in (status(0, 0), status(1, 0)), "first status title: " + first)
        game.wait_title(status(1, 0))

        check(xvfb.window_geometry(window) == (0, 0, SCREEN_WIDTH, SCREEN_HEIGHT),
              "the window does not fill the screen: %s" % (xvfb.window_geometry(window),))
        hints = xvfb.number_property(window, "_MOTIF_WM_HINTS")
        check(hints[0] & 2 and hints[2] == 0, "the window asks for a frame: %s" % hints)

        for key in ("Escape", "Return", "space", "q", "alt+F4"):
            xvfb.xdotool("key", key)
        check(game.runs_on(window), "a key ended the program")
        game.wait_title(status(1, 0))

        xvfb.send_close_command(window)
        check(game.wait_exit() == 0, "exit code after the close command is not 0")


def case_turns(binary, xvfb):
    """A right turn gives -90; holding Left turns on by quarter turns, one at a time."""
    with Game(binary, xvfb, CORRIDOR) as game:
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


def case_corridor_push_ends_game(binary, xvfb):
    """Left, then Up pushes the box onto the target: two boxes one after the other, then the
    program ends with 0. Ticks go on behind the first box. The level file is found beside the
    program, not in the working folder."""
    with Game(binary, xvfb, CORRIDOR, elsewhere=True) as game:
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


def error_box_before_window_then_play(game, xvfb, text):
    """The error box comes before the main window and says the text; once it is answered, the
    game runs."""
    with game:
        box = wait_for("the error box", lambda: xvfb.boxes())[0]
        check(not xvfb.main_windows(), "the main window opened before the error box was answered")
        xvfb.check_box_says(box, text)
        xvfb.answer_box(box)
        game.wait_title(status(1, 0))
        check(game.running(), "the program ended")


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
    with Game(binary, xvfb, CORRIDOR) as game:
        box = wait_for("the error box", lambda: xvfb.boxes())[0]
        xvfb.check_box_says(box, "std::bad_alloc")
        xvfb.answer_box(box)
        game.wait_title(status(1, 0))
        game.hold_until("Left", status(0, 90))
        game.wait_title(status(1, 90))
        check(game.running(), "the program ended")


def case_no_level_file_still_ticks(binary, xvfb):
    """Without a level file the window opens and ticks, with no box."""
    with Game(binary, xvfb, None) as game:
        game.wait_title(status(1, 0))
        check(not xvfb.boxes(), "a box came up without a level file")


def case_no_gl_ends_after_message(binary, xvfb_without_glx):
    """A display without GL: a message box, then the program ends with 0."""
    with Game(binary, xvfb_without_glx, CORRIDOR) as game:
        box = wait_for("the failure box", lambda: xvfb_without_glx.boxes())[0]
        xvfb_without_glx.check_box_says(box, SURFACE_FAILURE % GLX_BAD_VISUAL)
        xvfb_without_glx.answer_box(box)
        check(game.wait_exit() == 0, "exit code without GL is not 0")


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
    with Game(binary, xvfb, CORRIDOR) as game:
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


def case_selector_loads_level(binary, xvfb):
    """The selector stops at 1 and 10, arrow keys move neither it nor a slider, and "Load level"
    loads the selected level 3 and puts it in play: Up finishes it at once, which on levels 1, 2
    or 4 would run into a wall; the game then ends as after any finished level."""
    with Game(binary, xvfb, CORRIDOR, more_levels={2: CORRIDOR, 3: DOWN_CORRIDOR, 4: CORRIDOR}) as game:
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


def case_selector_alone_changes_nothing(binary, xvfb):
    """Choosing level 3 on the selector without pressing "Load level" leaves level 1 in play:
    the corridor's box is pushed at heading 90 (on level 3 a wall stands there) and the
    congratulation names level 1."""
    with Game(binary, xvfb, CORRIDOR, more_levels={3: DOWN_CORRIDOR}) as game:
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
    with Game(binary, xvfb, ROOM) as game:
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
    with Game(binary, xvfb, ROOM) as game:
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


# The prototype draws unlit, untextured faces in these colours only.
FLAT_COLOURS = {(0, 0, 0), (255, 0, 0), (153, 0, 0), (0, 255, 0), (0, 153, 0), (0, 0, 255), (0, 0, 153)}


def case_prototype_flat_colours(binary, xvfb):
    """The prototype fills the screen with exact flat colours, and its panel never comes up."""
    with Game(binary, xvfb, CORRIDOR) as game:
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


def case_prototype_last_box_no_message(binary, xvfb):
    """Pushing the last box onto its target shows no message; the prototype plays on."""
    with Game(binary, xvfb, CORRIDOR) as game:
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


CASES = [
    Case("e2e_status_window_and_close", case_status_window_and_close, GAME),
    Case("e2e_turns", case_turns, GAME),
    Case("e2e_corridor_push_ends_game", case_corridor_push_ends_game, GAME),
    Case("e2e_short_level_error_before_window", case_short_level_error_before_window, GAME),
    Case("e2e_unreadable_level_error_before_window", case_unreadable_level_error_before_window, GAME),
    Case("e2e_no_level_file_still_ticks", case_no_level_file_still_ticks, GAME),
    Case("e2e_no_gl_ends_after_message", case_no_gl_ends_after_message, GAME,
         server_arguments=("-extension", "GLX")),
    Case("e2e_panel_follows_pointer", case_panel_follows_pointer, GAME),
    Case("e2e_selector_loads_level", case_selector_loads_level, GAME),
    Case("e2e_selector_alone_changes_nothing", case_selector_alone_changes_nothing, GAME),
    Case("e2e_field_of_view_left_end", case_field_of_view_left_end, GAME, repeat=True),
    Case("e2e_light_switch", case_light_switch, GAME, repeat=True),
    Case("e2e_prototype_flat_colours", case_prototype_flat_colours, PROTOTYPE),
    Case("e2e_prototype_last_box_no_message", case_prototype_last_box_no_message, PROTOTYPE),
    Case("e2e_prototype_short_level_error_before_window", case_short_level_error_before_window, PROTOTYPE),
    # The game's own objects linked with a texture loader that runs out of memory.
    Case("e2e_startup_fault_startup_error_then_runs", case_startup_error_then_runs, ("crandel3d-startup-fault",)),
]


if __name__ == "__main__":
    sys.exit(main(CASES, run=on_xvfb))
