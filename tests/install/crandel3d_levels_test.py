#!/usr/bin/env python3
# Tests of playing other levels through the installed launchers: a folder of level files, or a
# pack of ten from a collection in the common text format, played from a run folder of the
# launcher's own that goes with the program. Every path the launchers see holds spaces, quotes
# and a leading dash.
# Usage: crandel3d_levels_test.py --list-cases | <cmake> <cpack> <source folder> <build folder> <version> <case>
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness.cases import Case, main  # noqa: E402
from harness.checks import Failure, check, wait_for  # noqa: E402
from harness.display import Xvfb  # noqa: E402
from harness.game import CONGRATULATION, LAST_LEVEL  # noqa: E402
from harness.install import (DATA_FOLDER, PROGRAMS, TOOL_ARGUMENTS, as_another_user, in_scratch,  # noqa: E402
                             install, made_package, put_runner, run, run_checked, write_program)
from harness.keys import play_keys, read_keys  # noqa: E402
from harness.programs import Launched  # noqa: E402

ODD = "-a b 'c' \"d\""  # a leading dash, spaces and both quotes: in every path the launchers get
INPUT = "typed " + ODD  # the launchers' standard input, which the stand-in reads
INT_QUIT_BITS = (1 << (signal.SIGINT - 1)) | (1 << (signal.SIGQUIT - 1))  # in /proc's SigIgn mask
TIMED_STARTS = 3       # starts timed with and without --levels
SIGNAL_TIMEOUT = 10.0  # s for a signal to end the program and the launcher
START_WINDOW = 5000000  # us that strace holds the launcher in the return from fork
# Every signal that would end the launcher, passed on to the program.
FORWARDED = ("SIGINT", "SIGTERM", "SIGHUP", "SIGQUIT", "SIGUSR1", "SIGUSR2", "SIGALRM", "SIGPIPE")


def corridor(pushes):
    """A corridor in the common format whose box goes `pushes` cells right: the solution of one
    finishes no other, as it finishes before its last key or not at all."""
    inside = "@$" + " " * (pushes - 1) + "."
    wall = "#" * (len(inside) + 2)
    return "%s\n#%s#\n%s\n" % (wall, inside, wall)


def twelve_corridors():
    text = "; Twelve corridors, written by the test\n\n"
    for number in range(1, 13):
        text += corridor(number) + "Title: Corridor %d\n\n" % number
    return text


def write(path, text):
    with open(path, "w") as file:
        file.write(text)
    return path


def folder_entries(folder):
    return sorted(os.listdir(folder))


# Stand-ins for the programs, in a tree of the launchers and the real level checker.

REPORT_PROGRAM = """#!/bin/sh
echo "folder=$(pwd -P)"
echo "input=$(head -n 1)"
echo "ignored=$(sed -n 's/^SigIgn:[[:space:]]*//p' /proc/$$/status)"
for argument in "$@"; do echo "argument=$argument"; done
echo "links=$(stat -c %h "$0")"
echo "Tekstury=$(readlink Tekstury)"
echo "icons=$(readlink icons)"
for level in plansza*.txt; do [ ! -e "$level" ] || echo "level=$level $(readlink "$level")"; done
[ ! -f levels.txt ] || sed 's/^/index=/' levels.txt
exit 3
"""
MARKER_PROGRAM = "#!/bin/sh\ntouch \"%s\"\n"
# Says it is ready and its process number, then waits for a signal and tells which one came;
# with DIE_BY set, it is killed by that signal at once instead.
SIGNAL_PROGRAM = """#!/bin/sh
[ -z "$DIE_BY" ] || kill -s "$DIE_BY" $$
for name in %s; do trap "echo $name >\\"\\$SIGNAL_LOG\\"; exit 7" $name; done
echo "ready $$" >"$SIGNAL_LOG"
while :; do sleep 0.05; done
""" % " ".join(name[3:] for name in FORWARDED)


class StandInTree:
    """The launchers and the level checker of an installed tree, with a data folder of
    stand-in programs, a Tekstury folder and icons, all under a folder with an odd name."""

    def __init__(self, prefix, scratch, program_text):
        self.prefix = prefix
        self.root = os.path.join(scratch, ODD, "tree")
        self.bin = os.path.join(self.root, "bin")
        self.data = os.path.join(self.root, DATA_FOLDER)
        os.makedirs(self.bin)
        for command in PROGRAMS + ("crandel3d-levelcheck",):
            shutil.copy2(os.path.join(prefix, "bin", command), self.bin)
        for folder in ("Tekstury", "icons"):
            os.makedirs(os.path.join(self.data, folder))
        for program in PROGRAMS:
            write_program(os.path.join(self.data, program), program_text)
        put_runner(os.path.join(prefix, DATA_FOLDER), self.data)
        self.runs = os.path.join(scratch, "runs " + ODD)
        os.mkdir(self.runs)
        os.chmod(self.runs, 0o1777)  # the other user's launcher may make its run folder here too
        self.env = dict(os.environ, XDG_RUNTIME_DIR=self.runs)

    def launcher(self, program="crandel3d"):
        return os.path.join(self.bin, program)

    def check_no_run_folder(self, what):
        check(folder_entries(self.runs) == [], "%s: run folders left: %s" % (what, folder_entries(self.runs)))


def stand_in_tree(tools, scratch, program_text):
    """Installs the build into scratch and puts stand-ins in its data folder: the tree, a working
    folder, and the twelve corridors' collection in it, all under odd names."""
    prefix = os.path.join(scratch, "prefix")
    install(tools.cmake, tools.build, prefix)
    scratch = os.path.realpath(scratch)
    tree = StandInTree(prefix, scratch, program_text)
    work = os.path.join(scratch, ODD)
    collection = write(os.path.join(work, ODD + ".sok"), twelve_corridors())
    return tree, work, collection


def report_of(stdout):
    """The stand-in's report: each key with its values in order."""
    report = {}
    for line in stdout.splitlines():
        key, _, value = line.partition("=")
        report.setdefault(key, []).append(value)
    return report


def case_levels_launcher(tools, scratch):
    """With stand-in programs: what the launchers put into the run folder for a collection's
    pack and for a folder of level files, the arguments and exit status passed through, the run
    folder gone afterwards, --help, and the launchers unchanged without --levels."""
    tree, work, _ = stand_in_tree(tools, scratch, REPORT_PROGRAM)
    scratch = os.path.realpath(scratch)
    levels_folder = os.path.join(work, ODD + " levels")
    os.mkdir(levels_folder)
    for number in (1, 3):  # a gap: the game's own rules apply to level 2
        write(os.path.join(levels_folder, "plansza%d.txt" % number), "level %d\n" % number)

    for program in PROGRAMS:
        # (what, launcher arguments, expected levels, expected index)
        runs = [
            ("a collection's pack 2", ["--levels", ODD + ".sok", "--pack", "2"],
             ["plansza1.txt ", "plansza2.txt "],
             ["plansza1.txt 11 Corridor 11", "plansza2.txt 12 Corridor 12"]),
            ("a collection's first pack", ["--levels", ODD + ".sok"],
             ["plansza%d.txt " % number for number in range(1, 11)],
             ["plansza%d.txt %d Corridor %d" % (number, number, number) for number in range(1, 11)]),
            ("a folder of level files", ["--levels", ODD + " levels"],
             ["plansza1.txt " + os.path.join(levels_folder, "plansza1.txt"),
              "plansza3.txt " + os.path.join(levels_folder, "plansza3.txt")], None),
        ]
        for what, arguments, levels, index in runs:
            what = "%s, %s" % (program, what)
            result = run([tree.launcher(program), *arguments, "--", "x", ODD], cwd=work, env=tree.env,
                         input=INPUT + "\n")
            report = report_of(result.stdout)
            check(result.returncode == 3 and result.stderr == "",
                  "%s: exit %d, %s" % (what, result.returncode, result.stderr))
            check(report["input"] == [INPUT], "%s: the program read %s" % (what, report["input"]))
            check(int(report["ignored"][0], 16) & INT_QUIT_BITS == 0,
                  "%s: the program started with SIGINT or SIGQUIT ignored: %s" % (what, report["ignored"]))
            folder = report["folder"][0]
            check(os.path.dirname(folder) == tree.runs and os.path.basename(folder).startswith(program + "."),
                  "%s: run folder %s" % (what, folder))
            check(report["argument"] == ["x", ODD], "%s: arguments %s" % (what, report["argument"]))
            check(report["links"] == ["2"], "%s: no hard link of the program: %s" % (what, report["links"]))
            for shared in ("Tekstury", "icons"):
                check(report[shared] == [os.path.join(tree.data, shared)],
                      "%s: %s %s" % (what, shared, report[shared]))
            check(sorted(report["level"]) == sorted(levels), "%s: levels %s" % (what, report["level"]))
            check(report.get("index") == index, "%s: levels.txt %s" % (what, report.get("index")))
            tree.check_no_run_folder(what)

    # A run folder on another file system, where no hard link can reach: the program is copied.
    other_system = "/dev/shm"
    if os.path.isdir(other_system) and os.stat(other_system).st_dev != os.stat(scratch).st_dev:
        runs = tempfile.mkdtemp(prefix="crandel3d runs " + ODD, dir=other_system)
        try:
            result = run([tree.launcher(), "--levels", ODD + ".sok"], cwd=work,
                         env=dict(tree.env, XDG_RUNTIME_DIR=runs), input="")
            report = report_of(result.stdout)
            check(result.returncode == 3 and report["links"] == ["1"]
                  and os.path.dirname(report["folder"][0]) == runs and os.listdir(runs) == [],
                  "run folder on another file system: exit %d, %r"
                  % (result.returncode, result.stdout + result.stderr))
        finally:
            shutil.rmtree(runs, ignore_errors=True)
    else:
        print("no other file system for the run folder: the copy of the program is not tried")

    result = run([tree.launcher(), "--help"], env=tree.env)
    check(result.returncode == 0 and "--levels PATH" in result.stdout and "--pack N" in result.stdout
          and "folder" not in report_of(result.stdout), "--help: %d %r" % (result.returncode, result.stdout))
    result = run([tree.launcher(), "x"], cwd=work, env=tree.env, input="")
    check(result.returncode == 3 and report_of(result.stdout)["folder"] == [tree.data],
          "without --levels: %d, %r" % (result.returncode, result.stdout))
    tree.check_no_run_folder("without --levels")
    check_replay_levels(tree, work, levels_folder)


def check_replay_levels(tree, work, levels_folder):
    """The replay's launcher takes its level from a folder or a collection's pack with --level
    K: the program gets planszaK.txt of its run folder before its own arguments, the key file
    made absolute; a level that the folder or pack lacks is refused before anything starts."""
    replay = "crandel3d-replay"
    shutil.copy2(os.path.join(tree.prefix, "bin", replay), tree.bin)
    write_program(os.path.join(tree.data, replay), REPORT_PROGRAM)
    runs = [  # (what, launcher arguments, level file the program gets)
        ("pack 2, level 2", ["--levels", ODD + ".sok", "--pack", "2", "--level", "2"],
         "plansza2.txt 12 Corridor 12"),
        ("a folder's level 3", ["--levels", ODD + " levels", "--level", "3"],
         "plansza3.txt " + os.path.join(levels_folder, "plansza3.txt")),
    ]
    for what, arguments, level in runs:
        what = "replay, " + what
        result = run([tree.launcher(replay), *arguments, "--max-seconds", "5", "--", ODD], cwd=work,
                     env=tree.env, input="")
        report = report_of(result.stdout)
        level_file = level.split()[0]
        check(result.returncode == 3 and report.get("argument") == [
            level_file, "--max-seconds", "5", "--", os.path.join(work, ODD)],
            "%s: exit %d, %r" % (what, result.returncode, result.stdout + result.stderr))
        check(level in report.get("index", []) + report.get("level", []),
              "%s: levels %s" % (what, report.get("index", []) + report.get("level", [])))
        tree.check_no_run_folder(what)
    for what, arguments in (("a gap in the folder", ["--levels", ODD + " levels", "--level", "2"]),
                            ("beyond the pack", ["--levels", ODD + ".sok", "--pack", "2", "--level", "3"])):
        result = run([tree.launcher(replay), *arguments], cwd=work, env=tree.env)
        check(result.returncode == 1 and result.stdout == "" and result.stderr.count("\n") == 1
              and "no level" in result.stderr, "replay, %s: %d %r" % (what, result.returncode, result.stderr))
        tree.check_no_run_folder("replay, " + what)


def case_levels_bad_input(tools, scratch):
    """Each bad input gives one line on standard error and a non-zero exit, starts nothing and
    leaves no run folder."""
    scratch = os.path.realpath(scratch)
    os.chmod(scratch, 0o755)  # reachable by the other user below
    marker = os.path.join(scratch, "started")
    tree, work, collection = stand_in_tree(tools, scratch, MARKER_PROGRAM % marker)
    os.chmod(work, 0o777)
    write(os.path.join(work, "unplayable.sok"), "#####\n#+$ #\n#####\n\n######\n#@$$.#\n######\n")
    os.mkdir(os.path.join(work, "empty"))
    write(os.path.join(work, "empty", "plansza11.txt"), "not a level the panel reaches\n")
    unreadable_file = write(os.path.join(work, "unreadable.sok"), twelve_corridors())
    unreadable_folder = os.path.join(work, "unreadable")
    os.mkdir(unreadable_folder)
    write(os.path.join(unreadable_folder, "plansza1.txt"), "level\n")
    not_a_folder = write(os.path.join(scratch, "runs are a file"), "")
    shared_runs = os.path.join(scratch, "shared runs")  # where anyone could swap a run folder
    os.mkdir(shared_runs)
    os.chmod(shared_runs, 0o777)
    os.mkdir(os.path.join(tree.data, "runs"))  # where a relative run folder place would lead
    other = as_another_user()

    # (what, launcher arguments, environment changes, command prefix, words of the line)
    cases = [
        ("a missing path", ["--levels", ODD + ".missing"], {}, [], "does not exist"),
        ("a folder with no level file", ["--levels", "empty"], {}, [], "holds no level file"),
        ("no level the game can play", ["--levels", "unplayable.sok"], {}, [], "no level the game can play"),
        ("a pack out of range", ["--levels", ODD + ".sok", "--pack", "3"], {}, [],
         "there is no pack 3: 12 levels the game can play, in 2 packs"),
        ("a pack that is no number", ["--levels", ODD + ".sok", "--pack", "2x"], {}, [], "whole number"),
        ("pack 0", ["--levels", ODD + ".sok", "--pack", "0"], {}, [], "whole number"),
        ("a pack of a folder", ["--levels", "empty", "--pack", "1"], {}, [], "is a folder"),
        ("--pack without --levels", ["--pack", "1"], {}, [], "--levels"),
        ("--levels without a path", ["--levels"], {}, [], "needs a folder"),
        ("neither file nor folder", ["--levels", "/dev/null"], {}, [], "neither"),
        ("no run folder can be made", ["--levels", ODD + ".sok"], {"XDG_RUNTIME_DIR": not_a_folder}, [],
         "cannot make a run folder"),
        ("no run folder under a missing folder", ["--levels", collection],
         {"XDG_RUNTIME_DIR": os.path.join(work, "missing")}, [], "cannot make a run folder"),
        ("a relative run folder place", ["--levels", collection], {"XDG_RUNTIME_DIR": "runs"}, [],
         "cannot make a run folder"),
        ("a temporary folder anyone may write to, without the sticky bit", ["--levels", collection],
         {"XDG_RUNTIME_DIR": "", "TMPDIR": shared_runs}, [], "no sticky bit"),
    ]
    if other:  # root reads anything
        os.chmod(unreadable_file, 0)
        os.chmod(unreadable_folder, 0)
        cases += [
            ("an unreadable collection", ["--levels", "unreadable.sok"], {}, other, "cannot read"),
            ("an unreadable folder", ["--levels", "unreadable"], {}, other, "cannot read"),
        ]
    for what, arguments, changes, runner, words in cases:
        result = run(runner + [tree.launcher(), *arguments], cwd=work, env=dict(tree.env, **changes))
        lines = result.stderr.splitlines()
        check(result.returncode != 0 and len(lines) == 1 and lines[0].startswith("crandel3d: ")
              and words in lines[0],
              "%s: exit %d, standard error %r" % (what, result.returncode, result.stderr))
        check(not os.path.exists(marker), "%s: the program was started" % what)
        tree.check_no_run_folder(what)
        check(os.listdir(shared_runs) == [], "%s: run folders left in %s" % (what, shared_runs))
        print("%s: %s" % (what, lines[0]))


def kill_stand_in(pid, log):
    """Kills a stand-in that a faulty launcher left running, and nothing else: the process must
    still be the one told of the log."""
    try:
        with open("/proc/%d/environ" % pid, "rb") as environ:
            ours = ("SIGNAL_LOG=" + log).encode() in environ.read().split(b"\0")
        if ours:
            os.kill(pid, signal.SIGKILL)  # not a child of this test: nothing to wait for
    except (FileNotFoundError, ProcessLookupError):
        pass


def process_field(pid, field):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith(field + ":"):
                return line.split()[1]
    return None


def check_signal_forwarded(tree, work, log, name, wrapper=()):
    """Sends the signal to the launcher once the program has said it is ready: the program must
    get it, the launcher end with the program's status and leave no run folder. A wrapper
    (strace) that holds the launcher in fork's return makes the signal come before the
    launcher has learnt the program's id."""
    if os.path.exists(log):
        os.remove(log)
    what = name + (" in the start window" if wrapper else "")
    launched = subprocess.Popen([*wrapper, tree.launcher(), "--levels", ODD + ".sok"], cwd=work,
                                env=dict(tree.env, SIGNAL_LOG=log), stderr=subprocess.PIPE, text=True)
    program = None
    try:
        ready = wait_for("the program to start", lambda: os.path.exists(log) and open(log).read().split())
        check(ready[0] == "ready", "the program wrote %s" % ready)
        program = int(ready[1])
        launcher = int(process_field(program, "PPid"))
        if wrapper:
            check(process_field(launcher, "State") == "t",
                  "%s: the launcher is not held in the return from fork" % what)
        os.kill(launcher, getattr(signal, name))
        try:
            code = launched.wait(SIGNAL_TIMEOUT + START_WINDOW / 1e6)
        except subprocess.TimeoutExpired:
            raise Failure("%s: the launcher and the program go on running" % what)
        told = open(log).read().strip()
        check(told == name[3:], "%s: the program got %r" % (what, told))
        check(code == 7, "%s: the launcher ended with %d, not the program's 7" % (what, code))
        check(launched.stderr.read() == "", "%s: the launcher said something" % what)
        tree.check_no_run_folder(what)
    finally:
        if launched.poll() is None:
            launched.kill()
            launched.wait()
        if program is not None:
            kill_stand_in(program, log)


def case_levels_signals(tools, scratch):
    """Every signal that would end the launcher reaches the program, whose exit status the
    launcher passes on, and the run folder goes: sent while the program runs, and sent while
    the launcher has started it but not yet learnt its id. A program killed by a signal takes
    the launcher with it, by the same signal."""
    tree, work, _ = stand_in_tree(tools, scratch, SIGNAL_PROGRAM)
    scratch = os.path.realpath(scratch)
    log = os.path.join(scratch, "signal log")
    for name in FORWARDED:
        check_signal_forwarded(tree, work, log, name)
    # strace holds the launcher (not the program, which it does not follow) in the return of
    # fork's system call.
    hold = ["strace", "-o", "/dev/null", "-e", "trace=clone,clone3",
            "-e", "inject=clone,clone3:delay_exit=%d" % START_WINDOW]
    check_signal_forwarded(tree, work, log, "SIGTERM", hold)

    result = run([tree.launcher(), "--levels", ODD + ".sok"], cwd=work,
                 env=dict(tree.env, SIGNAL_LOG=log, DIE_BY="SEGV"), timeout=SIGNAL_TIMEOUT)
    check(result.returncode == -signal.SIGSEGV and result.stderr == "",
          "a program killed by SIGSEGV: the launcher ended with %d, %r" % (result.returncode, result.stderr))
    tree.check_no_run_folder("a program killed by SIGSEGV")


# The real game under Xvfb, started by an installed launcher.

def drive_to_congratulation(xvfb, window, keys):
    """Plays the keys one action at a time; the congratulation must come with the last one."""
    play_keys(xvfb, window, keys)
    box = wait_for("the congratulation box", xvfb.boxes)[0]
    xvfb.check_box_says(box, CONGRATULATION % 1)
    xvfb.answer_box(box)
    box = wait_for("the closing box", xvfb.boxes)[0]
    xvfb.check_box_says(box, LAST_LEVEL)
    xvfb.answer_box(box)


def play_levels(launcher_folder, scratch):
    """The end-to-end run of the issue: twelve levels, two packs, level 11 played as pack 2 by
    its stored solution, the same level from a folder of level files, SIGTERM to the launcher,
    and the start-up times with and without --levels."""
    checker = os.path.join(launcher_folder, "crandel3d-levelcheck")
    launcher = os.path.join(launcher_folder, "crandel3d")
    work = os.path.join(scratch, ODD)
    os.makedirs(work, exist_ok=True)
    elsewhere = os.path.join(work, "elsewhere")
    os.mkdir(elsewhere)
    collection = write(os.path.join(work, ODD + ".sok"), twelve_corridors())
    listed = run_checked([checker, "--list", collection]).stdout.splitlines()
    check(listed[-1] == "12 levels the game can play, in 2 packs", "--list ends with %r" % listed[-1])

    # The checker's own solution for the pack's first level, stored as the checker stores it.
    solved = os.path.join(work, ODD + " solved")
    os.mkdir(solved)
    run_checked([checker, "--import", "--pack", "2", "--output-folder", solved, "--", collection])
    run_checked([checker, "--write-solutions", solved, "--", os.path.join(solved, "plansza1.txt")])
    keys = read_keys(os.path.join(solved, "plansza1.keys"))
    with open(os.path.join(solved, "plansza1.txt")) as level:
        level_11 = level.read()
    levels_folder = os.path.join(work, ODD + " levels")
    os.mkdir(levels_folder)
    shutil.copy(os.path.join(solved, "plansza1.txt"), levels_folder)

    runs = os.path.join(scratch, "runs " + ODD)
    os.mkdir(runs, 0o700)
    xvfb = Xvfb(box_title="crandel3d")
    env = dict(xvfb.env, XDG_RUNTIME_DIR=runs)
    relative_collection = os.path.relpath(collection, elsewhere)
    pack_2 = [launcher, "--levels", relative_collection, "--pack", "2"]
    try:
        times = {}
        for what, command in (("without --levels", [launcher]), ("with --levels FILE --pack 2", pack_2)):
            times[what] = []
            for _ in range(TIMED_STARTS):
                game = Launched(xvfb, command, elsewhere, env)
                try:
                    times[what].append(game.first_frame)
                    game.close(SIGNAL_TIMEOUT)
                finally:
                    game.stop()
        for what, seconds in times.items():
            print("command to first frame %s: median %.2f s of %s" % (
                what, statistics.median(seconds), ", ".join("%.2f" % s for s in seconds)))

        for what, command in (("pack 2 of the collection", pack_2),
                              ("a folder of level files",
                               [launcher, "--levels", os.path.relpath(levels_folder, elsewhere)])):
            game = Launched(xvfb, command, elsewhere, env)
            try:
                run_folders = folder_entries(runs)
                check(len(run_folders) == 1, "%s: run folders %s" % (what, run_folders))
                with open(os.path.join(runs, run_folders[0], "plansza1.txt")) as level:
                    check(level.read() == level_11,
                          "%s: the game's level 1 is not the collection's level 11" % what)
                drive_to_congratulation(xvfb, game.window, keys)
                check(game.wait_exit(SIGNAL_TIMEOUT) == 0, "%s: the game did not end with 0" % what)
                check(folder_entries(runs) == [], "%s: run folders left: %s" % (what, folder_entries(runs)))
            finally:
                game.stop()

        game = Launched(xvfb, pack_2, elsewhere, env)
        try:
            game.process.send_signal(signal.SIGTERM)
            code = game.wait_exit(SIGNAL_TIMEOUT)
            check(code == -signal.SIGTERM, "after SIGTERM the launcher ended with %d, not by it" % code)
            check(not xvfb.main_windows(), "the game's window is still there after SIGTERM")
            check(folder_entries(runs) == [], "run folders left after SIGTERM: %s" % folder_entries(runs))
        finally:
            game.stop()
    finally:
        xvfb.stop()


def case_levels_play(tools, scratch):
    """An installed tree, its prefix named oddly, plays other levels from an unrelated folder."""
    prefix = os.path.join(scratch, ODD, "prefix")
    install(tools.cmake, tools.build, prefix)
    play_levels(os.path.join(prefix, "bin"), scratch)


def case_levels_debian_package(tools, scratch):
    """The launcher of the unpacked Debian package plays other levels the same way."""
    os.makedirs(os.path.join(scratch, ODD))
    unpacked = os.path.join(scratch, ODD, "unpacked")
    run_checked(["dpkg-deb", "-x", made_package(tools), unpacked])
    play_levels(os.path.join(unpacked, "usr", "games"), scratch)


CASES = [
    Case("install_levels_launcher", case_levels_launcher),
    Case("install_levels_bad_input", case_levels_bad_input),
    Case("install_levels_signals", case_levels_signals),
    Case("install_levels_play", case_levels_play),
    Case("install_levels_debian_package", case_levels_debian_package, fixture_required="debian_package"),
]


if __name__ == "__main__":
    sys.exit(main(CASES, arguments=TOOL_ARGUMENTS, run=in_scratch))
