// A level that the push-optimal search cannot hold in little memory where the any-solution search
// can: boxes crowded in a small room.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Twelve boxes in a small room: the push-optimal search needs about 27 000 positions, more than
// 600 KB hold, where the any-solution search needs about 2 000 in some 250 KB.
inline const std::vector<std::string> CrowdedRoom{"11111111111", "100*0000001", "10#@#@#@001", "10@#@#@#001",
                                                  "10#@#@#@001", "10@#@#@#001", "10000000001", "11111111111"};
constexpr std::size_t CrowdedRoomMemory = 600 * 1024; // too few bytes for the push-optimal search
