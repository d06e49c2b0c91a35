// The game's control panel: 220 px of level selector, view and vehicle sliders, field of view
// and the rotating light's switch, hidden until the pointer comes near the right edge.
#include "app/ControlPanel.h"

#include "app/WindowConfiguration.h"

#include <FL/Fl_Check_Button.H>

namespace {
constexpr int AngleMin = -180;       // degrees, every rotation slider
constexpr int AngleMax = 180;        // degrees
constexpr int FieldOfViewMin = 1;    // degrees
constexpr int FieldOfViewMax = 180;  // degrees
constexpr int FieldOfViewStart = 80; // degrees
} // namespace

TControlPanel::TControlPanel(int height, TScreenDensity density)
    : Fl_Group(0, 0, density.Scaled(ControlPanelWidth), height), Density(density) {
  box(FL_FLAT_BOX);
  AddLevelSelector(24);

  Label1 = AddLabel(8, 40, 17, 13, "alfa");
  ScrollBar1 = AddSlider(48, 40, 163, 17, AngleMin, AngleMax, 0);
  Label2 = AddLabel(8, 64, 21, 13, "beta");
  ScrollBar2 = AddSlider(48, 64, 163, 17, AngleMin, AngleMax, 0);
  Label3 = AddLabel(8, 88, 34, 13, "gamma");
  ScrollBar3 = AddSlider(48, 88, 163, 17, AngleMin, AngleMax, 0);

  Label13 = AddLabel(24, 136, 17, 13, "alfa");
  ScrollBar11 = AddSlider(64, 136, 137, 17, AngleMin, AngleMax, 0);
  Label14 = AddLabel(24, 160, 21, 13, "beta");
  ScrollBar12 = AddSlider(64, 160, 137, 17, AngleMin, AngleMax, 0);
  Label15 = AddLabel(24, 184, 34, 13, "gamma");
  ScrollBar13 = AddSlider(64, 184, 137, 17, AngleMin, AngleMax, 0);

  Label19 = AddLabel(8, 216, 43, 13, "Kąt widz.");
  ScrollBarKat = AddSlider(64, 216, 137, 17, FieldOfViewMin, FieldOfViewMax, FieldOfViewStart);

  const TPlace checkBox = Place(24, 256, 121, 17);
  CheckBox1 =
      new Fl_Check_Button(checkBox.X, checkBox.Y, checkBox.Width, checkBox.Height, "Światło obrotowe");
  CheckBox1->labelsize(FontSize());
  CheckBox1->clear_visible_focus();

  end();
  resizable(nullptr); // the controls keep their places when the panel moves or grows
  hide();
}
