// The control panel Panel1, docked at the main window's right edge: the level selector with its
// load button, the view and vehicle rotation sliders, the field-of-view slider and the rotating
// light's switch. It holds the controls; the main window handles what they do to the game.
#pragma once

#include "app/ScreenDensity.h"

#include <FL/Fl_Group.H>

class Fl_Box;
class Fl_Button;
class Fl_Check_Button;
class Fl_Scrollbar;
class TUpDown;

class TControlPanel : public Fl_Group {
public:
  // Builds the panel hidden, at the left edge, with the given height and its own width. The game
  // and the prototype lay out their own controls (ControlPanel.cpp, PrototypeControlPanel.cpp) at
  // 96 dpi; the density scales every position and size, the panel's width and the font.
  explicit TControlPanel(int height, TScreenDensity density = TScreenDensity());

  static constexpr int DesignFontSize =
      10; // px at 96 dpi, the text of every control: the design's widths fit it
  int FontSize() const { return Density.Scaled(DesignFontSize); }

  // Every slider's scroll handler: the slider's tool tip becomes its new position in decimal, so
  // it shows the position of its last scroll; before the first one it has no tool tip.
  static void ScrollBarScroll(Fl_Widget* sender, void*);

  Fl_Box* Label1 = nullptr;             // "alfa", view
  Fl_Box* Label2 = nullptr;             // "beta", view
  Fl_Box* Label3 = nullptr;             // "gamma", view
  Fl_Box* Label13 = nullptr;            // "alfa", vehicle
  Fl_Box* Label14 = nullptr;            // "beta", vehicle
  Fl_Box* Label15 = nullptr;            // "gamma", vehicle
  Fl_Box* Label19 = nullptr;            // "Kąt widz." in the game, a third "gamma" in the prototype
  Fl_Scrollbar* ScrollBar1 = nullptr;   // whole scene about world X, degrees -180..180
  Fl_Scrollbar* ScrollBar2 = nullptr;   // whole scene about world Y
  Fl_Scrollbar* ScrollBar3 = nullptr;   // whole scene about world Z
  Fl_Scrollbar* ScrollBar11 = nullptr;  // vehicle model about its own X, degrees -180..180
  Fl_Scrollbar* ScrollBar12 = nullptr;  // vehicle model about its own Y
  Fl_Scrollbar* ScrollBar13 = nullptr;  // vehicle model about its own Z
  Fl_Scrollbar* ScrollBarKat = nullptr; // field of view, degrees 1..180; the game only
  TUpDown* UpDownLevel = nullptr;       // the level number that Button1 loads, 1..10
  Fl_Box* StaticTextLevel = nullptr;    // shows UpDownLevel's number
  Fl_Button* Button1 = nullptr;         // "Load level"
  Fl_Check_Button* CheckBox1 = nullptr; // "Światło obrotowe", the rotating light; the game only

private:
  // A control's place laid out at 96 dpi, from the panel's top-left corner, now in window
  // coordinates. Its edges are scaled, not its width and height, so that controls that touch at
  // 96 dpi still touch at any density.
  struct TPlace {
    int X, Y, Width, Height; // px
  };
  TPlace Place(int left, int top, int width, int height) const;
  Fl_Box* AddLabel(int left, int top, int width, int height, const char* text);
  // A horizontal slider of whole numbers whose scrolls go to ScrollBarScroll.
  Fl_Scrollbar* AddSlider(int left, int top, int width, int height, int min, int max, int position);
  // Button1, StaticTextLevel and UpDownLevel in a row, the button's left edge at left.
  void AddLevelSelector(int left);

  const TScreenDensity Density;
};
