# Checks and waits: a failed check ends the case with its message, and every wait has a bound.
import time

TIMEOUT = 10.0  # s to wait for anything a program should do
POLL = 0.02     # s between two looks


class Failure(Exception):
    pass


class Skipped(Exception):
    """The case cannot tell anything on this machine or build."""


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(what, probe, timeout=TIMEOUT):
    """Polls probe until it gives something true, and returns that."""
    end = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > end:
            raise Failure("timed out waiting for " + what)
        time.sleep(POLL)
