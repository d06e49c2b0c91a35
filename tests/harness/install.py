# What the install drivers share: the build's tools, a scratch folder a case, installing into a
# prefix, the package that one case makes for the others, and stand-in programs.
import os
import shutil
import subprocess
import tempfile

from harness.checks import check

DATA_FOLDER = "lib/crandel3d"
PROGRAMS = ("crandel3d", "crandel3d-prototype")
RUNNER = "crandel3d-run"  # in the data folder: what the launchers start there
TOOL_TIMEOUT = 120  # s for an install, a package build or a validator
# What the install drivers take from CMake, in order, before the case.
TOOL_ARGUMENTS = ("cmake", "cpack", "source folder", "build folder", "version")


class Tools:
    def __init__(self, cmake, cpack, source, build, version):
        self.cmake, self.cpack, self.source, self.build, self.version = cmake, cpack, source, build, version


def in_scratch(case, programs, arguments):
    """Runs an install case with the build's tools and a scratch folder of its own."""
    scratch = tempfile.mkdtemp(prefix="crandel3d-install-")
    try:
        case.function(Tools(*arguments), scratch)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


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


def package_folder(tools):
    """Where the case that makes the Debian package leaves it for the cases that check it and
    play from it: in the build folder, since each case has a scratch folder of its own."""
    return os.path.join(tools.build, "tests", "install", "debian-package")


def made_package(tools):
    """The one Debian package that was made."""
    packages = package_folder(tools)
    debs = [name for name in os.listdir(packages) if name.endswith(".deb")] if os.path.isdir(packages) else []
    check(len(debs) == 1, "packages made in %s: %s" % (packages, debs))
    return os.path.join(packages, debs[0])


def write_program(path, text):
    with open(path, "w") as program:
        program.write(text)
    os.chmod(path, 0o755)


def put_runner(from_data_folder, data_folder):
    """The launchers' program, which they start in the data folder, copied into another one."""
    shutil.copy2(os.path.join(from_data_folder, RUNNER), data_folder)


def as_another_user():
    """How to run a command so that a folder of mode 000 stops it: root passes any mode."""
    return ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"] if os.geteuid() == 0 else []
