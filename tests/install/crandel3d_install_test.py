#!/usr/bin/env python3
# Tests of the installed game: the tree that `cmake --install` writes into a temporary prefix and
# the Debian package that CPack makes, checked with the desktop's own validators and played from
# a folder that has nothing to do with the game. Built on the driver of the end-to-end tests.
# Usage: crandel3d_install_test.py <cmake> <cpack> <build folder> <version> <case>
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from crandel3d_e2e import Failure, Xvfb, check, status, wait_for  # noqa: E402

APP_ID = "io.github.crandel3d.crandel3d"
ICON_SIZES = (16, 32, 48, 64, 128, 256)  # px
DATA_FOLDER = "lib/crandel3d"
PROGRAMS = ("crandel3d", "crandel3d-prototype")
COMMANDS = PROGRAMS + ("crandel3d-levelcheck",)
MANUAL_PAGES = ("share/man/man6/crandel3d.6.gz", "share/man/man6/crandel3d-levelcheck.6.gz")
METAINFO = "share/metainfo/%s.metainfo.xml" % APP_ID
DESKTOP_ENTRY = "share/applications/%s.desktop" % APP_ID

CAMERA_SETTLE = 60.0   # s at most for the camera to fly in over level 1, slower on a busy machine
BRICK_SHARE = 0.2      # of the screen at least, once the camera is behind the vehicle on level 1
TOOL_TIMEOUT = 120     # s for an install, a package build or a validator


def expected_files(launcher_folder):
    """Every file of an installed tree, relative to its prefix."""
    files = {os.path.join(launcher_folder, command) for command in COMMANDS}
    files |= {os.path.join(DATA_FOLDER, program) for program in PROGRAMS}
    files |= {os.path.join(DATA_FOLDER, "plansza%d.txt" % number) for number in range(1, 11)}
    files |= {os.path.join(DATA_FOLDER, "Tekstury", "Tekstura%d.bmp" % number) for number in range(1, 13)}
    for size in ICON_SIZES:
        files.add("share/icons/hicolor/%dx%d/apps/crandel3d.png" % (size, size))
        files |= {os.path.join(DATA_FOLDER, "icons", "%s-%d.png" % (program, size)) for program in PROGRAMS}
    files |= {DESKTOP_ENTRY, METAINFO, "share/doc/crandel3d/copyright", *MANUAL_PAGES}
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


def run(arguments, **options):
    options.setdefault("timeout", TOOL_TIMEOUT)
    return subprocess.run(arguments, capture_output=True, text=True, **options)


def run_checked(arguments, **options):
    result = run(arguments, **options)
    check(result.returncode == 0, "%s failed (%d): %s%s" % (" ".join(arguments), result.returncode,
                                                             result.stdout, result.stderr))
    return result


def install(cmake, build, prefix):
    run_checked([cmake, "--install", build, "--prefix", prefix])


def brick_share(picture):
    """The share of the screen in the reddish brown of the wall texture: an untextured scene is
    grey and white, and without level 1 there is no wall to draw."""
    colours = picture.colours(0, 0, picture.width, picture.height)
    bricks = sum(count for (red, green, blue), count in colours.items()
                 if red >= 60 and red >= 1.5 * green and red >= 1.5 * blue)
    return bricks / (picture.width * picture.height)


def play(launcher):
    """Starts the launcher in a new folder outside the tree and checks what the player sees:
    no error box, the textured walls of level 1, the vehicle driving on it, and exit code 0
    after the window manager's close command."""
    xvfb = Xvfb()
    elsewhere = tempfile.mkdtemp(prefix="crandel3d-elsewhere-")
    log = open(os.path.join(elsewhere, "stderr.txt"), "w+")
    game = subprocess.Popen([launcher], cwd=elsewhere, env=xvfb.env, stdout=subprocess.DEVNULL, stderr=log)
    try:
        def status_window():
            if game.poll() is not None:
                log.seek(0)
                raise Failure("the game ended at start with %d: %s" % (game.returncode, log.read()))
            for window, name in xvfb.visible_windows():
                check(name != "crandel3d", "an error box came up")
                if name.startswith("KlawAktyw: "):
                    return window
            return None

        window = wait_for("the game's status title", status_window)
        wait_for("the vehicle to settle", lambda: xvfb.window_name(window) == status(1, 0))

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
            wait_for("the vehicle to drive off", lambda: xvfb.window_name(window) == status(0, 0))
        finally:
            xvfb.xdotool("keyup", "Up")
        check(not [1 for _, name in xvfb.visible_windows() if name == "crandel3d"], "an error box came up")

        xvfb.send_close_command(window)
        try:
            code = game.wait(30)
        except subprocess.TimeoutExpired:
            raise Failure("the game did not end after the close command")
        check(code == 0, "exit code after the close command is %d, not 0" % code)
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()
        xvfb.stop()
        log.close()
        shutil.rmtree(elsewhere, ignore_errors=True)


# The cases. Each gets the tools and a temporary folder; a failed check raises Failure.

def case_metadata(tools, scratch):
    """The installed tree holds exactly the expected files, and the desktop entry, the AppStream
    metadata and the manual pages pass their validators without a warning and agree with it."""
    prefix = os.path.join(scratch, "prefix")
    install(tools.cmake, tools.build, prefix)
    check_files(prefix, "bin")

    result = run_checked(["desktop-file-validate", os.path.join(prefix, DESKTOP_ENTRY)])
    check(result.stdout.strip() == "", "desktop-file-validate: %s" % result.stdout)
    entry = dict(line.split("=", 1) for line in open(os.path.join(prefix, DESKTOP_ENTRY)) if "=" in line)
    entry = {key: value.strip() for key, value in entry.items()}
    check(os.path.isfile(os.path.join(prefix, "bin", entry["Exec"])),
          "Exec names no installed launcher: " + entry["Exec"])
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


def case_play(tools, scratch):
    """The installed launcher plays level 1 with its textures from an unrelated folder."""
    prefix = os.path.join(scratch, "prefix")
    install(tools.cmake, tools.build, prefix)
    play(os.path.join(prefix, "bin", "crandel3d"))


FAKE_PROGRAM = "#!/bin/sh\necho \"$(basename \"$0\") in $(pwd -P):$*\"\nexit 3\n"
MARKER_PROGRAM = "#!/bin/sh\ntouch \"%s\"\n"


def write_program(path, text):
    with open(path, "w") as program:
        program.write(text)
    os.chmod(path, 0o755)


def as_another_user():
    """How to run a command so that a folder of mode 000 stops it: root passes any mode."""
    return ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"] if os.geteuid() == 0 else []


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
    for program in PROGRAMS:
        write_program(os.path.join(data, program), FAKE_PROGRAM)
    links = os.path.join(scratch, "links")
    os.mkdir(links)
    os.symlink(os.path.join(tree, "bin", "crandel3d"), os.path.join(links, "crandel3d"))
    path_with_tree = dict(os.environ, PATH=os.path.join(tree, "bin") + os.pathsep + os.environ["PATH"])

    # (what, command, working folder, environment)
    found = [
        ("by absolute path", [os.path.join(tree, "bin", "crandel3d"), "a", "b c"], "/", None),
        ("by relative path", ["../../bin/crandel3d", "a", "b c"], data, None),
        ("through a symbolic link", [os.path.join(links, "crandel3d"), "a", "b c"], scratch, None),
        ("through PATH", ["crandel3d", "a", "b c"], "/", path_with_tree),
        ("the prototype", [os.path.join(tree, "bin", "crandel3d-prototype"), "a", "b c"], "/", None),
    ]
    for what, command, folder, env in found:
        result = run(command, cwd=folder, env=env)
        program = os.path.basename(command[0])
        check(result.stdout == "%s in %s:a b c\n" % (program, data) and result.returncode == 3,
              "%s: the launcher gave %d and %r" % (what, result.returncode, result.stdout + result.stderr))

    # A stand-in in the working folder and on PATH that leaves a mark when started.
    elsewhere = os.path.join(scratch, "elsewhere")
    os.mkdir(elsewhere)
    os.chmod(elsewhere, 0o777)  # the other user may leave the mark too
    marker = os.path.join(elsewhere, "started")
    write_program(os.path.join(elsewhere, "crandel3d"), MARKER_PROGRAM % marker)
    path_with_marker = dict(os.environ, PATH=elsewhere + os.pathsep + os.environ["PATH"])

    unreadable = fake_tree("unreadable")
    os.makedirs(os.path.join(unreadable, DATA_FOLDER))
    write_program(os.path.join(unreadable, DATA_FOLDER, "crandel3d"), MARKER_PROGRAM % marker)
    os.chmod(os.path.join(unreadable, DATA_FOLDER), 0)
    empty = fake_tree("empty")
    os.makedirs(os.path.join(empty, DATA_FOLDER))
    not_folder = fake_tree("not_folder")
    os.makedirs(os.path.join(not_folder, "lib"))
    write_program(os.path.join(not_folder, DATA_FOLDER), MARKER_PROGRAM % marker)

    # (what, tree, command prefix)
    broken = [
        ("missing", fake_tree("missing"), []),
        ("unreadable", unreadable, as_another_user()),
        ("without the program", empty, []),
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


def case_debian_package(tools, scratch):
    """CPack's Debian package: its control fields, dependencies computed from the binaries, the
    same files under /usr with the launchers in /usr/games, compressed manual pages; unpacked
    into a folder, its launcher plays."""
    packages = os.path.join(scratch, "packages")
    run_checked([tools.cpack, "-G", "DEB", "-B", packages, "--config",
                 os.path.join(tools.build, "CPackConfig.cmake")], cwd=scratch)
    debs = [name for name in os.listdir(packages) if name.endswith(".deb")]
    check(len(debs) == 1, "packages made: %s" % debs)
    deb = os.path.join(packages, debs[0])
    print("package %s: %d bytes" % (debs[0], os.path.getsize(deb)))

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
    listed = {line.split()[-1] for line in listing if not line.startswith("d")}
    expected = {"./usr/" + name for name in expected_files("games")}
    check(listed == expected, "files missing from the package: %s; files not expected: %s"
          % (sorted(expected - listed), sorted(listed - expected)))

    unpacked = os.path.join(scratch, "unpacked")
    run_checked(["dpkg-deb", "-x", deb, unpacked])
    for page in MANUAL_PAGES:
        with open(os.path.join(unpacked, "usr", page), "rb") as compressed:
            check(compressed.read(2) == b"\x1f\x8b", "%s is not gzip-compressed" % page)
    play(os.path.join(unpacked, "usr", "games", "crandel3d"))


CASES = {
    "metadata": case_metadata,
    "play": case_play,
    "launchers": case_launchers,
    "debian_package": case_debian_package,
}


class Tools:
    def __init__(self, cmake, cpack, build, version):
        self.cmake, self.cpack, self.build, self.version = cmake, cpack, build, version


def main():
    if len(sys.argv) != 6 or sys.argv[5] not in CASES:
        print("usage: %s <cmake> <cpack> <build folder> <version> <%s>" % (sys.argv[0], "|".join(CASES)),
              file=sys.stderr)
        return 2
    tools = Tools(*sys.argv[1:5])
    scratch = tempfile.mkdtemp(prefix="crandel3d-install-")
    started = time.monotonic()
    try:
        CASES[sys.argv[5]](tools, scratch)
    except Failure as failure:
        print("FAILED: %s" % failure, file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print("passed in %.1f s" % (time.monotonic() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main())
