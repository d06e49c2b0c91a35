// Which arrow keys count as held after sequences of key and focus events, as the program's
// windows receive them from the X server (auto-repeat included).
#include "app/HeldArrowKeys.h"
#include "leveldata/KeyFile.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <vector>

// Names the keys in a failure's message; found by argument-dependent lookup, so not in the
// unnamed namespace.
static void PrintTo(TArrowKey key, std::ostream* out) { *out << KeyLetter(key); }

namespace {
using TKeys = std::set<TArrowKey>;
constexpr TArrowKey L = TArrowKey::Left, R = TArrowKey::Right, U = TArrowKey::Up, D = TArrowKey::Down;

// Press and Release carry exactly one key, which Apply reads without checking for an empty set.
// FocusLeaves carries none, and an empty set with FocusArrives means that no arrow key is down.
struct TEvent {
  enum { Press, Release, FocusArrives, FocusLeaves } Kind;
  TKeys Keys; // the key pressed or released, or the keys down on the keyboard at a focus-in
};

TEvent Press(TArrowKey key) { return {TEvent::Press, {key}}; }
TEvent Release(TArrowKey key) { return {TEvent::Release, {key}}; }
TEvent FocusArrives(TKeys downNow = {}) { return {TEvent::FocusArrives, downNow}; }
TEvent FocusLeaves() { return {TEvent::FocusLeaves, {}}; }

void Apply(THeldArrowKeys& held, const TEvent& event) {
  switch (event.Kind) {
  case TEvent::Press:
    held.Press(*event.Keys.begin());
    break;
  case TEvent::Release:
    held.Release(*event.Keys.begin());
    break;
  case TEvent::FocusArrives: {
    // Starts with every key up, so just the keys named in the event are marked as down; the key's
    // enum value is its index.
    TArrowKeySet downNow{};
    for (TArrowKey key : event.Keys)
      downNow[static_cast<std::size_t>(key)] = true;
    held.FocusArrived(downNow);
    break;
  }
  case TEvent::FocusLeaves:
    held.FocusLost();
    break;
  }
}

// Plays the events in order into a fresh tracker, so no case inherits keys from another. All four
// keys are then asked about, which makes a key held by mistake fail as well as one that is
// missing.
TKeys HeldAfter(const std::vector<TEvent>& events) {
  THeldArrowKeys held;
  for (const TEvent& event : events)
    Apply(held, event);
  TKeys down;
  for (TArrowKey key : {L, R, U, D})
    if (held.IsDown(key)) down.insert(key);
  return down;
}

struct TCase {
  const char* Name;
  std::vector<TEvent> Events;
  TKeys Held; // afterwards
};

// What counts is a press seen while the program has the focus. A key already down at a focus-in is
// ignored, repeats included, until its release: after FocusArrives({L}), Press, Release, Press,
// only the last press holds L. A focus-in without a focus-out before it keeps a key that was
// pressed here and is still down, so Press(U), FocusArrives({U}) leaves U held, while a
// FocusLeaves between the two drops it. A held key missing from the focus-in's set is let go.
TEST(HeldArrowKeys, FollowsTheEventsThatReachTheProgram) {
  const TCase cases[] = {
      {"nothing yet", {}, {}},
      {"a press holds the key", {Press(L)}, {L}},
      {"the release lets it go", {Press(L), Release(L)}, {}},
      {"keys are held each on its own", {Press(L), Press(U), Press(D), Release(U)}, {L, D}},
      {"auto-repeat presses keep it held", {Press(R), Press(R), Press(R)}, {R}},
      {"a release of a key never pressed here", {Release(U)}, {}},
      {"focus-out lets every key go", {Press(L), Press(U), FocusLeaves()}, {}},
      {"a grab's focus-out, its release going to the grab", {Press(R), FocusLeaves(), FocusArrives()}, {}},
      {"a key pressed after the focus came", {FocusArrives(), Press(L)}, {L}},
      {"held at focus-in: not held", {FocusArrives({L})}, {}},
      {"held at focus-in: its repeats do not count", {FocusArrives({L}), Press(L), Press(L)}, {}},
      {"held at focus-in: counts from its next press",
       {FocusArrives({L}), Press(L), Release(L), Press(L)},
       {L}},
      {"held at focus-in through a focus-out and back",
       {FocusArrives({U}), Press(U), FocusLeaves(), FocusArrives({U}), Press(U)},
       {}},
      {"held at focus-in: other keys act", {FocusArrives({L}), Press(D)}, {D}},
      {"held during a focus-out, repeated once the focus is back",
       {Press(U), FocusLeaves(), FocusArrives({U}), Press(U)},
       {}},
      {"focus moving between the program's windows keeps a key pressed in them",
       {Press(U), FocusArrives({U})},
       {U}},
      {"a focus-in lets go a key whose release went elsewhere", {Press(U), FocusArrives({})}, {}},
  };
  // The case's name goes into the failure message, since the key sets alone would not tell which
  // sequence failed.
  for (const TCase& each : cases)
    EXPECT_EQ(HeldAfter(each.Events), each.Held) << each.Name;
}
} // namespace
