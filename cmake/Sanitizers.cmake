# Instrumented builds: AddressSanitizer and UndefinedBehaviorSanitizer for the whole tree, and
# the libFuzzer targets on top of them. Each build lives in its own build-*/ folder.
option(CRANDEL3D_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(CRANDEL3D_FUZZ "Build the libFuzzer targets in tests/fuzz (needs clang)" OFF)

if(CRANDEL3D_SANITIZE OR CRANDEL3D_FUZZ)
  # float-cast-overflow is not part of gcc's "undefined" group; the rules convert floats to ints.
  set(CRANDEL3D_SANITIZER_FLAGS -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_FLAGS "${CRANDEL3D_SANITIZER_FLAGS}")
  string(REPLACE ";" " " CMAKE_REQUIRED_FLAGS "${CMAKE_REQUIRED_FLAGS}")
  set(CMAKE_REQUIRED_LINK_OPTIONS ${CRANDEL3D_SANITIZER_FLAGS})
  check_cxx_source_compiles("int main() { return 0; }" CRANDEL3D_HAVE_SANITIZER_RUNTIME)
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(NOT CRANDEL3D_HAVE_SANITIZER_RUNTIME)
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} cannot link -fsanitize=address,undefined: the sanitizer "
                        "runtime is missing (gcc: libasan and libubsan come with g++; clang: libclang-rt-dev)")
  endif()
  # Line tables are all that the reports need (-g1, after the build type's -g): full debug
  # information makes these builds, which CI makes from scratch, a fifth slower.
  add_compile_options(${CRANDEL3D_SANITIZER_FLAGS} -fno-omit-frame-pointer -g1)
  add_link_options(${CRANDEL3D_SANITIZER_FLAGS})
endif()

if(CRANDEL3D_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "CRANDEL3D_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Coverage feedback for every library the fuzz targets link; the targets add the fuzzer main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
