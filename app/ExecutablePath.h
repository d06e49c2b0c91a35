// Where the running program's file lies, asked of the system.
#pragma once

#include <string>

// The folder that holds the executable, ending in '/'; "./" if the system cannot tell.
std::string ExecutableFolder();
// The executable's file name without its folder; "crandel3d" if the system cannot tell.
std::string ExecutableName();
