# A desktop on the test's X server: the window manager (IceWM, with a home of its own so that no
# user's settings reach it) and another program's window beside the game's.
import subprocess
import tempfile

from harness.checks import wait_for
from harness.programs import Program


class IceWM(Program):
    """The window manager, ready once it has announced itself on the root window."""

    def __init__(self, xvfb):
        home = tempfile.mkdtemp(prefix="crandel3d-icewm-")
        super().__init__(["icewm"], home, env=dict(xvfb.env, HOME=home), stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
        try:
            wait_for("IceWM to manage the screen",
                     lambda: "_NET_WM_STATE_FULLSCREEN" in xvfb.run("xprop", "-root", "_NET_SUPPORTED").stdout
                     and "window id" in xvfb.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK").stdout)
        except BaseException:
            self.stop()
            raise


class OtherProgram(Program):
    """Another program's window (xmessage's) with its corner at `at`, mapped over what is there."""

    def __init__(self, xvfb, at):
        super().__init__(["xmessage", "-geometry", "+%d+%d" % at, "another program"], env=xvfb.env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            self.window = wait_for("the other program's window", lambda: xvfb.run(
                "xdotool", "search", "--onlyvisible", "--class", "Xmessage").stdout.split())[0]
        except BaseException:
            self.stop()
            raise


def focus_window(xvfb, window):
    """Activates a window through the window manager, as a player clicking it, and waits until
    it holds the X keyboard focus."""
    xvfb.run("wmctrl", "-i", "-a", window)
    wait_for("the focus on window %s" % window,
             lambda: xvfb.run("xdotool", "getwindowfocus", "-f").stdout.strip() == str(int(window)))
