// When the control panel docked at the right edge is shown: while the pointer is in the right
// fifth of the drawing panel. The drawing gives up the panel's width while it is shown, so the
// threshold moves left with it. Pure logic, no toolkit.
#pragma once

class TPanelDock {
public:
  static constexpr int ShowAbovePercent = 80; // of the drawing panel's width

  // The panel's width is its width on this screen: 220 px at 96 dpi, scaled with the density.
  TPanelDock(int clientWidth, int panelWidth) : ClientWidth(clientWidth), PanelWidth(panelWidth) {}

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
  int ClientWidth;      // the main window's client width, pixels
  const int PanelWidth; // pixels
  bool Shown = false;
};
