// Keeping a search's deadline: the next stretch of expansions is expected to take as long as the
// last, and a large growth as long a byte as the last large growth took.
#include "solver/TimeBudget.h"

#include <algorithm>
#include <utility>

namespace {
constexpr std::size_t LargeGrowthBytes = 1 << 20; // growths from this size on are timed, bytes
// Before a growth has been measured: slower than this machine's copies and rehashes of the
// position index measured at 2 ns a byte, loaded or not.
constexpr double FirstSecondsPerByte = 4e-9; // s/byte
// Each growth doubles an array, and the larger copy may be slower a byte, out of the cache.
constexpr double GrowthMargin = 1.5;
// A growth this many times smaller than the largest one timed mostly stays in the cache, so it is
// faster a byte than the next large one will be: it may raise the rate but not lower it.
constexpr std::size_t SmallGrowthFactor = 4;
} // namespace

TTimeBudget::TTimeBudget(TClock clock, double deadline, double windDown)
    : Clock(std::move(clock)), Deadline(deadline),
      WindDown(windDown), GrowthSecondsPerByte{FirstSecondsPerByte, FirstSecondsPerByte} {
  LastLook = LastRegularLook = Clock();
}

bool TTimeBudget::MustStop(bool regularLook, std::size_t growthBytes, std::size_t heldBytes,
                           TGrowthKind kind) {
  const bool largeGrowth = growthBytes >= LargeGrowthBytes;
  // A growing array is replaced by one twice its size, so held bytes rise by a quarter of the
  // growth at least when the growth looked at has been made; only the one expansion after the
  // look is timed, as the clock was not read since.
  const std::size_t pendingGrowth = std::exchange(PendingGrowth, 0);
  const bool grew = pendingGrowth > 0 && heldBytes >= HeldAtLook + pendingGrowth / 4;
  if (!regularLook && !largeGrowth && !grew) return false;
  const double now = Clock();
  if (grew) {
    const double growthTook = now - LastLook;
    const double rate = growthTook / static_cast<double>(pendingGrowth);
    const int timed = static_cast<int>(PendingKind);
    const bool small = pendingGrowth * SmallGrowthFactor < LargestTimedGrowth[timed];
    GrowthSecondsPerByte[timed] = small ? std::max(GrowthSecondsPerByte[timed], rate) : rate;
    LargestTimedGrowth[timed] = std::max(LargestTimedGrowth[timed], pendingGrowth);
    // The growth is foreseen on its own: the stretch between looks is measured without it.
    LastRegularLook += growthTook;
  }
  if (regularLook) {
    LookInterval = now - LastRegularLook;
    LastRegularLook = now;
  }
  LastLook = now;
  PendingGrowth = largeGrowth ? growthBytes : 0;
  PendingKind = kind;
  HeldAtLook = heldBytes;
  const double growthSeconds =
      largeGrowth ? static_cast<double>(growthBytes) * SecondsPerGrowthByte(kind) * GrowthMargin : 0;
  return now + LookInterval + growthSeconds + WindDown >= Deadline;
}
