// The game through the levels of --levels, one after another, in one window: the collection
// program asks the launcher for each level, and the launcher keeps the player's progress.
#pragma once

#include <string>

struct TLaunchOptions;

// Lists the levels (--list), or runs the collection program through them and ends as it ended.
// Throws TLaunchFailure before anything is started.
int PlayThrough(const TLaunchOptions& options, const std::string& dataFolder);
