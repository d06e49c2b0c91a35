# A driver's table of cases and its command line. Each case is named once, in its driver's table:
# CMake registers a test for every line that `<driver> --list-cases` prints.
import os
import sys
import time

from harness.checks import Failure, Skipped

SKIPPED = 77  # exit status: the case cannot tell anything on this build (CTest's SKIP_RETURN_CODE)


class Case:
    """A test as CTest names it and the function that runs it. programs: the CMake targets whose
    files the case is given, in order; fixture_setup and fixture_required: a CTest fixture that
    the case makes for others or needs made first; server_arguments: for a case run on an X
    server of its own, what that server is started with besides. repeat: the case runs no code
    of its programs that other cases do not run too, and checks what that code does; the run
    under the sanitizers, which look at the code and not at what it does, leaves it out."""

    def __init__(self, name, function, programs=(), fixture_setup=None, fixture_required=None,
                 server_arguments=(), repeat=False):
        self.name, self.function, self.programs = name, function, tuple(programs)
        self.fixture_setup, self.fixture_required = fixture_setup, fixture_required
        self.server_arguments = tuple(server_arguments)
        self.repeat = repeat

    def listing(self):
        """The line CMake reads: the name, then keywords with their values."""
        fields = [self.name]
        if self.programs:
            fields += ["PROGRAMS", *self.programs]
        if self.fixture_setup:
            fields += ["FIXTURES_SETUP", self.fixture_setup]
        if self.fixture_required:
            fields += ["FIXTURES_REQUIRED", self.fixture_required]
        if self.repeat:
            fields += ["REPEAT"]
        return " ".join(fields)


def call(case, programs, arguments):
    case.function(*programs, *arguments)


def main(cases, arguments=(), run=call):
    """`<driver> --list-cases`, or `<driver> <the case's program files> <arguments> <case>`, where
    arguments names what the driver takes from CMake for every case. run(case, programs, values)
    runs the case; the result is the exit status for CTest."""
    words = sys.argv[1:]
    if words == ["--list-cases"]:
        for case in cases:
            print(case.listing())
        return 0
    case = {case.name: case for case in cases}.get(words[-1]) if words else None
    if case is None or len(words) != len(case.programs) + len(arguments) + 1:
        words = ["<%s>" % word for word in (case.programs if case else ("programs",)) + tuple(arguments)]
        print("usage: %s --list-cases | %s <case>\ncases: %s"
              % (sys.argv[0], " ".join(words), " ".join(case.name for case in cases)), file=sys.stderr)
        return 2
    programs = [os.path.abspath(path) for path in words[:len(case.programs)]]
    started = time.monotonic()
    try:
        run(case, programs, words[len(case.programs):-1])
    except Failure as failure:
        print("FAILED: %s" % failure, file=sys.stderr)
        return 1
    except Skipped as reason:
        print("skipped: %s" % reason)
        return SKIPPED
    print("passed in %.1f s" % (time.monotonic() - started))
    return 0
