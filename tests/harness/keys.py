# Key files (the letters L, R, U, D; '#' starts a comment) and their playing in the game's window,
# one action at a time, as a player would press them.
from harness.checks import check, wait_for
from harness.titles import STATUS_PREFIX, TitleWatch, key_gate_shut

KEY_NAMES = {"L": "Left", "R": "Right", "U": "Up", "D": "Down"}


def read_keys(path):
    """The key letters of a key file."""
    with open(path) as keys:
        return [letter for line in keys for letter in line.split("#", 1)[0] if letter in KEY_NAMES]


def press_until_it_acts(xvfb, window, key):
    """Holds a key until the vehicle has started the action (the key gate closes; ticks behind a
    box that the action opened show it closed too), then lets it go: a held key would act again
    once the vehicle settles."""
    with TitleWatch(xvfb.display, window) as watch:
        watch.hold_until(key, key_gate_shut, "%s to act" % key)


def play_keys(xvfb, window, keys):
    """Plays the key letters, each once the vehicle has settled from the one before; a box that
    opens before the last key fails. The boxes that the last key may open are left to the caller."""
    for index, letter in enumerate(keys):
        wait_for("the vehicle to settle before key %d" % index,
                 lambda: xvfb.boxes() or xvfb.window_name(window).startswith(STATUS_PREFIX + "1"))
        check(not xvfb.boxes(), "a box opened before the last key (%d of %d)" % (index, len(keys)))
        press_until_it_acts(xvfb, window, KEY_NAMES[letter])
