#!/usr/bin/env python3
# End-to-end tests of the program on a desktop: under a window manager with a taskbar (IceWM,
# started on the test's own Xvfb), on screens of another density (Xft.dpi set with xrdb), and
# with drags. Built on the driver of crandel3d_e2e.py.
# Usage: crandel3d_desktop_e2e.py <path of crandel3d or crandel3d-prototype> <case>
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from crandel3d_e2e import (CORRIDOR, PANEL_COLOUR, PANEL_WIDTH, SCREEN_HEIGHT, SCREEN_WIDTH, TIMEOUT,
                           Game, check, run_case, status, wait_for)

ICON_SIZES = [int(size) for size in os.environ["CRANDEL3D_ICON_SIZES"].split()]  # px, the squares the build draws
# Where the level selector's row lies on the control panel at 96 dpi (px from the panel's corner,
# right and bottom excluded): "Load level" from (24, 8), 75 x 21; the arrows end at 124 + 37.
SELECTOR_ROW = (24, 8, 161, 29)
SELECTOR_BAND = 36  # px at 96 dpi: the rows of the panel above the first slider


def run(xvfb, *command, **options):
    return subprocess.run(command, env=xvfb.env, capture_output=True, text=True, timeout=TIMEOUT,
                          **options)


def text_property(xvfb, window, name):
    """What xprop says of a window's property, after the "=" (None when the window has none)."""
    output = run(xvfb, "xprop", "-id", window, name).stdout
    return output.split("=", 1)[1].strip() if "=" in output else None


def atom_names(xvfb, window, name):
    value = text_property(xvfb, window, name)
    return [atom.strip() for atom in value.split(",")] if value else []


def client_list(xvfb, name="_NET_CLIENT_LIST"):
    """Windows that the window manager lists on the root window, as numbers."""
    output = run(xvfb, "xprop", "-root", name).stdout
    return [int(number, 16) for number in re.findall(r"0x[0-9a-f]+", output.split("=", 1)[-1])]


def icon_property(xvfb, window):
    """The icons of _NET_WM_ICON: {size: [ARGB numbers, rows top first]}."""
    output = run(xvfb, "xprop", "-notype", "-len", "100000000", "-id", window, "32c", "_NET_WM_ICON").stdout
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
    output = run(xvfb, "xwininfo", "-id", window).stdout
    fields = dict(re.findall(r"^\s*(Absolute upper-left X|Absolute upper-left Y|Width|Height):\s+(-?\d+)",
                             output, re.MULTILINE))
    return tuple(int(fields[key]) for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


class IceWM:
    """The window manager, on the test's server, with a home of its own so that no user's
    settings reach it; ready once it has announced itself on the root window."""

    def __init__(self, xvfb):
        self.home = tempfile.mkdtemp(prefix="crandel3d-icewm-")
        self.process = subprocess.Popen(["icewm"], env=dict(xvfb.env, HOME=self.home),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for("IceWM to manage the screen",
                 lambda: "_NET_WM_STATE_FULLSCREEN" in run(xvfb, "xprop", "-root", "_NET_SUPPORTED").stdout
                 and "window id" in run(xvfb, "xprop", "-root", "_NET_SUPPORTING_WM_CHECK").stdout)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait()
        shutil.rmtree(self.home, ignore_errors=True)


def case_under_window_manager(binary, xvfb):
    """Under IceWM the window covers the whole screen, taskbar strip included, in the full-screen
    state, and so does the drawing, which the game's panel narrows at 80 % of the screen's width;
    it has a taskbar entry, its class and the build's icons; no key closes it, the window
    manager's close command ends it with 0."""
    window_manager = IceWM(xvfb)
    game = Game(binary, xvfb, CORRIDOR)
    try:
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
        check(text_property(xvfb, window, "WM_CLASS") == '"%s", "%s"' % (program, program),
              "WM_CLASS: %s" % text_property(xvfb, window, "WM_CLASS"))
        icons = icon_property(xvfb, window)
        check(sorted(icons) == ICON_SIZES, "icon sizes in _NET_WM_ICON: %s" % sorted(icons))
        folder = os.path.join(os.path.dirname(binary), "icons")
        for size in ICON_SIZES:
            png = png_as_argb(os.path.join(folder, "%s-%d.png" % (program, size)))
            check(icons[size] == png, "the %d px icon is not the build's picture" % size)

        # Alt+F4 is left out: under IceWM it is the window manager's own close command.
        for key in ("Escape", "Return", "space", "q", "ctrl+w", "ctrl+q"):
            xvfb.xdotool("key", key)
        check(game.stays_running(1.0), "a key ended the program")
        run(xvfb, "wmctrl", "-i", "-c", window)
        check(game.wait_exit() == 0, "exit code after the window manager's close command is not 0")
    finally:
        game.stop()
        window_manager.stop()


def case_box_over_full_screen(binary, xvfb):
    """Under IceWM the congratulation box comes up above the full-screen window."""
    window_manager = IceWM(xvfb)
    game = Game(binary, xvfb, CORRIDOR)
    try:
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
    finally:
        game.stop()
        window_manager.stop()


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
        game = Game(binary, xvfb, CORRIDOR, icons=icons)
        try:
            game.wait_title(status(1, 0))
            check(sorted(icon_property(xvfb, game.main_window())) == [16, 64],
                  "icon sizes: %s" % sorted(icon_property(xvfb, game.main_window())))
            game.hold_until("Left", status(0, 90))
            game.wait_title(status(1, 90))
            check(not xvfb.boxes(), "a box came up")
        finally:
            game.stop()
        empty = tempfile.mkdtemp(prefix="crandel3d-no-icons-")
        game = Game(binary, xvfb, CORRIDOR, icons=empty)
        try:
            game.wait_title(status(1, 0))
            check(icon_property(xvfb, game.main_window()) == {}, "an icon without icon files")
        finally:
            game.stop()
            shutil.rmtree(empty, ignore_errors=True)
    finally:
        shutil.rmtree(icons, ignore_errors=True)


def set_density(xvfb, dpi):
    if dpi is not None:
        subprocess.run(["xrdb", "-merge"], input="Xft.dpi: %s\n" % dpi, env=xvfb.env, text=True,
                       timeout=TIMEOUT, check=True)


def shown_panel_layout(xvfb, scale):
    """The shown panel's width, measured along its bottom row, and the box of the level
    selector's row on it (from the panel's corner), from a screenshot. The drawing is black."""
    picture = xvfb.screenshot()
    bottom = picture.colours(0, SCREEN_HEIGHT - 2, SCREEN_WIDTH, SCREEN_HEIGHT - 1)
    width = bottom.get(PANEL_COLOUR, 0)
    check(bottom.get((0, 0, 0), 0) + width == SCREEN_WIDTH, "the bottom row is not drawing and panel: %s" % bottom)
    left = SCREEN_WIDTH - width
    grey = bytes(PANEL_COLOUR)
    xs, ys = [], []
    for y in range(SELECTOR_BAND * scale):
        for x in range(left, SCREEN_WIDTH):
            start = 3 * (y * picture.width + x)
            if picture.data[start:start + 3] != grey:
                xs.append(x - left)
                ys.append(y)
    check(xs, "nothing drawn on the panel's top rows")
    return width, (min(xs), min(ys), max(xs) + 1, max(ys) + 1)


def density_case(dpi, scale):
    def case(binary, xvfb):
        """The control panel at the given Xft.dpi: its width and the level selector's row scale
        by dpi / 96; the docking rule narrows the drawing by the scaled width."""
        set_density(xvfb, dpi)
        game = Game(binary, xvfb, None)
        try:
            game.wait_title(status(1, 0))
            panel_width = PANEL_WIDTH * scale
            xvfb.xdotool("mousemove", str(SCREEN_WIDTH * 80 // 100 + 1), str(SCREEN_HEIGHT // 2))
            game.wait_drawing_width(SCREEN_WIDTH - panel_width)
            time.sleep(0.3)  # the panel is drawn after the drawing narrows
            width, selector = shown_panel_layout(xvfb, scale)
            check(width == panel_width, "the panel is %d px wide, not %d" % (width, panel_width))
            expected = tuple(edge * scale for edge in SELECTOR_ROW)
            check(selector == expected, "the level selector's row lies at %s, not %s" % (selector, expected))
            hide_at_most = (SCREEN_WIDTH - panel_width) * 80 // 100
            xvfb.xdotool("mousemove", str(hide_at_most + 1), str(SCREEN_HEIGHT // 2))
            check(game.keeps_drawing_width(SCREEN_WIDTH - panel_width), "the panel went too early")
            xvfb.xdotool("mousemove", str(hide_at_most), str(SCREEN_HEIGHT // 2))
            game.wait_drawing_width(SCREEN_WIDTH)
        finally:
            game.stop()
    return case


def case_boxes_follow_density(binary, xvfb):
    """The error box's text and button are drawn larger at 192 dpi than at 96, so the box grows.
    The text's line and the button's label each add some 14 px to its height (the box takes its
    height from both), so either of them left at its 96-dpi size keeps it under 24 px taller."""
    sizes = {}
    for dpi in (96, 192):
        set_density(xvfb, dpi)
        game = Game(binary, xvfb, CORRIDOR[:19])
        try:
            box = wait_for("the error box", xvfb.boxes)[0]
            sizes[dpi] = xvfb.window_geometry(box)[2:]
        finally:
            game.stop()
        wait_for("the box to go with the program", lambda: not xvfb.boxes())
    (width, height), (wider, taller) = sizes[96], sizes[192]
    check(wider > width and taller >= height + 24, "box %dx%d at 96 dpi, %dx%d at 192" % (
        width, height, wider, taller))


def case_drag_docks_panel(binary, xvfb):
    """Moves with the button held count for the docking rule: a drag across the threshold brings
    the panel in, and dragging back takes it away."""
    game = Game(binary, xvfb, None)
    try:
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
    finally:
        game.stop()


CASES = {
    "under_window_manager": case_under_window_manager,
    "box_over_full_screen": case_box_over_full_screen,
    "icons_missing_or_broken": case_icons_missing_or_broken,
    "density_unset": density_case(None, 1),
    "density_96": density_case(96, 1),
    "density_192": density_case(192, 2),
    "boxes_follow_density": case_boxes_follow_density,
    "drag_docks_panel": case_drag_docks_panel,
}


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in CASES:
        print("usage: %s <crandel3d> <%s>" % (sys.argv[0], "|".join(CASES)), file=sys.stderr)
        return 2
    return run_case(os.path.abspath(sys.argv[1]), CASES[sys.argv[2]])


if __name__ == "__main__":
    sys.exit(main())
