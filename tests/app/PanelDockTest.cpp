// The control panel's show-and-hide rule with its moving threshold.
#include "app/PanelDock.h"

#include <gtest/gtest.h>

TEST(PanelDock, ThresholdMovesLeftWhileThePanelIsShown) {
  TPanelDock dock(1280, 220);
  struct TStep {
    int X;
    bool Shown;
    int DrawingWidth;
  };
  const TStep steps[] = {
      {1024, false, 1280}, // 80 % of 1280 is 1024: the comparison is strict
      {1025, true, 1060},  // shown: the drawing narrows by 220
      {1059, true, 1060},  {849, true, 1060}, {848, false, 1280}, // 80 % of 1060, truncated, hides it again
      {0, false, 1280},
  };
  for (const TStep& step : steps) {
    dock.PointerMovedTo(step.X);
    EXPECT_EQ(dock.IsShown(), step.Shown) << "x " << step.X;
    EXPECT_EQ(dock.DrawingWidth(), step.DrawingWidth) << "x " << step.X;
  }
}

TEST(PanelDock, ReportsOnlyChanges) {
  TPanelDock dock(1000, 220);
  EXPECT_FALSE(dock.PointerMovedTo(10));
  EXPECT_TRUE(dock.PointerMovedTo(801));
  EXPECT_FALSE(dock.PointerMovedTo(900));
  EXPECT_TRUE(dock.PointerMovedTo(100));
}

TEST(PanelDock, ThresholdTruncatesInIntegers) {
  TPanelDock dock(1366, 220); // 80 % is 1092.8, truncated to 1092
  dock.PointerMovedTo(1092);
  EXPECT_FALSE(dock.IsShown());
  dock.PointerMovedTo(1093);
  EXPECT_TRUE(dock.IsShown());
}

TEST(PanelDock, ThePanelsOwnWidthMovesTheThreshold) {
  TPanelDock dock(1280, 440); // the panel at 192 dpi
  dock.PointerMovedTo(1025);
  EXPECT_EQ(dock.DrawingWidth(), 840);
  dock.PointerMovedTo(673); // 80 % of 840 is 672
  EXPECT_TRUE(dock.IsShown());
  dock.PointerMovedTo(672);
  EXPECT_FALSE(dock.IsShown());
  EXPECT_EQ(dock.DrawingWidth(), 1280);
}
