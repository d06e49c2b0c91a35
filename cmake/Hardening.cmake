# The hardening that Debian builds its own packages with (dpkg-buildflags with hardening=+all),
# set here so that every build has it, with or without dpkg-dev: the programs read level files
# and bitmaps from anywhere. Left out of the sanitized and fuzzing builds, whose instrumentation
# does the checking there and clashes with the fortified C library calls.
option(CRANDEL3D_HARDEN "Build with stack protection, fortified C library calls and full RELRO" ON)

if(CRANDEL3D_HARDEN AND NOT CRANDEL3D_SANITIZE AND NOT CRANDEL3D_FUZZ)
  include(CheckCXXCompilerFlag)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
  # Both are specific to some processors (control-flow protection to x86): asked where offered.
  foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "CRANDEL3D_HAVE${flag}" supported)
    check_cxx_compiler_flag(${flag} ${supported})
    if(${supported})
      add_compile_options(${flag})
    endif()
  endforeach()
  # The fortified calls need the optimiser to know the buffer sizes; without it the C library
  # only warns.
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  # Relocations read-only after start, and every symbol bound at start, so none of them can be
  # overwritten later.
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
