# Run by `cmake --install` and CPack: writes the menu entry once the prefix is known, naming the
# launchers by their absolute installed paths, so that the entry starts the game whatever PATH
# the desktop session has. Set before: CRANDEL3D_LAUNCHER_DIR (the launchers' folder, absolute
# or under the prefix), CRANDEL3D_ENTRY_TEMPLATE and CRANDEL3D_ENTRY (the file written).

# A string value of the desktop entry format, whose escape character is the backslash.
function(desktop_string out text)
  string(REPLACE "\\" "\\\\" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# One argument of Exec: in double quotes if it holds a character that the format reserves, with
# " ` $ \ escaped inside them; then escaped as a string value, and % doubled as it starts a field
# code.
function(desktop_exec_argument out argument)
  if(argument MATCHES "[ \"'\\\\><~|&;$*?#()`]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" argument "${argument}")
    set(argument "\"${argument}\"")
  endif()
  desktop_string(argument "${argument}")
  string(REPLACE "%" "%%" argument "${argument}")
  set(${out} "${argument}" PARENT_SCOPE)
endfunction()

if(IS_ABSOLUTE "${CRANDEL3D_LAUNCHER_DIR}")
  set(launcherFolder "${CRANDEL3D_LAUNCHER_DIR}")
else()
  set(launcherFolder "${CMAKE_INSTALL_PREFIX}/${CRANDEL3D_LAUNCHER_DIR}")
endif()
# A relative prefix is taken from the working folder, as the install itself takes it.
get_filename_component(launcherFolder "${launcherFolder}" ABSOLUTE)
if(launcherFolder MATCHES "[\n\r\t]")
  message(FATAL_ERROR "The menu entry cannot name a launcher in \"${launcherFolder}\": the folder's "
                      "name holds a line break or a tab")
endif()

desktop_string(CRANDEL3D_TRY_EXEC "${launcherFolder}/crandel3d")
desktop_exec_argument(CRANDEL3D_EXEC "${launcherFolder}/crandel3d")
desktop_exec_argument(CRANDEL3D_PROTOTYPE_EXEC "${launcherFolder}/crandel3d-prototype")
configure_file("${CRANDEL3D_ENTRY_TEMPLATE}" "${CRANDEL3D_ENTRY}" @ONLY)
