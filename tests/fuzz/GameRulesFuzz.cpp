// Fuzz target: a fuzzed level file loaded by the game, then fuzzed arrow keys over a run of
// ticks, with the rules' invariants checked after every tick (RulesInvariants.h).
//
// Input layout (libFuzzer's data provider takes bytes from the front and integers from the
// end): the key script, then the level text; at the end a 4-byte clock and, last of all, the
// script's length.
#include "game/GameState.h"
#include "game/LevelReader.h"
#include "leveldata/ScriptedHost.h"
#include "tests/game/LevelFolder.h"
#include "tests/game/RulesInvariants.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>

namespace {
constexpr int MaxScriptSteps = 64;       // key bytes per input
constexpr int NestedTicksPerMessage = 3; // ticks that run inside an open message box

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckInvariants(TRulesInvariants& invariants) {
  const std::string broken = invariants.Violation();
  if (broken.empty()) return;
  std::fprintf(stderr, "broken rule: %s\n", broken.c_str());
  std::abort();
}

void SetKeys(TScriptedHost& host, std::uint8_t keys) {
  host.ReleaseAll();
  if (keys & 1) host.Hold(TArrowKey::Left);
  if (keys & 2) host.Hold(TArrowKey::Right);
  if (keys & 4) host.Hold(TArrowKey::Up);
  if (keys & 8) host.Hold(TArrowKey::Down);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const int steps = input.ConsumeIntegralInRange(0, MaxScriptSteps);
  std::vector<std::uint8_t> script = input.ConsumeBytes<std::uint8_t>(steps);
  const std::uint32_t clock = input.ConsumeIntegral<std::uint32_t>();
  const std::string levelText = input.ConsumeRemainingBytesAsString();

  // A folder of its own for every input: libFuzzer ends without running static destructors.
  const TLevelFolder folder;
  folder.Write(1, levelText);
  TScriptedHost host;
  host.Folder = folder.Path;
  host.Clock = clock;
  TGameState game(host);
  try {
    game.LoadLevel(1);
  } catch (const TLevelError&) {
    // The game goes on with the cells read so far, as the window does after its error box.
  }
  TRulesInvariants invariants(game);
  host.WhileMessageShown = [&] {
    for (int tick = 0; tick < NestedTicksPerMessage; ++tick) {
      game.UpdateTick();
      CheckInvariants(invariants);
    }
  };
  // Each script byte holds four keys and how many ticks (1..16) they stay held.
  for (std::uint8_t step : script) {
    SetKeys(host, step);
    const int ticks = (step >> 4) + 1;
    for (int tick = 0; tick < ticks && host.CloseRequests == 0; ++tick) {
      const std::size_t messagesBefore = host.Messages.size();
      game.UpdateTick();
      CheckInvariants(invariants);
      if (host.Messages.size() != messagesBefore) {
        for (char code : game.Board)
          Check(code != CellBox);
      }
      host.Clock += 40;
    }
    host.Titles.clear();
  }
  return 0;
}
