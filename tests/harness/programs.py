# Processes that a case starts, as context managers: whatever still runs when the block ends is
# killed, and what the process was given to work in is removed.
import shutil
import subprocess
import time

from harness.checks import TIMEOUT, Failure, check, wait_for
from harness.titles import STATUS_PREFIX


class Program:
    """A process of the case's; folder, when given, is the case's own and goes with it."""

    def __init__(self, command, folder=None, **options):
        self.folder = folder
        self.process = subprocess.Popen(command, **options)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.stop()

    def running(self):
        return self.process.poll() is None

    def wait_exit(self, timeout=TIMEOUT):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end")

    def stop(self):
        if self.running():
            self.process.kill()
            self.process.wait()
        if self.folder is not None:
            shutil.rmtree(self.folder, ignore_errors=True)


class Launched(Program):
    """A command that starts the game, run with its standard error kept, and the game's main
    window once it shows its status; an error box meanwhile, or the command's end, fails.
    first_frame: the seconds from the command to that status, which the first tick writes before
    it draws."""

    def __init__(self, xvfb, command, cwd, env):
        started = time.monotonic()
        super().__init__(command, cwd=cwd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                         text=True)
        self.xvfb = xvfb

        def status_window():
            if not self.running():
                raise Failure("the game ended at start with %d: %s" % (self.process.returncode,
                                                                       self.process.stderr.read()))
            check(not xvfb.boxes(), "an error box came up")
            for window, name in xvfb.visible_windows():
                if name.startswith(STATUS_PREFIX):
                    return window
            return None

        self.window = wait_for("the game's status title", status_window)
        self.first_frame = time.monotonic() - started

    def close(self, timeout):
        """The window manager's close command, after which the game ends with 0."""
        self.xvfb.send_close_command(self.window)
        try:
            code = self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the game did not end after the close command")
        check(code == 0, "exit code after the close command is %d, not 0" % code)
