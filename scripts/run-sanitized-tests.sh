#!/usr/bin/env bash
# Builds the whole tree with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ and
# runs its tests there; any sanitizer report fails the run. Installs nothing.
# Usage: scripts/run-sanitized-tests.sh [ctest arguments...]   e.g. -L unit, -LE e2e, -R Soak
# (without arguments: every test but the install tests)
# Environment:
#   CC, CXX          compilers (default gcc and g++, whose sanitizer runtimes come with g++)
#   CMAKE_ARGS       extra arguments for the configure step
#   ASAN_OPTIONS, UBSAN_OPTIONS, LSAN_OPTIONS
#                    replace the defaults below; e.g. ASAN_OPTIONS=detect_leaks=0 when a GL
#                    driver leaks in ways the suppression file does not cover
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-asan"
export CC="${CC:-gcc}" CXX="${CXX:-g++}"

for tool in "$CC" "$CXX" cmake ctest; do
  command -v "$tool" >/dev/null || { echo "run-sanitized-tests: $tool not found" >&2; exit 1; }
done

# Fail here, plainly, rather than deep inside a CMake log when the runtime is missing.
probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
echo 'int main() { return 0; }' >"$probe/probe.cpp"
if ! "$CXX" -fsanitize=address,undefined "$probe/probe.cpp" -o "$probe/probe" 2>"$probe/log" || ! "$probe/probe"; then
  cat "$probe/log" >&2
  echo "run-sanitized-tests: $CXX cannot build with -fsanitize=address,undefined: the sanitizer runtime" \
    "is missing (gcc: libasan and libubsan, part of g++ on Debian; clang: libclang-rt-dev)" >&2
  exit 1
fi

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
[[ -f "$build/CMakeCache.txt" ]] && generator=()
read -r -a extra <<<"${CMAKE_ARGS:-}"
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCRANDEL3D_SANITIZE=ON \
  "${extra[@]}" >/dev/null
cmake --build "$build" -j2

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0}"

cd "$build"
if [ $# -gt 0 ]; then
  ctest --output-on-failure --no-tests=error "$@"
  exit
fi
# By default: the unit and render tests two at a time, then the end-to-end tests two at a time
# too (each has an X server of its own and waits for what it checks). The install tests are left
# out: they check what is installed and packaged, and the programs they start are the ones the
# end-to-end tests already run here.
ctest --output-on-failure --no-tests=error -LE 'e2e|install' -j2
# The end-to-end cases that run no code of their own (label repeat) only add minutes here.
ctest --output-on-failure --no-tests=error -L e2e -LE repeat -j2
