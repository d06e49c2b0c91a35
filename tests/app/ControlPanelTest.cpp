// The control panel's controls on their own, without a display: the sliders' tool tips and the
// level selector.
#include "ControlPanel.h"

#include "UpDown.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Repeat_Button.H>
#include <FL/Fl_Scrollbar.H>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {
const char* TooltipOf(const Fl_Widget* widget) { return widget->tooltip() ? widget->tooltip() : "(none)"; }

TEST(ControlPanel, EachSliderShowsThePositionOfItsLastScrollAsItsTooltip) {
  TControlPanel panel(585);
  Fl_Scrollbar* const sliders[] = {panel.ScrollBar1,  panel.ScrollBar2,  panel.ScrollBar3,  panel.ScrollBar11,
                                   panel.ScrollBar12, panel.ScrollBar13, panel.ScrollBarKat};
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
} // namespace
