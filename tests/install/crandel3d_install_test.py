#!/usr/bin/env python3
# Tests of the installed game: the tree that `cmake --install` writes into a temporary prefix and
# the Debian package that CPack makes, checked with the desktop's own validators and played from
# a folder that has nothing to do with the game.
# Usage: crandel3d_install_test.py --list-cases | <cmake> <cpack> <source folder> <build folder> <version> <case>
# with CRANDEL3D_ICON_SIZES="16 32 ..." in the environment: the sizes of the icons that the build draws.
import os
import re
import shutil
import stat
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness.cases import Case, main  # noqa: E402
from harness.checks import Failure, check, wait_for  # noqa: E402
from harness.display import Xvfb  # noqa: E402
from harness.game import icon_sizes  # noqa: E402
from harness.install import (DATA_FOLDER, PROGRAMS, RUNNER, TOOL_ARGUMENTS, as_another_user,  # noqa: E402
                             in_scratch, install, made_package, package_folder, put_runner, run,
                             run_checked, write_program)
from harness.programs import Launched  # noqa: E402
from harness.titles import status  # noqa: E402

APP_ID = "io.github.crandel3d.crandel3d"
REPLAY = "crandel3d-replay"  # in the data folder too, with the game's icons
COLLECTION = "crandel3d-collection"  # the game going on through --levels, only in the data folder
COMMANDS = PROGRAMS + ("crandel3d-levelcheck", REPLAY)
# One page a command; the prototype's and the replay's are links to the game's.
MANUAL_PAGES = ("share/man/man6/crandel3d.6.gz", "share/man/man6/crandel3d-prototype.6.gz",
                "share/man/man6/crandel3d-levelcheck.6.gz", "share/man/man6/crandel3d-replay.6.gz")
DOCUMENTS = ("share/doc/crandel3d/copyright", "share/doc/crandel3d/changelog.gz")
LINTIAN_OVERRIDES = "share/lintian/overrides/crandel3d"
METAINFO = "share/metainfo/%s.metainfo.xml" % APP_ID
DESKTOP_ENTRY = "share/applications/%s.desktop" % APP_ID

CAMERA_SETTLE = 60.0   # s at most for the camera to fly in over level 1, slower on a busy machine
BRICK_SHARE = 0.2      # of the screen at least, once the camera is behind the vehicle on level 1


def expected_files(launcher_folder):
    """Every file of an installed tree, relative to its prefix (the package adds its lintian
    overrides)."""
    files = {os.path.join(launcher_folder, command) for command in COMMANDS}
    files |= {os.path.join(DATA_FOLDER, program) for program in PROGRAMS + (REPLAY, COLLECTION, RUNNER)}
    files |= {os.path.join(DATA_FOLDER, "plansza%d.txt" % number) for number in range(1, 11)}
    files |= {os.path.join(DATA_FOLDER, "Tekstury", "Tekstura%d.bmp" % number) for number in range(1, 13)}
    for size in icon_sizes():
        files.add("share/icons/hicolor/%dx%d/apps/crandel3d.png" % (size, size))
        files |= {os.path.join(DATA_FOLDER, "icons", "%s-%d.png" % (program, size)) for program in PROGRAMS}
    files |= {DESKTOP_ENTRY, METAINFO, *DOCUMENTS, *MANUAL_PAGES}
    return files


def files_under(folder):
    found = set()
    for root, _, names in os.walk(folder):
        found |= {os.path.relpath(os.path.join(root, name), folder) for name in names}
    return found


def check_files(folder, launcher_folder):
    found, expected = files_under(folder), expected_files(launcher_folder)
    check(found == expected, "files missing: %s; files not expected: %s"
          % (sorted(expected - found), sorted(found - expected)))
    for command in COMMANDS:
        mode = os.stat(os.path.join(folder, launcher_folder, command)).st_mode
        check(mode & stat.S_IXOTH, "%s is not executable for everyone" % command)


STRING_ESCAPES = {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}


def desktop_entry(path):
    """The groups of a desktop entry, {group: {key: value}}, the values unescaped as strings."""
    groups, group = {}, None
    with open(path, encoding="utf-8") as entry:
        for line in entry.read().splitlines():
            if line.startswith("[") and line.endswith("]"):
                group = groups.setdefault(line[1:-1], {})
            elif "=" in line and not line.startswith("#"):
                key, value = line.split("=", 1)
                group[key.strip()] = re.sub(r"\\(.)", lambda escape: STRING_ESCAPES.get(escape.group(1), escape.group(0)),
                                            value.strip())
    return groups


def exec_arguments(value):
    """The arguments of an Exec value as the desktop entry format reads them: separated by
    spaces, an argument in double quotes with \\" \\` \\$ \\\\ escaped inside them, and %% a lone %."""
    arguments, current, quoted, index = [], None, False, 0
    while index < len(value):
        char = value[index]
        if quoted and char == "\\" and value[index + 1:index + 2] in ('"', "`", "$", "\\"):
            index += 1
            current += value[index]
        elif char == '"':
            quoted = not quoted
            current = current or ""
        elif char == " " and not quoted:
            if current is not None:
                arguments.append(current)
            current = None
        else:
            current = (current or "") + char
        index += 1
    check(not quoted, "an unclosed quote in Exec=%s" % value)
    if current is not None:
        arguments.append(current)
    return [argument.replace("%%", "%") for argument in arguments]


def check_desktop_entry(path, launcher_folder):
    """The menu entry passes its validator and names the launchers in launcher_folder by their
    absolute paths, for the game and for its prototype action."""
    result = run_checked(["desktop-file-validate", path])
    check(result.stdout.strip() == "", "desktop-file-validate: %s" % result.stdout)
    groups = desktop_entry(path)
    entry, action = groups["Desktop Entry"], groups.get("Desktop Action prototype", {})
    game = os.path.join(launcher_folder, "crandel3d")
    check(exec_arguments(entry["Exec"]) == [game] and entry.get("TryExec") == game,
          "Exec=%s, TryExec=%s: not the launcher %s" % (entry["Exec"], entry.get("TryExec"), game))
    check(entry.get("Actions") == "prototype;" and exec_arguments(action.get("Exec", "")) ==
          [os.path.join(launcher_folder, "crandel3d-prototype")],
          "the prototype action: Actions=%s, Exec=%s" % (entry.get("Actions"), action.get("Exec")))
    return entry


def check_hardened(programs, unstripped=False):
    """hardening-check finds the protections of Debian's own packages in each program. The
    control-flow protection it cannot see on Debian 12: the C library's start files carry no mark
    of it, so the linker marks no program, not even Debian's own. That the compiler put it in
    shows in an unstripped program, whose main begins with the landing mark of indirect jumps."""
    for program in programs:
        result = run(["hardening-check", "--nocfprotection", program])
        check(result.returncode == 0, "hardening-check %s: %s%s" % (program, result.stdout, result.stderr))
        if unstripped:
            code = run_checked(["objdump", "-d", "--no-show-raw-insn", "--disassemble=main", program]).stdout
            first = re.search(r"<main>:\n\s*[0-9a-f]+:\s*(\S+)", code)
            check(first and first.group(1) == "endbr64", "%s: main begins with %s, not endbr64"
                  % (program, first and first.group(1)))


def brick_share(picture):
    """The share of the screen in the reddish brown of the wall texture: an untextured scene is
    grey and white, and without level 1 there is no wall to draw."""
    colours = picture.colours(0, 0, picture.width, picture.height)
    bricks = sum(count for (red, green, blue), count in colours.items()
                 if red >= 60 and red >= 1.5 * green and red >= 1.5 * blue)
    return bricks / (picture.width * picture.height)


def play(command, path=None):
    """Starts the command in a new folder outside the tree (with the given PATH) and checks what
    the player sees: no error box, the textured walls of level 1, the vehicle driving on it, and
    exit code 0 after the window manager's close command."""
    elsewhere = tempfile.mkdtemp(prefix="crandel3d-elsewhere-")
    try:
        with Xvfb(box_title="crandel3d") as xvfb, Launched(
                xvfb, command, elsewhere, dict(xvfb.env, PATH=path) if path else xvfb.env) as game:
            wait_for("the vehicle to settle", lambda: xvfb.window_name(game.window) == status(1, 0))

            shares = []

            def walls_textured():
                shares.append(brick_share(xvfb.screenshot()))
                return shares[-1] >= BRICK_SHARE

            try:
                wait_for("the textured walls", walls_textured, timeout=CAMERA_SETTLE)
            except Failure:
                raise Failure("brick-coloured share of the screen %.3f at most, not %.2f: no textures or no "
                              "level 1" % (max(shares), BRICK_SHARE))

            # Up drives forward from level 1's start; on an empty board it would do nothing.
            xvfb.xdotool("keydown", "Up")
            try:
                wait_for("the vehicle to drive off", lambda: xvfb.window_name(game.window) == status(0, 0))
            finally:
                xvfb.xdotool("keyup", "Up")
            check(not xvfb.boxes(), "an error box came up")
            game.close(30)
    finally:
        shutil.rmtree(elsewhere, ignore_errors=True)


# The cases. Each gets the tools and a temporary folder; a failed check raises Failure.

def case_metadata(tools, scratch):
    """The installed tree holds exactly the expected files, and the desktop entry, the AppStream
    metadata and the manual pages pass their validators without a warning and agree with it."""
    prefix = os.path.join(scratch, "prefix")
    install(tools.cmake, tools.build, prefix)
    check_files(prefix, "bin")

    entry = check_desktop_entry(os.path.join(prefix, DESKTOP_ENTRY), os.path.join(prefix, "bin"))
    check(entry["Icon"] == "crandel3d" and entry["StartupWMClass"] == "crandel3d",
          "Icon %s, StartupWMClass %s" % (entry["Icon"], entry["StartupWMClass"]))
    check(entry["Categories"].split(";")[:2] == ["Game", "LogicGame"], "Categories " + entry["Categories"])

    metainfo = os.path.join(prefix, METAINFO)
    # The file alone, then the tree, where the launchable desktop entry must be found.
    for command in (["validate", "--no-net", metainfo], ["validate-tree", "--no-net", prefix]):
        result = run(["appstreamcli", *command])
        warnings = [line for line in result.stdout.splitlines() if line.strip()[:2] in ("W:", "E:")]
        check(result.returncode == 0 and not warnings, "appstreamcli %s: %s" % (command[0], result.stdout))
    text = open(metainfo).read()
    for expected in ("<launchable type=\"desktop-id\">%s.desktop</launchable>" % APP_ID,
                     "<release version=\"%s\"" % tools.version, "<content_rating type=\"oars-1.1\"",
                     *("<binary>%s</binary>" % command for command in COMMANDS)):
        check(expected in text, "the metadata lack " + expected)

    # Rendered for a terminal that knows the Polish letters and for one that does not.
    for page in MANUAL_PAGES:
        for locale in ("C.UTF-8", "C"):
            result = run(["man", "--warnings", "-l", os.path.join(prefix, page)],
                         env=dict(os.environ, LC_ALL=locale, MANWIDTH="80"))
            check(result.returncode == 0 and result.stderr == "",
                  "man --warnings on %s (%s): %s" % (page, locale, result.stderr))
            check("EXIT STATUS" in result.stdout, "%s has no EXIT STATUS" % page)

    level = os.path.join(prefix, DATA_FOLDER, "plansza1.txt")
    run_checked([os.path.join(prefix, "bin", "crandel3d-levelcheck"), level])
    check_hardened([os.path.join(prefix, "bin", "crandel3d-levelcheck"),
                    *(os.path.join(prefix, DATA_FOLDER, program) for program in PROGRAMS + (REPLAY, COLLECTION, RUNNER))],
                   unstripped=True)

    # Without a display the toolkit ends the game with status 1 and a message, as its manual says.
    result = run([os.path.join(prefix, "bin", "crandel3d")],
                 env={key: value for key, value in os.environ.items() if key != "DISPLAY"})
    check(result.returncode == 1 and "Can't open display" in result.stderr,
          "without a display: exit code %d, standard error %r" % (result.returncode, result.stderr))
    manual = run(["man", "-l", os.path.join(prefix, MANUAL_PAGES[0])], env=dict(os.environ, MANWIDTH="200")).stdout
    exit_status = manual[manual.find("EXIT STATUS"):manual.find("ENVIRONMENT")]
    check("Can't open display" in exit_status.replace("\u2019", "'"),
          "the manual's EXIT STATUS lacks the toolkit's status 1: %s" % exit_status)


# A prefix whose name the menu entry must quote.
AWKWARD_PREFIX = 'Gry "3D" $HOME 100%'


def case_play(tools, scratch):
    """The menu entry of an installed tree plays level 1 with its textures from an unrelated
    folder, started by its Exec line with a PATH that holds neither the prefix's bin nor
    /usr/games, and under a prefix whose name the entry has to quote."""
    prefix = os.path.join(scratch, AWKWARD_PREFIX)
    install(tools.cmake, tools.build, prefix)
    entry = check_desktop_entry(os.path.join(prefix, DESKTOP_ENTRY), os.path.join(prefix, "bin"))
    path = "/usr/bin:/bin"
    check(shutil.which("crandel3d", path=path) is None, "crandel3d is on the PATH %s" % path)
    play(exec_arguments(entry["Exec"]), path)


FAKE_PROGRAM = "#!/bin/sh\necho \"$(basename \"$0\") in $(pwd -P):$*\"\nexit 3\n"
MARKER_PROGRAM = "#!/bin/sh\ntouch \"%s\"\n"


def case_launchers(tools, scratch):
    """The launchers, copied out of an installed tree into a tree of their own whose data folder
    holds stand-in programs, find that folder from anywhere: called by path, through a symbolic
    link, through PATH. They start the program there with the arguments and pass its exit code
    back. Without a usable data folder they say so in one line, fail, and start nothing, neither
    in the working folder nor through PATH."""
    prefix = os.path.join(scratch, "prefix")
    install(tools.cmake, tools.build, prefix)
    scratch = os.path.realpath(scratch)
    os.chmod(scratch, 0o755)  # reachable by the other user below

    def fake_tree(name):
        tree = os.path.join(scratch, name)
        os.makedirs(os.path.join(tree, "bin"))
        for program in PROGRAMS:
            shutil.copy2(os.path.join(prefix, "bin", program), os.path.join(tree, "bin"))
        return tree

    tree = fake_tree("moved")
    data = os.path.join(tree, DATA_FOLDER)
    os.makedirs(data)
    put_runner(os.path.join(prefix, DATA_FOLDER), data)
    for program in PROGRAMS:
        write_program(os.path.join(data, program), FAKE_PROGRAM)
    links = os.path.join(scratch, "links")
    os.mkdir(links)
    os.symlink(os.path.join(tree, "bin", "crandel3d"), os.path.join(links, "crandel3d"))
    path_with_tree = dict(os.environ, PATH=os.path.join(tree, "bin") + os.pathsep + os.environ["PATH"])

    # (what, command, working folder, environment)
    found = [
        ("by absolute path", [os.path.join(tree, "bin", "crandel3d")], "/", None),
        ("by relative path", ["../../bin/crandel3d"], data, None),
        ("through a symbolic link", [os.path.join(links, "crandel3d")], scratch, None),
        ("through PATH", ["crandel3d"], "/", path_with_tree),
        ("the prototype", [os.path.join(tree, "bin", "crandel3d-prototype")], "/", None),
    ]
    for what, command, folder, env in found:
        result = run(command, cwd=folder, env=env)
        program = os.path.basename(command[0])
        check(result.stdout == "%s in %s:\n" % (program, data) and result.returncode == 3,
              "%s: the launcher gave %d and %r" % (what, result.returncode, result.stdout + result.stderr))

    # The replay's files are the caller's: a relative one is made absolute before the launcher
    # enters the data folder; an absolute one and the value of --max-seconds stay as given.
    shutil.copy2(os.path.join(prefix, "bin", REPLAY), os.path.join(tree, "bin"))
    write_program(os.path.join(data, REPLAY), FAKE_PROGRAM)
    result = run([os.path.join(tree, "bin", REPLAY), "--max-seconds", "5", "level.txt", "/keys/a.keys"], cwd=scratch)
    expected = "%s in %s:--max-seconds 5 %s /keys/a.keys\n" % (REPLAY, data, os.path.join(scratch, "level.txt"))
    check(result.stdout == expected and result.returncode == 3,
          "the replay's launcher gave %d and %r" % (result.returncode, result.stdout + result.stderr))

    # A stand-in in the working folder and on PATH that leaves a mark when started.
    elsewhere = os.path.join(scratch, "elsewhere")
    os.mkdir(elsewhere)
    os.chmod(elsewhere, 0o777)  # the other user may leave the mark too
    marker = os.path.join(elsewhere, "started")
    write_program(os.path.join(elsewhere, "crandel3d"), MARKER_PROGRAM % marker)
    path_with_marker = dict(os.environ, PATH=elsewhere + os.pathsep + os.environ["PATH"])

    unreadable = fake_tree("unreadable")
    os.makedirs(os.path.join(unreadable, DATA_FOLDER))
    put_runner(os.path.join(prefix, DATA_FOLDER), os.path.join(unreadable, DATA_FOLDER))
    write_program(os.path.join(unreadable, DATA_FOLDER, "crandel3d"), MARKER_PROGRAM % marker)
    os.chmod(os.path.join(unreadable, DATA_FOLDER), 0)
    empty = fake_tree("empty")
    os.makedirs(os.path.join(empty, DATA_FOLDER))
    without_runner = fake_tree("without_runner")
    os.makedirs(os.path.join(without_runner, DATA_FOLDER))
    write_program(os.path.join(without_runner, DATA_FOLDER, "crandel3d"), MARKER_PROGRAM % marker)
    put_runner(os.path.join(prefix, DATA_FOLDER), os.path.join(empty, DATA_FOLDER))
    not_folder = fake_tree("not_folder")
    os.makedirs(os.path.join(not_folder, "lib"))
    write_program(os.path.join(not_folder, DATA_FOLDER), MARKER_PROGRAM % marker)

    # (what, tree, command prefix)
    broken = [
        ("missing", fake_tree("missing"), []),
        ("unreadable", unreadable, as_another_user()),
        ("without the program", empty, []),
        ("without the launchers' program", without_runner, []),
        ("a file, not a folder", not_folder, []),
    ]
    try:
        for what, broken_tree, runner in broken:
            launcher = os.path.join(broken_tree, "bin", "crandel3d")
            result = run(runner + [launcher], cwd=elsewhere, env=path_with_marker)
            lines = result.stderr.splitlines()
            check(result.returncode != 0 and len(lines) == 1 and lines[0].startswith("crandel3d: ")
                  and os.path.join(broken_tree, "bin") in lines[0],
                  "data folder %s: exit code %d, standard error %r" % (what, result.returncode, result.stderr))
            check(not os.path.exists(marker), "data folder %s: a program was started" % what)
    finally:
        os.chmod(os.path.join(unreadable, DATA_FOLDER), 0o755)  # for the clean-up


def case_make_debian_package(tools, scratch):
    """CPack's Debian package, made once for the cases that check it and play from it; a package
    of an earlier run never stands in for it."""
    packages = package_folder(tools)
    shutil.rmtree(packages, ignore_errors=True)
    run_checked([tools.cpack, "-G", "DEB", "-B", packages, "--config",
                 os.path.join(tools.build, "CPackConfig.cmake")], cwd=scratch)
    deb = made_package(tools)
    print("package %s: %d bytes" % (os.path.basename(deb), os.path.getsize(deb)))


def case_debian_package(tools, scratch):
    """CPack's Debian package: its control fields, dependencies computed from the binaries, the
    same files under /usr with the launchers in /usr/games, compressed manual pages; unpacked
    into a folder, its launcher plays."""
    deb = made_package(tools)

    info = run_checked(["dpkg-deb", "-I", deb]).stdout
    fields = dict(line.strip().split(": ", 1) for line in info.splitlines()
                  if line.startswith(" ") and ": " in line)
    check(fields.get("Package") == "crandel3d" and fields.get("Version") == tools.version
          and fields.get("Section") == "games", "control fields: %s" % fields)
    depends = {item.split()[0]: item for item in fields.get("Depends", "").split(", ") if item}
    # dpkg-shlibdeps names the packages of the libraries that the binaries link, most of them with
    # the least version that the symbols used need.
    for library in ("libc6", "libstdc++6", "libfltk1.3", "libfltk-gl1.3", "libx11-6", "libglx0"):
        check(library in depends, "Depends lacks %s: %s" % (library, fields.get("Depends")))
    for library in ("libc6", "libfltk1.3"):
        check("(>= " in depends[library], "Depends names %s without a version" % library)
    print("Installed-Size: %s KiB" % fields.get("Installed-Size"))

    listing = run_checked(["dpkg-deb", "-c", deb]).stdout.splitlines()
    listed = {line.split(" -> ")[0].split()[-1] for line in listing if not line.startswith("d")}
    expected = {"./usr/" + name for name in expected_files("games") | {LINTIAN_OVERRIDES}}
    check(listed == expected, "files missing from the package: %s; files not expected: %s"
          % (sorted(expected - listed), sorted(listed - expected)))

    unpacked = os.path.join(scratch, "unpacked")
    run_checked(["dpkg-deb", "-x", deb, unpacked])
    for page in MANUAL_PAGES:
        with open(os.path.join(unpacked, "usr", page), "rb") as compressed:
            check(compressed.read(2) == b"\x1f\x8b", "%s is not gzip-compressed" % page)
    check_desktop_entry(os.path.join(unpacked, "usr", DESKTOP_ENTRY), "/usr/games")
    check_hardened([os.path.join(unpacked, "usr", "games", "crandel3d-levelcheck"),
                    *(os.path.join(unpacked, "usr", DATA_FOLDER, program) for program in PROGRAMS + (REPLAY, COLLECTION, RUNNER))])

    # Debian's own checker: no error and no warning. It says that it prefers not to run as root.
    result = run(["lintian", "--fail-on", "error,warning", deb])
    complaints = [line for line in result.stdout.splitlines() if line[:2] in ("E:", "W:")]
    check(result.returncode == 0 and not complaints, "lintian (%d): %s%s" % (result.returncode, result.stdout,
                                                                            result.stderr))
    play([os.path.join(unpacked, "usr", "games", "crandel3d")])


def case_absolute_folders(tools, scratch):
    """Install folders given as absolute paths, which GNUInstallDirs allows: configuring writes
    nothing into them and the launchers are written into the build tree; installed, they find
    the data folder and the menu entry names them there. Where the way from the launchers to
    the data folder holds for the configured prefix only, an install under another prefix stops
    with a message before it writes anything."""
    prefix = os.path.join(scratch, "prefix")
    commands = os.path.join(scratch, "opt", "games")
    data = os.path.join(scratch, "opt", "crandel3d-data")
    # (what, configure options, data folder, install bound to the configured prefix)
    layouts = [
        ("commands in an absolute folder", ["-DCMAKE_INSTALL_BINDIR=" + commands],
         os.path.join(prefix, DATA_FOLDER), True),
        ("commands and data in absolute folders",
         ["-DCMAKE_INSTALL_BINDIR=" + commands, "-DCRANDEL3D_INSTALL_DATADIR=" + data], data, False),
    ]
    for number, (what, options, data_folder, bound) in enumerate(layouts):
        build = os.path.join(scratch, "build%d" % number)
        # Only the packaging is used: no tests, no hardening checks of the compiler.
        run_checked([tools.cmake, "-S", tools.source, "-B", build, "-DCMAKE_INSTALL_PREFIX=" + prefix, *options,
                     "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON", "-DCRANDEL3D_HARDEN=OFF"], timeout=300)
        check(not os.path.exists(os.path.join(scratch, "opt")), "%s: configuring wrote into it" % what)
        # The launchers' component installs the level checker, which this tree has not built.
        shutil.copy2(os.path.join(tools.build, "bin", "crandel3d-levelcheck"), os.path.join(build, "bin"))

        if bound:
            elsewhere = os.path.join(scratch, "elsewhere")
            result = run([tools.cmake, "--install", build, "--component", "Launchers", "--prefix", elsewhere])
            check(result.returncode != 0 and "-DCMAKE_INSTALL_PREFIX=" + elsewhere in result.stderr
                  and not os.path.exists(commands) and not os.path.exists(elsewhere),
                  "%s, installed under another prefix: exit code %d, %s" % (what, result.returncode, result.stderr))

        run_checked([tools.cmake, "--install", build, "--component", "Launchers"])
        check(sorted(os.listdir(commands)) == sorted(COMMANDS), "%s: installed %s" % (what, os.listdir(commands)))
        check_desktop_entry(os.path.join(prefix, DESKTOP_ENTRY), commands)
        os.makedirs(data_folder)
        write_program(os.path.join(data_folder, "crandel3d"), FAKE_PROGRAM)
        put_runner(os.path.join(tools.build, "bin"), data_folder)
        result = run([os.path.join(commands, "crandel3d")], cwd="/")
        check(result.stdout == "crandel3d in %s:\n" % data_folder and result.returncode == 3,
              "%s: the launcher gave %d and %r" % (what, result.returncode, result.stdout + result.stderr))
        for folder in (prefix, os.path.join(scratch, "opt")):
            shutil.rmtree(folder)


CASES = [
    Case("install_metadata", case_metadata),
    Case("install_play", case_play),
    Case("install_launchers", case_launchers),
    # CPack makes the package once, in the build folder; the cases that check it and play from it
    # take that one, and a run of either alone makes it first.
    Case("install_make_debian_package", case_make_debian_package, fixture_setup="debian_package"),
    Case("install_debian_package", case_debian_package, fixture_required="debian_package"),
    Case("install_absolute_folders", case_absolute_folders),
]


if __name__ == "__main__":
    sys.exit(main(CASES, arguments=TOOL_ARGUMENTS, run=in_scratch))
