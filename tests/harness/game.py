# The game and its prototype as the tests run them: a copy of the program in a folder of its own
# with the levels a case writes, the boxes' texts, the control panel's places, and small boards.
import os
import random
import shutil
import subprocess
import tempfile

from harness.checks import Skipped, check, wait_for
from harness.display import SCREEN_HEIGHT, SCREEN_WIDTH
from harness.programs import Program
from harness.titles import TitleWatch

# What the boxes say.
CONGRATULATION = "Gratulacje!!!\n\nUkończyłeś poziom %d"
LAST_LEVEL = "To był ostatni poziom\n\nUkończyłeś całą grę!!!"

BLANK_LINE = " " * 20
CORRIDOR = ["11111" + " " * 15, "1*#@1" + " " * 15, "11111" + " " * 15] + [BLANK_LINE] * 17
# Runs down the file: at the start heading Up pushes the box onto the target, where in CORRIDOR
# a wall stands ahead.
DOWN_CORRIDOR = [row + " " * 17 for row in ("111", "1*1", "1#1", "1@1", "111")] + [BLANK_LINE] * 15
# A walled room of floor with the vehicle in its middle: floor all round for a light to fall on.
ROOM = (["1" * 20] + ["1" + "0" * 18 + "1"] * 9 + ["1" + "0" * 9 + "*" + "0" * 8 + "1"]
        + ["1" + "0" * 18 + "1"] * 8 + ["1" * 20])

# The control panel (pixels): its width at the right edge, and where its controls lie from its
# top-left corner.
PANEL_WIDTH = 220
LEVEL_LEFT_ARROW = (133, 16)
LEVEL_RIGHT_ARROW = (152, 16)
LOAD_LEVEL_BUTTON = (61, 18)
LIGHT_CHECK_BOX = (32, 264)
PANEL_COLOUR = (192, 192, 192)  # the toolkit's background grey


def panel_point(offset):
    """Screen coordinates of a point on the shown control panel."""
    return SCREEN_WIDTH - PANEL_WIDTH + offset[0], offset[1]


def icon_sizes():
    """The squares that the build draws its icons at (px), which CMake gives the drivers as
    CRANDEL3D_ICON_SIZES="16 32 ..."."""
    sizes = [int(size) for size in os.environ.get("CRANDEL3D_ICON_SIZES", "").split()]
    check(sizes, "CRANDEL3D_ICON_SIZES names no icon sizes")
    return sizes


def write_level(path, lines):
    """A level file as the game's own are written: lines ended by CR LF."""
    with open(path, "w", newline="") as level:
        level.write("\r\n".join(lines) + "\r\n")
    return path


# Letters that OCR does not take for others (no i, l, m, n, o, w), for folder names that boxes show.
PLAIN_LETTERS = "abcdefghjkpqrstuvxyz"


def make_plain_folder(prefix):
    """A new private folder in the temporary folder, named by the prefix and eight plain letters,
    so that an error box naming a file in it reads back exactly."""
    for _ in range(100):
        folder = os.path.join(tempfile.gettempdir(), prefix + "".join(random.choices(PLAIN_LETTERS, k=8)))
        try:
            os.mkdir(folder, 0o700)
            return folder
        except FileExistsError:
            continue
    raise RuntimeError("no free folder name for " + prefix)


def copy_program(binary, prefix):
    """A new plain folder with a copy of the program in it, under its own file name: (folder,
    copy)."""
    folder = make_plain_folder(prefix)
    executable = os.path.join(folder, os.path.basename(binary))
    shutil.copy2(binary, executable)
    return folder, executable


class Game(Program):
    """The program copied into a folder of its own, with the given level 1 (None: no file) and
    any further levels ({number: lines}). It runs in that folder, or with elsewhere=True in
    another, empty one; textures names a Tekstury folder to copy into the working folder. With
    unreadable_level=True, level 1 is a file that exists and cannot be read. The icons folder
    beside the binary goes with it, or icons names another one."""

    def __init__(self, binary, xvfb, level_lines, elsewhere=False, more_levels=None, textures=None,
                 unreadable_level=False, icons=None):
        self.xvfb = xvfb
        folder, executable = copy_program(binary, "crandel3d-e2e-")
        try:
            working_folder = os.path.join(folder, "elsewhere") if elsewhere else folder
            if elsewhere:
                os.mkdir(working_folder)
            if textures is not None:
                shutil.copytree(textures, os.path.join(working_folder, "Tekstury"))
            icons = icons or os.path.join(os.path.dirname(binary), "icons")
            if os.path.isdir(icons):
                shutil.copytree(icons, os.path.join(folder, "icons"))
            levels = dict(more_levels or {})
            if level_lines is not None:
                levels[1] = level_lines
            for number, lines in levels.items():
                write_level(os.path.join(folder, "plansza%d.txt" % number), lines)
            if unreadable_level:
                self.level_file = os.path.join(folder, "plansza1.txt")
                make_unreadable_file(self.level_file)
        except BaseException:
            shutil.rmtree(folder, ignore_errors=True)
            raise
        super().__init__([executable], folder, cwd=working_folder, env=xvfb.env, stdout=subprocess.DEVNULL)

    def runs_on(self, window):
        """Waits until the program has written the title of its main window twice more, and so
        handled every event sent to it before (see Xvfb.wait_ticks), or has ended; tells whether
        it still runs."""
        with TitleWatch(self.xvfb.display, window) as watch:
            written = [0]

            def ticked_or_ended():
                written[0] += watch.title_writes()
                return written[0] >= 2 or not self.running()

            wait_for("two ticks or the program's end", ticked_or_ended)
        return self.running()

    def main_window(self):
        return wait_for("the main window", lambda: self.xvfb.main_windows())[0]

    def drawing_width(self):
        widths = self.xvfb.child_widths(self.main_window())
        check(len(widths) == 1, "the main window should hold one subwindow: %s" % widths)
        return widths[0]

    def wait_drawing_width(self, expected):
        wait_for("a drawing %d wide" % expected, lambda: self.drawing_width() == expected)

    def keeps_drawing_width(self, expected):
        self.xvfb.wait_ticks(self.main_window())  # the pointer move has been acted on
        return self.drawing_width() == expected

    def show_panel(self):
        """Brings the control panel in with the pointer at the right edge; returns the width of
        the narrowed drawing."""
        self.xvfb.xdotool("mousemove", str(SCREEN_WIDTH - 10), str(SCREEN_HEIGHT // 2))
        drawing = SCREEN_WIDTH - PANEL_WIDTH
        self.wait_drawing_width(drawing)
        return drawing

    def title(self):
        return self.xvfb.window_name(self.main_window())

    def wait_title(self, expected):
        window = self.main_window()
        wait_for('the title "%s"' % expected, lambda: self.xvfb.window_name(window) == expected)

    def hold_until(self, key, expected):
        """Holds an arrow key down until the title shows the expected text, then lets it go."""
        with TitleWatch(self.xvfb.display, self.main_window()) as watch:
            watch.hold_until(key, lambda title: title == expected, 'the title "%s"' % expected)

    def hold_until_box(self, key, what):
        """Holds an arrow key down until a message box opens, then lets it go; returns the box."""
        self.xvfb.xdotool("keydown", key)
        try:
            return wait_for(what, self.xvfb.boxes)[0]
        finally:
            self.xvfb.xdotool("keyup", key)


def make_unreadable_file(path):
    """A file at `path` that exists and cannot be opened for reading: without read permission,
    or, for root, who may read anything, a link to a kernel setting that can only be written."""
    if os.geteuid() != 0:
        open(path, "w").close()
        os.chmod(path, 0)
        return
    for setting in ("/proc/sys/vm/compact_memory", "/proc/sys/vm/drop_caches"):
        try:
            open(setting, "rb").close()
        except PermissionError:
            os.symlink(setting, path)
            return
        except OSError:
            continue
    raise Skipped("no file here that root cannot read")


