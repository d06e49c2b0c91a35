// When a search must stop so that it, and the work after it, end by the deadline: the clock is
// looked at every so many expansions, and before every expansion that grows the search's large
// arrays, since copying one can take longer than all the expansions between two looks.
#pragma once

#include <cstddef>
#include <functional>

// What a large growth does: copy arrays or add blocks to them, or rehash an index as well, which
// reads every entry at random and takes ten times as long a byte or more. Each kind is foreseen at
// the rate it last took: a rehash foreseen at the rate of the last block added overran the
// deadline by a second.
enum class TGrowthKind { Copy, Rehash, Count };

class TTimeBudget {
public:
  using TClock = std::function<double()>; // seconds on a clock that never goes back

  // deadline: on the clock, when the caller's whole work must be over; windDown: the seconds
  // that work takes after the search stops (letting its arrays go, checking its answer).
  TTimeBudget(TClock clock, double deadline, double windDown);

  // Before an expansion: true when it might not end in time. regularLook: the expansions between
  // two looks are over; growthBytes: what the expansion's growing arrays allocate (their new
  // copies, and the largest old one until it is let go); heldBytes: what the arrays hold now;
  // kind: what the growth does. The clock is read only on a regular look, before a large growth
  // and after one.
  bool MustStop(bool regularLook, std::size_t growthBytes, std::size_t heldBytes,
                TGrowthKind kind = TGrowthKind::Copy);

  // s a byte of a growth of that kind is expected to take, as last measured.
  double SecondsPerGrowthByte(TGrowthKind kind = TGrowthKind::Copy) const {
    return GrowthSecondsPerByte[static_cast<int>(kind)];
  }

private:
  TClock Clock;
  double Deadline;
  double WindDown;
  double GrowthSecondsPerByte[static_cast<int>(TGrowthKind::Count)]; // by kind
  double LastLook = 0;                // on the clock
  double LastRegularLook = 0;         // on the clock
  double LookInterval = 0;            // s between the last two regular looks: the next will take as long
  std::size_t PendingGrowth = 0;      // bytes of the large growth looked at before the last expansion
  TGrowthKind PendingKind = TGrowthKind::Copy;
  std::size_t HeldAtLook = 0;         // bytes held then
  std::size_t LargestTimedGrowth[static_cast<int>(TGrowthKind::Count)] = {}; // bytes, by kind
};
