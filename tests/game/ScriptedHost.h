// A host for the game rules in tests: keys held by the script, a settable clock, and a record
// of titles, messages and the close request. Level files come from a folder the test makes.
#pragma once

#include "game/GameHost.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

class TScriptedHost : public TGameHost {
public:
  bool IsArrowKeyDown(TArrowKey key) override { return HeldKeys.count(key) != 0; }
  std::uint32_t MillisecondsSinceStart() override { return Clock; }
  void SetTitle(const std::string& text) override { Titles.push_back(text); }
  void ShowMessage(const std::string& text) override {
    Messages.push_back(text);
    if (WhileMessageShown) WhileMessageShown();
  }
  void CloseMainWindow() override { CloseRequests += 1; }
  std::string ExecutableFolder() override { return Folder; }
  int FieldOfViewPosition() override { return FieldOfView; }

  void Hold(TArrowKey key) { HeldKeys.insert(key); }
  void ReleaseAll() { HeldKeys.clear(); }

  std::set<TArrowKey> HeldKeys;
  std::uint32_t Clock = 0; // milliseconds since start
  std::vector<std::string> Titles;
  std::vector<std::string> Messages;
  std::function<void()> WhileMessageShown; // runs inside a modal box, as nested ticks do
  int CloseRequests = 0;
  std::string Folder = "./"; // ends in '/'
  int FieldOfView = 80;      // degrees
};
