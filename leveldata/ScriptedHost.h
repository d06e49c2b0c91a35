// The game's platform played by a program instead of a window: keys held by the script or taken
// from a key source as the main window takes them, a clock the script sets, and a record of
// titles, messages and the close request. The replay check, the scene tools and the tests run
// the rules on it.
#pragma once

#include "game/GameHost.h"
#include "game/KeySource.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

class TScriptedHost : public TGameHost {
public:
  bool IsArrowKeyDown(TArrowKey key) override {
    return Keys != nullptr ? Keys->IsArrowKeyDown(key, *Game) : HeldKeys.count(key) != 0;
  }
  std::uint32_t MillisecondsSinceStart() override { return Clock; }
  void SetTitle(const std::string& text) override {
    if (KeepTitles) Titles.push_back(Keys != nullptr ? text + Keys->TitleNote(*Game) : text);
  }
  void ShowMessage(const std::string& text) override {
    Messages.push_back(text);
    if (WhileMessageShown) WhileMessageShown();
  }
  void CloseMainWindow() override { CloseRequests += 1; }
  std::string ExecutableFolder() override { return Folder; }
  int FieldOfViewPosition() override { return FieldOfView; }

  void Hold(TArrowKey key) { HeldKeys.insert(key); }
  void ReleaseAll() { HeldKeys.clear(); }
  // From now on the arrow keys are the source's, asked with the game as it stands, and the
  // titles carry its note, as in the main window.
  void TakeKeysFrom(TKeySource& keys, const TGameState& game) {
    Keys = &keys;
    Game = &game;
  }

  std::set<TArrowKey> HeldKeys;
  std::uint32_t Clock = 0; // milliseconds since start
  bool KeepTitles = true;  // off for long runs, where every tick's title would pile up
  std::vector<std::string> Titles;
  std::vector<std::string> Messages;
  std::function<void()> WhileMessageShown; // runs inside a modal box, as nested ticks do
  int CloseRequests = 0;
  std::string Folder = "./"; // ends in '/'
  int FieldOfView = 80;      // degrees

private:
  TKeySource* Keys = nullptr; // none: HeldKeys are the keys
  const TGameState* Game = nullptr;
};
