#!/usr/bin/env python3
# End-to-end tests of the program on a desktop: under a window manager with a taskbar (IceWM,
# started on the test's own Xvfb), beside another program's window, on two monitors (Xephyr's
# Xinerama heads), on screens of another density (Xft.dpi set with xrdb), and with drags; and of
# two helpers of the desktop: the server let go after a failed show, the benchmark's window mode.
# Usage: crandel3d_desktop_e2e.py --list-cases | <path of the case's program> <case>
# with CRANDEL3D_ICON_SIZES="16 32 ..." in the environment: the sizes of the icons that the build draws.
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness.cases import Case, main  # noqa: E402
from harness.checks import TIMEOUT, Failure, check, wait_for  # noqa: E402
from harness.desktop import IceWM, OtherProgram, focus_window  # noqa: E402
from harness.display import SCREEN_HEIGHT, SCREEN_WIDTH, Xvfb, on_xvfb  # noqa: E402
from harness.game import (CORRIDOR, DOWN_CORRIDOR, LEVEL_RIGHT_ARROW, LOAD_LEVEL_BUTTON, PANEL_COLOUR,  # noqa: E402
                          PANEL_WIDTH, Game, icon_sizes, panel_point)
from harness.titles import TitleWatch, status  # noqa: E402

# Where the level selector's row lies on the control panel at 96 dpi (px from the panel's corner,
# right and bottom excluded): "Load level" from (24, 8), 75 x 21; the arrows end at 124 + 37.
SELECTOR_ROW = (24, 8, 161, 29)
SELECTOR_BAND = 36  # px at 96 dpi: the rows of the panel above the first slider
# Two monitors side by side, as Xinerama heads of one screen: x, y, width, height (px).
HEADS = [(0, 0, 800, 600), (800, 0, 640, 480)]
HOLD_TICKS = 25  # ticks of 40 ms: a key held for a second, long enough for a step and a turn


def atom_names(xvfb, window, name):
    value = xvfb.text_property(window, name)
    return [atom.strip() for atom in value.split(",")] if value else []


def client_list(xvfb, name="_NET_CLIENT_LIST"):
    """Windows that the window manager lists on the root window, as numbers."""
    output = xvfb.run("xprop", "-root", name).stdout
    return [int(number, 16) for number in re.findall(r"0x[0-9a-f]+", output.split("=", 1)[-1])]


def icon_property(xvfb, window):
    """The icons of _NET_WM_ICON: {size: [ARGB numbers, rows top first]}."""
    output = xvfb.run("xprop", "-notype", "-len", "100000000", "-id", window, "32c", "_NET_WM_ICON").stdout
    value = output.split("=", 1)[1].strip() if "=" in output else ""
    numbers = [int(n) for n in value.split(",")] if value else []
    icons = {}
    while len(numbers) >= 2:
        width, height = numbers[0], numbers[1]
        check(width == height and len(numbers) >= 2 + width * height, "a cut-off icon in _NET_WM_ICON")
        icons[width] = numbers[2:2 + width * height]
        numbers = numbers[2 + width * height:]
    return icons


def png_as_argb(path):
    """The PNG file's pixels as ARGB numbers, decoded by ImageMagick."""
    rgba = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], capture_output=True,
                          timeout=TIMEOUT, check=True).stdout
    return [rgba[i + 3] << 24 | rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2] for i in range(0, len(rgba), 4)]


def absolute_geometry(xvfb, window):
    """x, y, width, height of the window on the screen, whatever frame a window manager gave it."""
    output = xvfb.run("xwininfo", "-id", window).stdout
    fields = dict(re.findall(r"^\s*(Absolute upper-left X|Absolute upper-left Y|Width|Height):\s+(-?\d+)",
                             output, re.MULTILINE))
    return tuple(int(fields[key]) for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


def check_build_icons(xvfb, window, binary, what):
    """The window's _NET_WM_ICON holds the build's icons, every size, pixel for pixel."""
    program = os.path.basename(binary)
    icons = icon_property(xvfb, window)
    sizes = icon_sizes()
    check(sorted(icons) == sizes, "icon sizes in _NET_WM_ICON of %s: %s" % (what, sorted(icons)))
    folder = os.path.join(os.path.dirname(binary), "icons")
    for size in sizes:
        png = png_as_argb(os.path.join(folder, "%s-%d.png" % (program, size)))
        check(icons[size] == png, "the %d px icon of %s is not the build's picture" % (size, what))


def case_under_window_manager(binary, xvfb):
    """Under IceWM the window covers the whole screen, taskbar strip included, in the full-screen
    state, and so does the drawing, which the game's panel narrows at 80 % of the screen's width;
    it has a taskbar entry, its class and the build's icons; no key closes it, the window
    manager's close command ends it with 0."""
    with IceWM(xvfb), Game(binary, xvfb, CORRIDOR) as game:
        game.wait_title(status(1, 0))
        window = game.main_window()
        wait_for("the window to cover the screen",
                 lambda: absolute_geometry(xvfb, window) == (0, 0, SCREEN_WIDTH, SCREEN_HEIGHT))
        game.wait_drawing_width(SCREEN_WIDTH)
        if os.path.basename(binary) == "crandel3d":  # the prototype never shows its panel
            xvfb.xdotool("mousemove", str(SCREEN_WIDTH * 80 // 100 + 1), str(SCREEN_HEIGHT // 2))
            game.wait_drawing_width(SCREEN_WIDTH - PANEL_WIDTH)
        states = atom_names(xvfb, window, "_NET_WM_STATE")
        check("_NET_WM_STATE_FULLSCREEN" in states and "_NET_WM_STATE_SKIP_TASKBAR" not in states,
              "_NET_WM_STATE: %s" % states)
        check(int(window) in client_list(xvfb), "the window is not in _NET_CLIENT_LIST")
        program = os.path.basename(binary)
        check(xvfb.text_property(window, "WM_CLASS") == '"%s", "%s"' % (program, program),
              "WM_CLASS: %s" % xvfb.text_property(window, "WM_CLASS"))
        check_build_icons(xvfb, window, binary, "the main window")

        # Alt+F4 is left out: under IceWM it is the window manager's own close command.
        for key in ("Escape", "Return", "space", "q", "ctrl+w", "ctrl+q"):
            xvfb.xdotool("key", key)
        check(game.runs_on(window), "a key ended the program")
        xvfb.run("wmctrl", "-i", "-c", window)
        check(game.wait_exit() == 0, "exit code after the window manager's close command is not 0")


def case_keys_follow_focus(binary, xvfb):
    """Keys held while another program's window has the focus do not reach the game: Left does
    not turn the vehicle, Up does not push the box onto its target. With the focus back on the
    game the same keys act; they still do after the panel's level selector has been used, and
    while the game's error box has the focus."""
    with (IceWM(xvfb), Game(binary, xvfb, DOWN_CORRIDOR, more_levels={2: DOWN_CORRIDOR[:19]}) as game,
          OtherProgram(xvfb, (100, 100)) as other):
        game.wait_title(status(1, 0))
        window = game.main_window()
        # The pointer stays over the game, away from the other window: only the focus counts.
        xvfb.xdotool("mousemove", str(SCREEN_WIDTH // 2), str(SCREEN_HEIGHT // 2))
        focus_window(xvfb, other.window)
        for key in ("Left", "Up"):
            with TitleWatch(xvfb.display, window) as watch, watch.held(key):
                titles = watch.titles_over(HOLD_TICKS)
            check(titles == {status(1, 0)}, "%s held in another program: titles %s" % (key, sorted(titles)))
        check(not xvfb.boxes(), "a box came up while the keys went to another program")

        focus_window(xvfb, window)
        game.hold_until("Left", status(0, 90))
        game.wait_title(status(1, 90))

        if os.path.basename(binary) == "crandel3d":  # the prototype never shows its panel
            # Level 2's file is a line short: loading it brings up the error box, which takes the
            # focus, and the ticks that run behind the box act on the keys.
            game.show_panel()
            xvfb.click(*panel_point(LEVEL_RIGHT_ARROW))
            xvfb.click(*panel_point(LOAD_LEVEL_BUTTON))
            box = wait_for("the error box", xvfb.boxes)[0]
            focus_window(xvfb, box)
            game.wait_title(status(1, 0))  # a level starts at heading 0
            game.hold_until("Left", status(0, 90))
            game.wait_title(status(1, 90))
            xvfb.answer_box(box)
        game.hold_until("Right", status(0, 0))
        game.wait_title(status(1, 0))
        game.hold_until("Up", status(0, 0))  # the push: the game's box may come up over it


def case_box_over_full_screen(binary, xvfb):
    """Under IceWM the congratulation box comes up above the full-screen window."""
    with IceWM(xvfb), Game(binary, xvfb, CORRIDOR) as game:
        game.wait_title(status(1, 0))
        window = game.main_window()
        wait_for("the full-screen state", lambda: "_NET_WM_STATE_FULLSCREEN" in atom_names(
            xvfb, window, "_NET_WM_STATE"))
        game.hold_until("Left", status(0, 90))
        wait_for("the turn to end", lambda: xvfb.window_name(window) == status(1, 90))
        box = game.hold_until_box("Up", "the congratulation box")
        stacking = wait_for("both windows in the stacking list", lambda: (
            lambda order: order if int(box) in order and int(window) in order else None)(
                client_list(xvfb, "_NET_CLIENT_LIST_STACKING")))
        check(stacking.index(int(box)) > stacking.index(int(window)), "the box lies under the game")
        xvfb.answer_box(box)
        xvfb.answer_box(wait_for("the closing box", xvfb.boxes)[0])
        check(game.wait_exit() == 0, "exit code after the last level is not 0")


def case_icons_missing_or_broken(binary, xvfb):
    """Icon files that are missing, empty or not PNG are left out; the others make the icon, and
    the program plays on."""
    program = os.path.basename(binary)
    icons = tempfile.mkdtemp(prefix="crandel3d-icons-")
    source = os.path.join(os.path.dirname(binary), "icons")
    try:
        for size in (16, 64):
            shutil.copy(os.path.join(source, "%s-%d.png" % (program, size)), icons)
        with open(os.path.join(icons, "%s-32.png" % program), "wb") as broken:
            broken.write(b"\x89PNG\r\n\x1a\n this is no picture")
        with open(os.path.join(icons, "%s-128.png" % program), "wb") as cut:
            with open(os.path.join(source, "%s-128.png" % program), "rb") as whole:
                cut.write(whole.read()[:200])
        open(os.path.join(icons, "%s-48.png" % program), "wb").close()
        with Game(binary, xvfb, CORRIDOR, icons=icons) as game:
            game.wait_title(status(1, 0))
            check(sorted(icon_property(xvfb, game.main_window())) == [16, 64],
                  "icon sizes: %s" % sorted(icon_property(xvfb, game.main_window())))
            game.hold_until("Left", status(0, 90))
            game.wait_title(status(1, 90))
            check(not xvfb.boxes(), "a box came up")
        empty = tempfile.mkdtemp(prefix="crandel3d-no-icons-")
        try:
            with Game(binary, xvfb, CORRIDOR, icons=empty) as game:
                game.wait_title(status(1, 0))
                check(icon_property(xvfb, game.main_window()) == {}, "an icon without icon files")
        finally:
            shutil.rmtree(empty, ignore_errors=True)
    finally:
        shutil.rmtree(icons, ignore_errors=True)


def case_boxes_carry_icons(binary, xvfb):
    """The error box and the message boxes carry the program's icons, as the main window does:
    a level file one line short brings the error box up first, then the corridor it holds is
    played to the congratulation box (the prototype has none)."""
    with Game(binary, xvfb, CORRIDOR[:19]) as game:
        box = wait_for("the error box", xvfb.boxes)[0]
        check_build_icons(xvfb, box, binary, "the error box")
        xvfb.answer_box(box)
        game.wait_title(status(1, 0))
        if os.path.basename(binary) == "crandel3d":
            game.hold_until("Left", status(0, 90))
            game.wait_title(status(1, 90))
            box = game.hold_until_box("Up", "the congratulation box")
            check_build_icons(xvfb, box, binary, "the congratulation box")
            xvfb.answer_box(box)
            check_build_icons(xvfb, wait_for("the closing box", xvfb.boxes)[0], binary, "the closing box")


def case_two_heads(binary, xvfb):
    """On two monitors side by side (Xephyr's Xinerama heads, inside the test's Xvfb), under
    IceWM, the game covers exactly the monitor under the pointer at its start: the second one,
    with the taskbar on the first left as it was, and then the first one."""
    server = ["Xephyr"]
    for _, _, width, height in HEADS:
        server += ["-screen", "%dx%d" % (width, height)]
    with (Xvfb(server=server + ["+xinerama"], environment=xvfb.env, box_title=xvfb.box_title) as heads,
          IceWM(heads)):
        taskbar = wait_for("IceWM's taskbar", lambda: heads.run(
            "xdotool", "search", "--onlyvisible", "--class", "TaskBar").stdout.split())[0]
        taskbar_place = absolute_geometry(heads, taskbar)
        check(taskbar_place[0] < HEADS[0][2], "the taskbar is not on the first monitor: %s" % (taskbar_place,))
        for head in (HEADS[1], HEADS[0]):
            x, y, width, height = head
            heads.xdotool("mousemove", str(x + width // 2), str(y + height // 2))
            with Game(binary, heads, CORRIDOR) as game:
                game.wait_title(status(1, 0))
                window = game.main_window()
                seen = []
                try:
                    wait_for("the game on its monitor",
                             lambda: seen.append(absolute_geometry(heads, window)) or seen[-1] == head)
                except Failure:
                    raise Failure("the game covers %s, not the monitor %s" % (seen[-1], head))
                check(game.drawing_width() == width, "the drawing is %d wide" % game.drawing_width())
                check(absolute_geometry(heads, taskbar) == taskbar_place, "the taskbar moved")
                check(heads.run("xdotool", "search", "--onlyvisible", "--class", "TaskBar").stdout.split(),
                      "the taskbar is hidden")
            wait_for("the game's window to go", lambda: not heads.main_windows())


def case_benchmark_window_fits_screen(binary, xvfb):
    """crandel3d-benchmark --window without sizes, on a 1280x720 screen: the two larger standard
    sizes are skipped with a note, 1280x720 is timed, and the swap interval asked for is named."""
    with Xvfb(server=["Xvfb", "-screen", "0", "1280x720x24"]) as screen:
        result = subprocess.run([binary, "--window"], env=screen.env, capture_output=True, text=True,
                                timeout=6 * TIMEOUT)
    output = result.stdout
    check(result.returncode == 0, "exit code %d: %s" % (result.returncode, result.stderr.strip()))
    for size in ("1920x1080", "3840x2160"):
        check("%s skipped: larger than the screen, 1280x720" % size in output,
              "no note on %s:\n%s" % (size, output))
    check(re.search(r"^ 1280 x 720 +frame +[0-9.]+ ms", output, re.MULTILINE), "1280x720 not timed:\n" + output)
    check(re.search(r"^swap interval( 0 through GLX_(EXT|MESA|SGI)_swap_control|: no way to ask for 0 here)",
                    output, re.MULTILINE), "no word on the swap interval:\n" + output)


def case_server_free_after_failed_show(binary, xvfb):
    """A window whose showing fails after it was mapped, shown as the game shows its main
    window: the X server serves other clients again (the program asks through a second
    connection of its own)."""
    result = subprocess.run([binary], env=xvfb.env, capture_output=True, text=True, timeout=3 * TIMEOUT)
    check(result.returncode == 0, "exit code %d: %s" % (result.returncode, result.stdout.strip()))


def set_density(xvfb, dpi):
    if dpi is not None:
        subprocess.run(["xrdb", "-merge"], input="Xft.dpi: %s\n" % dpi, env=xvfb.env, text=True,
                       timeout=TIMEOUT, check=True)


def shown_panel_layout(xvfb, scale):
    """The shown panel's width, measured along its bottom row, and the box of the level
    selector's row on it (from the panel's corner), from a screenshot. The drawing is black.
    None while the bottom row is not all drawing and panel."""
    picture = xvfb.screenshot()
    bottom = picture.colours(0, SCREEN_HEIGHT - 2, SCREEN_WIDTH, SCREEN_HEIGHT - 1)
    width = bottom.get(PANEL_COLOUR, 0)
    if bottom.get((0, 0, 0), 0) + width != SCREEN_WIDTH or width == 0:
        return None
    left = SCREEN_WIDTH - width
    grey = bytes(PANEL_COLOUR)
    xs, ys = [], []
    for y in range(SELECTOR_BAND * scale):
        for x in range(left, SCREEN_WIDTH):
            start = 3 * (y * picture.width + x)
            if picture.data[start:start + 3] != grey:
                xs.append(x - left)
                ys.append(y)
    if not xs:
        return width, None
    return width, (min(xs), min(ys), max(xs) + 1, max(ys) + 1)


def density_case(dpi, scale):
    def case(binary, xvfb):
        """The control panel at the given Xft.dpi: its width and the level selector's row scale
        by dpi / 96; the docking rule narrows the drawing by the scaled width."""
        set_density(xvfb, dpi)
        with Game(binary, xvfb, None) as game:
            game.wait_title(status(1, 0))
            panel_width = PANEL_WIDTH * scale
            xvfb.xdotool("mousemove", str(SCREEN_WIDTH * 80 // 100 + 1), str(SCREEN_HEIGHT // 2))
            game.wait_drawing_width(SCREEN_WIDTH - panel_width)
            # The panel is painted once the toolkit has handled the resize, a little after the
            # drawing narrows on a busy machine.
            expected = (panel_width, tuple(edge * scale for edge in SELECTOR_ROW))
            layouts = []

            def laid_out():
                layouts.append(shown_panel_layout(xvfb, scale))
                return layouts[-1] == expected

            try:
                wait_for("the panel to be drawn", laid_out)
            except Failure:
                raise Failure("the panel's width and selector row are %s, not %s" % (layouts[-1], expected))
            hide_at_most = (SCREEN_WIDTH - panel_width) * 80 // 100
            xvfb.xdotool("mousemove", str(hide_at_most + 1), str(SCREEN_HEIGHT // 2))
            check(game.keeps_drawing_width(SCREEN_WIDTH - panel_width), "the panel went too early")
            xvfb.xdotool("mousemove", str(hide_at_most), str(SCREEN_HEIGHT // 2))
            game.wait_drawing_width(SCREEN_WIDTH)
    return case


def case_boxes_follow_density(binary, xvfb):
    """The error box's text and button are drawn larger at 192 dpi than at 96, so the box grows.
    The text's line and the button's label each add some 14 px to its height (the box takes its
    height from both), so either of them left at its 96-dpi size keeps it under 24 px taller."""
    sizes = {}
    for dpi in (96, 192):
        set_density(xvfb, dpi)
        with Game(binary, xvfb, CORRIDOR[:19]) as game:
            box = wait_for("the error box", xvfb.boxes)[0]
            sizes[dpi] = xvfb.window_geometry(box)[2:]
        wait_for("the box to go with the program", lambda: not xvfb.boxes())
    (width, height), (wider, taller) = sizes[96], sizes[192]
    check(wider > width and taller >= height + 24, "box %dx%d at 96 dpi, %dx%d at 192" % (
        width, height, wider, taller))


def case_drag_docks_panel(binary, xvfb):
    """Moves with the button held count for the docking rule: a drag across the threshold brings
    the panel in, and dragging back takes it away."""
    with Game(binary, xvfb, None) as game:
        game.wait_title(status(1, 0))
        middle = str(SCREEN_HEIGHT // 2)
        narrowed = SCREEN_WIDTH - PANEL_WIDTH
        xvfb.xdotool("mousemove", "400", middle)
        xvfb.xdotool("mousedown", "1")
        try:
            xvfb.xdotool("mousemove", str(SCREEN_WIDTH * 80 // 100 + 1), middle)
            game.wait_drawing_width(narrowed)
            xvfb.xdotool("mousemove", str(narrowed * 80 // 100), middle)
            game.wait_drawing_width(SCREEN_WIDTH)
        finally:
            xvfb.xdotool("mouseup", "1")
        check(game.running(), "the program ended")


GAME, PROTOTYPE = ("crandel3d",), ("crandel3d-prototype",)  # the CMake targets the cases run

CASES = [
    Case("e2e_desktop_under_window_manager", case_under_window_manager, GAME),
    Case("e2e_desktop_keys_follow_focus", case_keys_follow_focus, GAME),
    Case("e2e_desktop_box_over_full_screen", case_box_over_full_screen, GAME),
    Case("e2e_desktop_icons_missing_or_broken", case_icons_missing_or_broken, GAME),
    Case("e2e_desktop_boxes_carry_icons", case_boxes_carry_icons, GAME),
    Case("e2e_desktop_density_unset", density_case(None, 1), GAME),
    Case("e2e_desktop_density_96", density_case(96, 1), GAME),
    Case("e2e_desktop_density_192", density_case(192, 2), GAME),
    Case("e2e_desktop_boxes_follow_density", case_boxes_follow_density, GAME),
    Case("e2e_desktop_drag_docks_panel", case_drag_docks_panel, GAME),
    Case("e2e_desktop_two_heads", case_two_heads, GAME),
    Case("e2e_desktop_prototype_under_window_manager", case_under_window_manager, PROTOTYPE),
    Case("e2e_desktop_prototype_keys_follow_focus", case_keys_follow_focus, PROTOTYPE, repeat=True),
    Case("e2e_desktop_prototype_icons_missing_or_broken", case_icons_missing_or_broken, PROTOTYPE),
    Case("e2e_desktop_prototype_boxes_carry_icons", case_boxes_carry_icons, PROTOTYPE),
    # A window whose showing fails, shown the way the game shows its main window.
    Case("e2e_desktop_server_free_after_failed_show", case_server_free_after_failed_show,
         ("crandel3d-server-grab-release",)),
    # The frame benchmark's window mode on a screen smaller than its largest standard sizes.
    Case("e2e_desktop_benchmark_window_fits_screen", case_benchmark_window_fits_screen, ("crandel3d-benchmark",)),
]


if __name__ == "__main__":
    sys.exit(main(CASES, run=on_xvfb))
