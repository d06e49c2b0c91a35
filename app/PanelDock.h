// When the control panel docked at the right edge is shown: while the pointer is in the right
// fifth of the drawing panel. The drawing gives up the panel's width while it is shown, so the
// threshold moves left with it. Pure logic, no toolkit.
#pragma once

class TPanelDock {
public:
  static constexpr int PanelWidth = 220;      // pixels
  static constexpr int ShowAbovePercent = 80; // of the drawing panel's width

  explicit TPanelDock(int clientWidth) : ClientWidth(clientWidth) {}

  // The pointer moved over the drawing panel to x (its client coordinates, pixels).
  // Returns true when the panel's visibility changed.
  bool PointerMovedTo(int x) {
    const bool show = x > DrawingWidth() * ShowAbovePercent / 100;
    const bool changed = show != Shown;
    Shown = show;
    return changed;
  }

  void Resize(int clientWidth) { ClientWidth = clientWidth; }
  bool IsShown() const { return Shown; }
  int DrawingWidth() const { return Shown ? ClientWidth - PanelWidth : ClientWidth; }

private:
  int ClientWidth; // the main window's client width, pixels
  bool Shown = false;
};
