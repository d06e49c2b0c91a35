#!/usr/bin/env python3
# Tests of playing other levels through the installed launchers: a collection in the common text
# format, a folder of level files or one level file, played from a run folder of the launcher's
# own that goes with the program; the game goes on from level to level and keeps the player's
# progress, the prototype and the replay take a pack of ten. Every path the launchers see holds
# spaces, quotes and a leading dash.
# Usage: crandel3d_levels_test.py --list-cases | <cmake> <cpack> <source folder> <build folder> <version> <case>
import os
import random
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness.cases import Case, main  # noqa: E402
from harness.checks import Failure, check, wait_for  # noqa: E402
from harness.desktop import IceWM, focus_window  # noqa: E402
from harness.display import Xvfb  # noqa: E402
from harness.game import CONGRATULATION, LAST_LEVEL  # noqa: E402
from harness.install import (DATA_FOLDER, PROGRAMS, TOOL_ARGUMENTS, as_another_user, in_scratch,  # noqa: E402
                             install, made_package, put_runner, run, run_checked, write_program)
from harness.keys import play_keys, read_keys  # noqa: E402
from harness.programs import Launched  # noqa: E402
from harness.titles import STATUS_PREFIX  # noqa: E402

ODD = "-a b 'c' \"d\""  # a leading dash, spaces and both quotes: in every path the launchers get
INPUT = "typed " + ODD  # the launchers' standard input, which the stand-in reads
INT_QUIT_BITS = (1 << (signal.SIGINT - 1)) | (1 << (signal.SIGQUIT - 1))  # in /proc's SigIgn mask
TIMED_STARTS = 3       # starts timed with and without --levels
SIGNAL_TIMEOUT = 10.0  # s for a signal to end the program and the launcher
START_WINDOW = 5000000  # us that strace holds the launcher in the return from fork
COLLECTION_PROGRAM = "crandel3d-collection"  # what the game's launcher starts for --levels
KILL_ROUNDS = 40       # runs killed at a random moment while levels are being finished
KILL_DELAY = 0.05      # s at most before the kill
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
        for program in PROGRAMS + (COLLECTION_PROGRAM,):
            write_program(os.path.join(self.data, program), program_text)
        put_runner(os.path.join(prefix, DATA_FOLDER), self.data)
        self.runs = os.path.join(scratch, "runs " + ODD)
        os.mkdir(self.runs)
        os.chmod(self.runs, 0o1777)  # the other user's launcher may make its run folder here too
        self.state = os.path.join(scratch, "state " + ODD)
        self.env = dict(os.environ, XDG_RUNTIME_DIR=self.runs, XDG_STATE_HOME=self.state)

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
    """With stand-in programs: what the prototype's launcher puts into the run folder for a
    collection's pack and for a folder of level files, the exit status passed through, the run
    folder gone afterwards, --help, and the launchers unchanged without --levels; the game's
    launcher serving the levels one by one; the replay's taking one level."""
    tree, work, _ = stand_in_tree(tools, scratch, REPORT_PROGRAM)
    scratch = os.path.realpath(scratch)
    levels_folder = os.path.join(work, ODD + " levels")
    os.mkdir(levels_folder)
    for number in (1, 3):  # a gap: the game's own rules apply to level 2
        write(os.path.join(levels_folder, "plansza%d.txt" % number), "level %d\n" % number)

    for program in ("crandel3d-prototype",):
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
            result = run([tree.launcher(program), *arguments], cwd=work, env=tree.env, input=INPUT + "\n")
            report = report_of(result.stdout)
            check(result.returncode == 3 and result.stderr == "",
                  "%s: exit %d, %s" % (what, result.returncode, result.stderr))
            check(report["input"] == [INPUT], "%s: the program read %s" % (what, report["input"]))
            check(int(report["ignored"][0], 16) & INT_QUIT_BITS == 0,
                  "%s: the program started with SIGINT or SIGQUIT ignored: %s" % (what, report["ignored"]))
            folder = report["folder"][0]
            check(os.path.dirname(folder) == tree.runs and os.path.basename(folder).startswith(program + "."),
                  "%s: run folder %s" % (what, folder))
            check("argument" not in report, "%s: arguments %s" % (what, report.get("argument")))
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
            result = run([tree.launcher("crandel3d-prototype"), "--levels", ODD + ".sok"], cwd=work,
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
    result = run([tree.launcher()], cwd=work, env=tree.env, input="")
    check(result.returncode == 3 and report_of(result.stdout)["folder"] == [tree.data],
          "without --levels: %d, %r" % (result.returncode, result.stdout))
    tree.check_no_run_folder("without --levels")
    check_game_levels(tree, work, levels_folder)
    check_replay_levels(tree, work, levels_folder)


# Asks the launcher for levels as the game does, on its end of the socket, and says what it got
# and what the run folder held.
TALKING_PROGRAM = """#!/bin/sh
echo "folder=$(pwd -P)"
for argument in "$@"; do echo "argument=$argument"; done
while read -r request; do
  echo "$request" >&3
  read -r answer <&3 && echo "answer=$answer"
done
for level in plansza*.txt; do [ ! -e "$level" ] || echo "level=$level $(readlink "$level")"; done
exit 3
"""


def check_game_levels(tree, work, levels_folder):
    """The game's launcher starts the collection program with the channel and the selector's
    range, and answers its requests: the level to begin with, the next after each finished one
    (kept as finished), the level the selector asks for or none, and won after the last level;
    each level's file is put into the run folder when it is asked for, and only then."""
    write_program(os.path.join(tree.data, COLLECTION_PROGRAM), TALKING_PROGRAM)
    my_levels = os.path.join(work, "my levels")
    os.mkdir(my_levels)
    shutil.copy(os.path.join(tree.prefix, DATA_FOLDER, "plansza1.txt"), my_levels)
    title = ' "Corridor %d"'
    runs = [  # (what, levels, requests, answers, the run folder's levels, finished after)
        ("one level file of the game", "my levels/plansza1.txt", ["start", "finished 1"],
         ["play 1 plansza1.txt: poziom 1 (ukończone 0 z 1)", "won"], ["plansza1.txt "], [1]),
        ("a collection", ODD + ".sok",
         ["start", "finished 1", "select 12", "select 13", "finished 12"],
         ["play 1 %s.sok: poziom 1%s (ukończone 0 z 12)" % (ODD, title % 1),
          "play 2 %s.sok: poziom 2%s (ukończone 1 z 12)" % (ODD, title % 2),
          "play 12 %s.sok: poziom 12%s (ukończone 1 z 12)" % (ODD, title % 12), "none", "won"],
         ["plansza1.txt ", "plansza12.txt ", "plansza2.txt "], [1, 12]),
        ("a folder of level files", ODD + " levels", ["start", "finished 1", "select 2", "finished 3"],
         ["play 1 %s levels: poziom 1 (ukończone 0 z 2)" % ODD, "play 3 %s levels: poziom 3 (ukończone 1 z 2)" % ODD,
          "none", "won"],
         ["plansza1.txt " + os.path.join(levels_folder, "plansza1.txt"),
          "plansza3.txt " + os.path.join(levels_folder, "plansza3.txt")], [1, 3]),
        ("a request the run cannot answer", ODD + ".sok", ["finished 99"], [], [], []),
    ]
    for what, levels, requests, answers, files, finished in runs:
        what = "crandel3d, " + what
        result = run([tree.launcher(), "--levels", levels, "--forget"], cwd=work, env=tree.env,
                     input="\n".join(requests) + "\n")
        report = report_of(result.stdout)
        check(result.returncode == 3, "%s: exit %d, %r" % (what, result.returncode, result.stderr))
        folder = report["folder"][0]
        check(os.path.dirname(folder) == tree.runs and os.path.basename(folder).startswith("crandel3d."),
              "%s: run folder %s" % (what, folder))
        last = {".sok": "12", "vels": "3", ".txt": "1"}[levels[-4:]]
        check(report["argument"] == ["--channel", "3", "--range", "1", last], "%s: arguments %s" % (what, report["argument"]))
        check(report.get("answer", []) == answers, "%s: answers %s" % (what, report.get("answer")))
        check(sorted(report.get("level", [])) == files, "%s: levels %s" % (what, report.get("level")))
        tree.check_no_run_folder(what)
        listed = run_checked([tree.launcher(), "--levels", levels, "--list"], cwd=work, env=tree.env).stdout
        marked = [int(line.split()[2]) for line in listed.splitlines() if line.startswith("[finished] level ")]
        check(marked == finished, "%s: --list marks %s as finished:\n%s" % (what, marked, listed))


def check_replay_levels(tree, work, levels_folder):
    """The replay's launcher takes its level from a folder or a collection's pack with --level
    K: the program gets planszaK.txt of its run folder before its own arguments, the key file
    made absolute; a level that the folder or pack lacks is refused before anything starts."""
    replay = "crandel3d-replay"
    shutil.copy2(os.path.join(tree.prefix, "bin", replay), tree.bin)
    write_program(os.path.join(tree.data, replay), REPORT_PROGRAM)
    runs = [  # (what, launcher arguments, level file the program gets, the name its lines give it)
        ("pack 2, level 2", ["--levels", ODD + ".sok", "--pack", "2", "--level", "2"],
         "plansza2.txt 12 Corridor 12", ODD + ".sok level 12"),
        ("a folder's level 3", ["--levels", ODD + " levels", "--level", "3"],
         "plansza3.txt " + os.path.join(levels_folder, "plansza3.txt"), ODD + " levels/plansza3.txt"),
    ]
    for what, arguments, level, name in runs:
        what = "replay, " + what
        result = run([tree.launcher(replay), *arguments, "--max-seconds", "5", "--", ODD], cwd=work,
                     env=tree.env, input="")
        report = report_of(result.stdout)
        level_file = level.split()[0]
        check(result.returncode == 3 and report.get("argument") == [
            "--level-name", name, level_file, "--max-seconds", "5", "--", os.path.join(work, ODD)],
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
    # Strips of other games: nothing to push; and levels wider than the board.
    write(os.path.join(work, "other game.sok"), "#####\n#@ .#\n#####\n\n#####\n#@*.#\n#####\n\n#####\n#@*##\n#####\n")
    too_wide = "#" * 22 + "\n#@$." + " " * 17 + "#\n" + "#" * 22 + "\n\n"
    write(os.path.join(work, "too wide.sok"), too_wide * 4)
    write(os.path.join(work, "mixed.sok"), corridor(1) + "\n" + too_wide)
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

    # (what, launcher arguments, environment changes, command prefix, words of the line); a wrong
    # command line ends with status 2, anything else with 1
    usage_errors = {"a pack that is no number", "pack 0", "a pack of a folder", "--pack without --levels",
                    "--levels without a path", "an unknown option", "a stray argument", "--level and --pack",
                    "the prototype's unknown option", "the prototype's stray argument"}
    cases = [
        ("an unknown option", ["--bogus"], {}, [], "unknown option --bogus"),
        ("a stray argument", ["--levels", ODD + ".sok", "x"], {}, [], "but 'x' was given"),
        ("--level and --pack", ["--levels", ODD + ".sok", "--level", "2", "--pack", "1"], {}, [], "give one"),
        ("a level the collection lacks", ["--levels", ODD + ".sok", "--level", "13"], {}, [],
         ".sok: there is no level 13"),
        ("a level the game cannot play", ["--levels", "mixed.sok", "--level", "2"], {}, [],
         "mixed.sok: level 2 cannot be played: the level is 22 by 3 cells, larger than the board of 20"),
        ("a collection the game can play nothing of", ["--levels", "unplayable.sok"], {}, [],
         "unplayable.sok: no level the game can play: 2 levels: 1 with more boxes than targets, "
         "1 with the player on a goal"),
        ("files of another game", ["--levels", "other game.sok"], {}, [],
         "other game.sok: no level the game can play: 3 levels: 2 with every box already on a target, "
         "1 without a box"),
        ("levels larger than the board", ["--levels", "too wide.sok"], {}, [],
         "too wide.sok: no level the game can play: 4 levels, all larger than the 20 by 20 board"),
        ("a missing path", ["--levels", ODD + ".missing"], {}, [], "does not exist"),
        ("a folder with no level file", ["--levels", "empty"], {}, [], "holds no level file"),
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
    prototype = tree.launcher("crandel3d-prototype")
    cases += [
        ("the prototype's unknown option", ["--levels", ODD + ".sok", "--list"], {}, [], "unknown option --list"),
        ("the prototype's stray argument", ["x"], {}, [], "but 'x' was given"),
        ("the prototype's levels larger than the board", ["--levels", "too wide.sok"], {}, [],
         "4 levels, all larger than the 20 by 20 board"),
    ]
    for what, arguments, changes, runner, words in cases:
        launcher = prototype if what.startswith("the prototype") else tree.launcher()
        result = run(runner + [launcher, *arguments], cwd=work, env=dict(tree.env, **changes))
        lines = result.stderr.splitlines()
        status = 2 if what in usage_errors else 1
        check(result.returncode == status and len(lines) == 1
              and lines[0].startswith(os.path.basename(launcher) + ": ") and words in lines[0],
              "%s: exit %d, not %d, standard error %r" % (what, result.returncode, status, result.stderr))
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


# Tells the launcher that the levels of $FINISH were finished, $ROUNDS times over, as the game
# does; logs each one once the launcher has answered, that is once it has kept it.
FINISHING_PROGRAM = """#!/bin/sh
round=0
while [ $round -lt "${ROUNDS:-1}" ]; do
  for level in $FINISH; do
    echo "finished $level" >&3
    read -r answer <&3 || exit 4
    echo "$level" >>"$FINISHED_LOG"
  done
  round=$((round + 1))
done
exit 3
"""


def listed_finished(tree, work):
    """The levels --list marks as finished; the progress file must have parsed, without a word."""
    result = run([tree.launcher(), "--levels", ODD + ".sok", "--list"], cwd=work, env=tree.env)
    check(result.returncode == 0 and result.stderr == "",
          "--list: exit %d, %r" % (result.returncode, result.stderr))
    return {int(line.split()[2]) for line in result.stdout.splitlines() if line.startswith("[finished] level ")}


def case_levels_progress(tools, scratch):
    """The progress of a collection survives SIGKILL of the run at any moment: the file always
    parses and holds every level the launcher had answered for. Two runs of one collection at
    once keep each other's levels."""
    tree, work, _ = stand_in_tree(tools, scratch, FINISHING_PROGRAM)
    every_level = " ".join(str(number) for number in range(1, 13))
    kept_in_all = 0
    for round_number in range(KILL_ROUNDS):
        log = write(os.path.join(os.path.realpath(scratch), "finished log %d" % round_number), "")
        launched = subprocess.Popen([tree.launcher(), "--levels", ODD + ".sok", "--forget"], cwd=work,
                                    env=dict(tree.env, FINISH=every_level, FINISHED_LOG=log),
                                    stderr=subprocess.DEVNULL)
        time.sleep(random.uniform(0, KILL_DELAY))
        launched.kill()
        launched.wait()
        answered = {int(line) for line in open(log).read().split()}
        finished = listed_finished(tree, work)
        check(answered <= finished, "levels answered %s, but kept %s" % (sorted(answered), sorted(finished)))
        kept_in_all += len(finished)
        for folder in folder_entries(tree.runs):  # a killed launcher leaves its run folder
            shutil.rmtree(os.path.join(tree.runs, folder))
    print("%d runs killed at random moments, %d finished levels kept in all" % (KILL_ROUNDS, kept_in_all))

    run_checked([tree.launcher(), "--levels", ODD + ".sok", "--forget", "--list"], cwd=work, env=tree.env)
    log = write(os.path.join(os.path.realpath(scratch), "finished log, two at once"), "")
    runs = [subprocess.Popen([tree.launcher(), "--levels", ODD + ".sok"], cwd=work, stderr=subprocess.PIPE,
                             text=True, env=dict(tree.env, FINISH=levels, FINISHED_LOG=log, ROUNDS="20"))
            for levels in ("1 3 5 7 9 11", "2 4 6 8 10 12")]
    for launched in runs:
        code = launched.wait(SIGNAL_TIMEOUT)
        check(code == 3 and launched.stderr.read() == "", "a run at once with another ended with %d" % code)
    check(listed_finished(tree, work) == set(range(1, 13)), "two runs at once lost levels: %s"
          % sorted(listed_finished(tree, work)))


# The real game under Xvfb, started by an installed launcher.

def stored_solutions(checker, work, collection):
    """Each level's keys, as the checker stores its solution: the collection's packs written out
    and solved. The corridors are all playable, so level n is pack (n+9)//10, place (n-1)%10+1."""
    keys, texts = {}, {}
    for pack in (1, 2):
        folder = os.path.join(work, "%s pack %d" % (ODD, pack))
        os.mkdir(folder)
        run_checked([checker, "--import", "--pack", str(pack), "--output-folder", folder, "--", collection])
        files = sorted(name for name in os.listdir(folder) if name.startswith("plansza"))
        run_checked([checker, "--write-solutions", folder, "--", *(os.path.join(folder, name) for name in files)])
        for place in range(1, 11 if pack == 1 else 3):
            number = (pack - 1) * 10 + place
            keys[number] = read_keys(os.path.join(folder, "plansza%d.keys" % place))
            with open(os.path.join(folder, "plansza%d.txt" % place)) as level:
                texts[number] = level.read()
    return keys, texts


class PlayThrough:
    """The game on the collection under a window manager, one run at a time: each level
    finished by its stored solution, what follows it checked on the screen and in the run folder."""

    def __init__(self, xvfb, launcher, collection, elsewhere, env, runs, solutions):
        self.xvfb, self.launcher, self.collection = xvfb, launcher, collection
        self.elsewhere, self.env, self.runs = elsewhere, env, runs
        self.keys, self.texts = solutions
        self.game = None

    def start(self, *options, expected):
        self.game = Launched(self.xvfb, [self.launcher, "--levels", self.collection, *options], self.elsewhere,
                             self.env)
        self.check_in_play(expected, "start with %s" % (options,))

    def check_in_play(self, number, what):
        """Level `number` in play: the title names it, the run folder holds its level text."""
        def titled():
            name = self.xvfb.window_name(self.game.window)
            return name.startswith(STATUS_PREFIX) and ': poziom %d "Corridor %d"' % (number, number) in name
        wait_for("%s: level %d in the title" % (what, number), titled)
        folders = folder_entries(self.runs)
        check(len(folders) == 1, "%s: run folders %s" % (what, folders))
        with open(os.path.join(self.runs, folders[0], "plansza%d.txt" % number)) as level:
            check(level.read() == self.texts[number], "%s: the run folder's level %d is another" % (what, number))

    def finish(self, number, then):
        """Plays level `number`: its congratulation, then level `then` in play with no other box,
        or, with then None, the closing message and the game's end with 0."""
        focus_window(self.xvfb, self.game.window)
        play_keys(self.xvfb, self.game.window, self.keys[number])
        box = wait_for("the congratulation for level %d" % number, self.xvfb.boxes)[0]
        self.xvfb.check_box_says(box, CONGRATULATION % number)
        self.xvfb.answer_box(box)
        if then is None:
            box = wait_for("the closing box", self.xvfb.boxes)[0]
            self.xvfb.check_box_says(box, LAST_LEVEL)
            self.xvfb.answer_box(box)
            check(self.game.wait_exit(SIGNAL_TIMEOUT) == 0, "the game did not end with 0 after the last level")
            check(folder_entries(self.runs) == [], "run folders left: %s" % folder_entries(self.runs))
            return
        self.check_in_play(then, "after level %d" % number)
        check(not self.xvfb.boxes(), "a box after level %d's congratulation" % number)
        check(self.game.running(), "the game ended after level %d" % number)

    def close(self):
        self.game.close(SIGNAL_TIMEOUT)
        self.game = None

    def stop(self):
        if self.game:
            self.game.stop()


def check_sigterm(xvfb, launcher, collection, elsewhere, env, runs):
    """SIGTERM to the launcher ends the game by it, its window and its run folder gone."""
    game = Launched(xvfb, [launcher, "--levels", collection], elsewhere, env)
    try:
        game.process.send_signal(signal.SIGTERM)
        code = game.wait_exit(SIGNAL_TIMEOUT)
        check(code == -signal.SIGTERM, "after SIGTERM the launcher ended with %d, not by it" % code)
        check(not xvfb.main_windows(), "the game's window is still there after SIGTERM")
        check(folder_entries(runs) == [], "run folders left after SIGTERM: %s" % folder_entries(runs))
    finally:
        game.stop()


def play_levels(launcher_folder, scratch, whole=True):
    """The end-to-end run: a collection of twelve levels played through, each level by its
    stored solution: level 1 leads to level 2, level 10 to 11 (pack 2's first), level 12 to the
    closing message; a new start goes to the first unfinished level, --level 5 to level 5,
    --forget back to level 1. Then SIGTERM to the launcher, and the start-up times with and
    without --levels. Not whole: level 1 to 2, the new start at 2, level 12 to the end, SIGTERM."""
    checker = os.path.join(launcher_folder, "crandel3d-levelcheck")
    launcher = os.path.join(launcher_folder, "crandel3d")
    work = os.path.join(scratch, ODD)
    os.makedirs(work, exist_ok=True)
    elsewhere = os.path.join(work, "elsewhere")
    os.mkdir(elsewhere)
    collection = write(os.path.join(work, ODD + ".sok"), twelve_corridors())
    solutions = stored_solutions(checker, work, collection)

    runs = os.path.join(scratch, "runs " + ODD)
    os.mkdir(runs, 0o700)
    xvfb = Xvfb(box_title="crandel3d")
    window_manager = None
    env = dict(xvfb.env, XDG_RUNTIME_DIR=runs, XDG_STATE_HOME=os.path.join(scratch, "state " + ODD))
    relative_collection = os.path.relpath(collection, elsewhere)
    play = PlayThrough(xvfb, launcher, relative_collection, elsewhere, env, runs, solutions)
    try:
        window_manager = IceWM(xvfb)
        play.start(expected=1)
        play.finish(1, then=2)
        play.close()
        play.start(expected=2)  # where the player left off
        play.close()
        if not whole:
            play.start("--level", "12", expected=12)
            play.finish(12, then=None)
            check_sigterm(xvfb, launcher, relative_collection, elsewhere, env, runs)
            return
        play.start("--level", "10", expected=10)
        play.finish(10, then=11)
        play.finish(11, then=12)
        play.finish(12, then=None)
        play.start(expected=2)  # 2 to 9 are still to play
        play.close()
        play.start("--level", "5", expected=5)
        play.close()
        play.start("--forget", expected=1)
        play.close()

        times = {}
        for what, command in (("without --levels", [launcher]),
                              ("with --levels FILE", [launcher, "--levels", relative_collection])):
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
        check_sigterm(xvfb, launcher, relative_collection, elsewhere, env, runs)
    finally:
        play.stop()
        if window_manager:
            window_manager.stop()
        xvfb.stop()


def case_levels_play(tools, scratch):
    """An installed tree, its prefix named oddly, plays other levels from an unrelated folder."""
    prefix = os.path.join(scratch, ODD, "prefix")
    install(tools.cmake, tools.build, prefix)
    play_levels(os.path.join(prefix, "bin"), scratch)


def case_levels_debian_package(tools, scratch):
    """The launcher of the unpacked Debian package plays a collection through the same way: the
    installed tree's case has shown the rest, which the package's files do not change."""
    os.makedirs(os.path.join(scratch, ODD))
    unpacked = os.path.join(scratch, ODD, "unpacked")
    run_checked(["dpkg-deb", "-x", made_package(tools), unpacked])
    play_levels(os.path.join(unpacked, "usr", "games"), scratch, whole=False)


CASES = [
    Case("install_levels_launcher", case_levels_launcher),
    Case("install_levels_bad_input", case_levels_bad_input),
    Case("install_levels_signals", case_levels_signals),
    Case("install_levels_progress", case_levels_progress),
    Case("install_levels_play", case_levels_play),
    Case("install_levels_debian_package", case_levels_debian_package, fixture_required="debian_package"),
]


if __name__ == "__main__":
    sys.exit(main(CASES, arguments=TOOL_ARGUMENTS, run=in_scratch))
