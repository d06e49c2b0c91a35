// The data folder that the launcher found: opened for the program, and the folders it shares
// with a run folder.
#pragma once

#include <string>

class TRunFolder;

// Opens the data folder and checks that it holds the program, a regular executable file.
// Throws TLaunchFailure.
int OpenDataFolder(const std::string& dataFolder, const std::string& program);
// The data folder's real path, which the run folder's links name. Throws TLaunchFailure.
std::string RealFolder(const std::string& folder);
// Puts the program into a new run folder and links the data folder's shared folders (textures,
// icons) beside it.
void FurnishRunFolder(TRunFolder& folder, int dataFolder, const std::string& realDataFolder,
                      const std::string& program);
