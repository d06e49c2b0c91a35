// The building blocks that the game's and the prototype's control panels share: labels, sliders
// with their tool tips, and the level selector.
#include "app/ControlPanel.h"

#include "app/UpDown.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Scrollbar.H>

#include <string>

namespace {
constexpr int SelectorTop = 8;      // px from the panel's top
constexpr int ButtonWidth = 75;     // px
constexpr int ButtonHeight = 21;    // px
constexpr int LevelTextOffset = 80; // px from the button's left edge to the level number
constexpr int LevelTextWidth = 20;  // px
constexpr int SelectorHeight = 17;  // px, level number and arrows
constexpr int ArrowsWidth = 37;     // px, both arrows
constexpr int FirstLevel = 1;       // the selector's range
constexpr int LastSelectableLevel = 10;
constexpr int ArrowLabelSize = 8; // px at 96 dpi, the arrow glyphs
} // namespace

void TControlPanel::ScrollBarScroll(Fl_Widget* sender, void*) {
  const int position = static_cast<Fl_Scrollbar*>(sender)->value();
  sender->copy_tooltip(std::to_string(position).c_str());
}

TControlPanel::TPlace TControlPanel::Place(int left, int top, int width, int height) const {
  const int scaledLeft = Density.Scaled(left), scaledTop = Density.Scaled(top);
  return {x() + scaledLeft, y() + scaledTop, Density.Scaled(left + width) - scaledLeft,
          Density.Scaled(top + height) - scaledTop};
}

Fl_Box* TControlPanel::AddLabel(int left, int top, int width, int height, const char* text) {
  const TPlace place = Place(left, top, width, height);
  auto* label = new Fl_Box(place.X, place.Y, place.Width, place.Height, text);
  label->labelsize(FontSize());
  label->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  return label;
}

Fl_Scrollbar* TControlPanel::AddSlider(int left, int top, int width, int height, int min, int max,
                                       int position) {
  const TPlace place = Place(left, top, width, height);
  auto* slider = new Fl_Scrollbar(place.X, place.Y, place.Width, place.Height);
  slider->type(FL_HORIZONTAL);
  slider->bounds(min, max);
  slider->step(1);
  slider->linesize(1);
  slider->slider_size(0); // the thumb stands for no range
  slider->value(position);
  // The arrow keys belong to the vehicle: no slider takes the keyboard focus or steps on them.
  slider->clear_visible_focus();
  slider->callback(ScrollBarScroll);
  return slider;
}

void TControlPanel::AddLevelSelector(int left) {
  const TPlace button = Place(left, SelectorTop, ButtonWidth, ButtonHeight);
  Button1 = new Fl_Button(button.X, button.Y, button.Width, button.Height, "Load level");
  Button1->labelsize(FontSize());
  Button1->clear_visible_focus();
  const int textLeft = left + LevelTextOffset;
  const TPlace text = Place(textLeft, SelectorTop, LevelTextWidth, SelectorHeight);
  StaticTextLevel = new Fl_Box(text.X, text.Y, text.Width, text.Height);
  StaticTextLevel->labelsize(FontSize());
  StaticTextLevel->align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE);
  const TPlace arrows = Place(textLeft + LevelTextWidth, SelectorTop, ArrowsWidth, SelectorHeight);
  UpDownLevel = new TUpDown(arrows.X, arrows.Y, arrows.Width, arrows.Height, FirstLevel, LastSelectableLevel,
                            FirstLevel, *StaticTextLevel, Density.Scaled(ArrowLabelSize));
}
