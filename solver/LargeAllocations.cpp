// The allocator's large-allocation threshold, fixed so that freed arrays leave the process.
#include "solver/LargeAllocations.h"

#include <malloc.h>

namespace {
constexpr int LargeArrayBytes = 128 * 1024; // allocations from this size on are mapped apart, bytes
} // namespace

void ReturnLargeArraysToTheSystem() { mallopt(M_MMAP_THRESHOLD, LargeArrayBytes); }
