# What the end-to-end and install drivers share: the X server and the windows on it, the programs
# under test as context managers, key files and their playing, and the table of cases that both
# the drivers and CMake read.
