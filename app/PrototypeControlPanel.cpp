// The prototype's control panel: 297 px of mostly disabled sliders and labels, a memo, a time
// slider and the level selector. The prototype builds it but never shows it.
#include "app/ControlPanel.h"

#include "app/WindowConfiguration.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Multiline_Output.H>
#include <FL/Fl_Scrollbar.H>

namespace {
constexpr int RowSpacing = 24;      // px from one row's top to the next
constexpr int LabelHeight = 13;     // px
constexpr int SliderHeight = 17;    // px
constexpr int AngleMin = -180;      // degrees
constexpr int AngleMax = 180;       // degrees
constexpr int OffsetMin = -200;     // world units, sliders that nothing reads
constexpr int OffsetMax = 200;      // world units
constexpr int TimeDivisorMin = 100; // the time slider, read by nothing
constexpr int TimeDivisorMax = 1000000;
constexpr int TimeDivisorStart = 500000;

struct TRowLabel {
  const char* Text;
  int Width; // px
};
constexpr TRowLabel AngleLabels[3] = {{"alfa", 17}, {"beta", 21}, {"gamma", 34}};
constexpr TRowLabel AxisLabels[3] = {{"x", 5}, {"y", 5}, {"z", 5}};

// Where a group of three disabled label-and-slider rows lies, and what its sliders hold.
struct TRowGroup {
  int LabelLeft;   // px
  int SliderLeft;  // px
  int SliderWidth; // px
  int Top;         // px, the first row
  const TRowLabel (&Labels)[3];
  int Min;
  int Max;
  int Position;
};
} // namespace

TControlPanel::TControlPanel(int height, TScreenDensity density)
    : Fl_Group(0, 0, density.Scaled(ControlPanelWidth), height), Density(density) {
  box(FL_FLAT_BOX);
  AddLevelSelector(144);

  Fl_Box* labels[3];
  Fl_Scrollbar* sliders[3];
  const auto addRows = [&](const TRowGroup& group) {
    for (int row = 0; row < 3; ++row) {
      const int top = group.Top + row * RowSpacing;
      labels[row] =
          AddLabel(group.LabelLeft, top, group.Labels[row].Width, LabelHeight, group.Labels[row].Text);
      sliders[row] = AddSlider(group.SliderLeft, top, group.SliderWidth, SliderHeight, group.Min, group.Max,
                               group.Position);
      labels[row]->deactivate();
      sliders[row]->deactivate();
    }
  };

  addRows({8, 48, 233, 40, AngleLabels, AngleMin, AngleMax, 0});
  Label1 = labels[0], Label2 = labels[1], Label3 = labels[2];
  ScrollBar1 = sliders[0], ScrollBar2 = sliders[1], ScrollBar3 = sliders[2];

  // Label6..8 with ScrollBar5..7 and Label10..12 with ScrollBar8..10: read by nothing.
  addRows({32, 48, 233, 184, AxisLabels, OffsetMin, OffsetMax, 50});
  addRows({32, 48, 233, 272, AxisLabels, OffsetMin, OffsetMax, 0});

  addRows({64, 104, 137, 352, AngleLabels, AngleMin, AngleMax, 0});
  Label13 = labels[0], Label14 = labels[1], Label15 = labels[2];
  ScrollBar11 = sliders[0], ScrollBar12 = sliders[1], ScrollBar13 = sliders[2];

  // Label17, Label18 and Label19 with ScrollBar14..16: read by nothing.
  addRows({64, 104, 137, 440, AngleLabels, AngleMin, AngleMax, 0});
  Label19 = labels[2];

  AddLabel(24, 536, 26, LabelHeight, "Czas:");
  Fl_Scrollbar* scrollBarDzielnikCzasu =
      AddSlider(24, 552, 249, SliderHeight, TimeDivisorMin, TimeDivisorMax, TimeDivisorStart);
  // Read by nothing: no scroll handler and so no tool tip.
  scrollBarDzielnikCzasu->callback([](Fl_Widget*, void*) {});

  // Built last, so that it lies over the labels and sliders below its top.
  const TPlace memoPlace = Place(8, 128, 185, 265);
  auto* memo = new Fl_Multiline_Output(memoPlace.X, memoPlace.Y, memoPlace.Width, memoPlace.Height);
  memo->textsize(FontSize());
  memo->clear_visible_focus();

  end();
  resizable(nullptr);
  hide();
}
