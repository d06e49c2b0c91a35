#!/usr/bin/env python3
# The moving picture's frames: level 1's stored solution drawn offscreen by the real tool, one
# frame every other tick; the frames are as many as the ticks make, the vehicle moves between
# them, and the last is drawn with every box on a target.
# Usage: crandel3d_animation_test.py --list-cases | <path of crandel3d-animation> <levels folder> <case>
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness.cases import Case, main  # noqa: E402
from harness.checks import Failure  # noqa: E402

TICKS_PER_FRAME = 2
WIDTH, HEIGHT = 160, 90  # px, small: the test looks at the frames, not at the picture


def case_frames(binary, levels):
    keys = os.path.join(levels, "solutions", "plansza1.keys")
    with tempfile.TemporaryDirectory() as folder:
        result = subprocess.run([binary, folder, "1", keys, str(TICKS_PER_FRAME), str(WIDTH), str(HEIGHT)],
                                capture_output=True, text=True, timeout=120)
        words = result.stdout.split()
        report = dict(zip(words[::2], words[1::2]))
        failures = []
        if result.returncode != 0 or report.get("finished") != "yes":
            failures.append("the level is not finished in the last frame: %r %r" % (result.stdout, result.stderr))
        names = sorted(name for name in os.listdir(folder) if name.endswith(".ppm"))
        ticks = int(report.get("ticks", 0))
        if not names or len(names) != int(report.get("frames", -1)) or len(names) != -(-ticks // TICKS_PER_FRAME):
            failures.append("%d frame files for %s frames of %d ticks" % (len(names), report.get("frames"), ticks))
        pictures = [open(os.path.join(folder, name), "rb").read() for name in names]
        if pictures and (pictures[0] == pictures[-1] or len(set(pictures)) < len(pictures) // 2):
            failures.append("the frames hardly differ: %d different of %d" % (len(set(pictures)), len(pictures)))
    if failures:
        raise Failure("; ".join(failures))


CASES = [Case("e2e_animation_frames", case_frames, ("crandel3d-animation",))]


if __name__ == "__main__":
    sys.exit(main(CASES, arguments=("levels folder",)))
