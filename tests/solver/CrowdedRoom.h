// A level that the push-optimal search cannot hold in little memory where the any-solution search
// can: eight boxes in a small room.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Eight boxes in a small room: the push-optimal search needs about 4 000 positions, more than
// 175 KB hold, where the any-solution search needs about a third of them.
inline const std::vector<std::string> CrowdedRoom{"111111111", "100*00001", "10#@#@#01", "10@#@#@01",
                                                  "10#@#@#01", "10@#@#@01", "100000001", "111111111"};
constexpr std::size_t CrowdedRoomMemory = 175 * 1024; // too few bytes for the push-optimal search
