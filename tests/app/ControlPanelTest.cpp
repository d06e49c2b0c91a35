// The control panel's controls on their own, without a display: the sliders' tool tips and the
// level selector.
#include "app/ControlPanel.h"

#include "app/UpDown.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Repeat_Button.H>
#include <FL/Fl_Scrollbar.H>

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace {
// Each test builds its own panel and runs the controls' callbacks directly, so no event loop takes
// part. The first two tests drive the sliders and the level arrows and read the result back from
// tool tips, position and label. The last two measure geometry: ControlLayout reduces the panel's
// direct children to rows of five numbers, compared between a plain panel and one at 192 dpi, and
// then two neighbouring controls are checked for a gap or overlap at densities in between.
const char* TooltipOf(const Fl_Widget* widget) { return widget->tooltip() ? widget->tooltip() : "(none)"; }

TEST(ControlPanel, EachSliderShowsThePositionOfItsLastScrollAsItsTooltip) {
  TControlPanel panel(585);
  Fl_Scrollbar* const sliders[] = {panel.ScrollBar1,  panel.ScrollBar2,  panel.ScrollBar3,  panel.ScrollBar11,
                                   panel.ScrollBar12, panel.ScrollBar13, panel.ScrollBarKat};
  // Holds what each slider should show at the moment. All seven are compared after each scroll, so
  // a callback that writes to another slider's tool tip fails too.
  std::map<Fl_Scrollbar*, std::string> expected;
  for (Fl_Scrollbar* slider : sliders)
    expected[slider] = "(none)";
  struct TScroll {
    Fl_Scrollbar* Slider;
    int Position;
  };
  const TScroll scrolls[] = {
      {panel.ScrollBar2, -180}, {panel.ScrollBarKat, 1}, {panel.ScrollBar1, 0},    {panel.ScrollBar3, 45},
      {panel.ScrollBar11, -7},  {panel.ScrollBar12, 90}, {panel.ScrollBar13, 180}, {panel.ScrollBar2, 123},
  };
  for (const TScroll& scroll : scrolls) {
    // Setting the value does not run the callback in FLTK, so the next line runs it by hand, as a
    // user's scroll would.
    scroll.Slider->value(scroll.Position);
    scroll.Slider->do_callback();
    expected[scroll.Slider] = std::to_string(scroll.Position);
    for (Fl_Scrollbar* slider : sliders)
      EXPECT_EQ(TooltipOf(slider), expected[slider]);
  }
}

TEST(ControlPanel, LevelSelectorStepsWithinOneToTenWithoutWrapping) {
  TControlPanel panel(585);
  TUpDown& upDown = *panel.UpDownLevel;
  EXPECT_STREQ(panel.StaticTextLevel->label(), "1");
  struct TClicks {
    Fl_Widget* Arrow;
    int Count;
    int Position;
  };
  // The rows act on one panel in turn: 1 stays 1, two clicks give 3, twelve more stop at 10, seven
  // back give 3. Clicks past the end must not be stored up: counted on to 15, the last row would
  // end at 8.
  const TClicks clicks[] = {
      {upDown.LeftArrow, 1, 1},    // stops at 1
      {upDown.RightArrow, 2, 3},   //
      {upDown.RightArrow, 12, 10}, // stops at 10
      {upDown.LeftArrow, 7, 3},    //
  };
  for (const TClicks& click : clicks) {
    for (int i = 0; i < click.Count; ++i)
      click.Arrow->do_callback();
    EXPECT_EQ(upDown.Position(), click.Position);
    EXPECT_EQ(std::string(panel.StaticTextLevel->label()), std::to_string(click.Position));
  }
}

// Each control's box and, when it has a label, its label's size (0 without one). The arrows
// inside the level selector split its width in halves of their own and are not compared.
std::vector<std::array<int, 5>> ControlLayout(const TControlPanel& panel) {
  std::vector<std::array<int, 5>> boxes;
  for (int i = 0; i < panel.children(); ++i) {
    const Fl_Widget& control = *panel.child(i);
    // A null and an empty label both count as none, so the font size of a control that draws no
    // text stays out of the comparison.
    const bool labelled = control.label() != nullptr && *control.label() != '\0';
    boxes.push_back({control.x(), control.y(), control.w(), control.h(), labelled ? control.labelsize() : 0});
  }
  return boxes;
}

TEST(ControlPanel, AtTwiceTheDensityEveryPlaceSizeAndFontDoubles) {
  TControlPanel design(585);
  TControlPanel doubled(585, TScreenDensity(192));
  // Fixed numbers pin the design itself, since the doubling alone would also hold for a wrong
  // layout.
  EXPECT_EQ(design.w(), 220);
  EXPECT_EQ(doubled.w(), 440);
  EXPECT_EQ(design.FontSize(), 10);
  EXPECT_EQ(doubled.FontSize(), 20);
  EXPECT_EQ(doubled.UpDownLevel->LeftArrow->labelsize(), 2 * design.UpDownLevel->LeftArrow->labelsize());
  EXPECT_EQ(design.Button1->x(), 24);
  EXPECT_EQ(design.CheckBox1->y(), 256);
  const auto designBoxes = ControlLayout(design), doubledBoxes = ControlLayout(doubled);
  // Stops the test here on a mismatch, as the loop indexes both lists by the first one's size.
  ASSERT_EQ(designBoxes.size(), doubledBoxes.size());
  for (std::size_t i = 0; i < designBoxes.size(); ++i)
    for (int k = 0; k < 5; ++k)
      EXPECT_EQ(doubledBoxes[i][k], 2 * designBoxes[i][k]) << "control " << i << ", value " << k;
}

// Rounding a place and a width apart can open or close a pixel: at 144 dpi, 13 + 13 gives 20 + 20
// = 40, while the edge at 26 scales to 39. So the selector's left edge must match the label's
// scaled right edge.
TEST(ControlPanel, ControlsThatTouchAt96DpiStillTouchAtAnyDensity) {
  for (const int dpi : {96, 110, 120, 144, 168}) {
    TControlPanel panel(585, TScreenDensity(dpi));
    EXPECT_EQ(panel.StaticTextLevel->x() + panel.StaticTextLevel->w(), panel.UpDownLevel->x())
        << dpi << " dpi";
  }
}
} // namespace
