// Spin buttons: arrows that step a clamped number shown in a static text.
#include "app/UpDown.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Repeat_Button.H>

#include <algorithm>
#include <string>

TUpDown::TUpDown(int x, int y, int width, int height, int min, int max, int position, Fl_Box& associate,
                 int arrowSize)
    : Fl_Group(x, y, width, height), Min(min), Max(max), Pos(std::clamp(position, min, max)),
      Associate(associate) {
  const int leftWidth = width / 2;
  LeftArrow = new Fl_Repeat_Button(x, y, leftWidth, height, "@<");
  RightArrow = new Fl_Repeat_Button(x + leftWidth, y, width - leftWidth, height, "@>");
  for (Fl_Repeat_Button* arrow : {LeftArrow, RightArrow}) {
    arrow->labelsize(arrowSize);
    // The arrow keys belong to the vehicle: the selector never takes the keyboard focus.
    arrow->clear_visible_focus();
    arrow->callback(ArrowClicked, this);
  }
  end();
  resizable(nullptr);
  ShowPosition();
}

void TUpDown::StepBy(int delta) {
  const int position = std::clamp(Pos + delta, Min, Max);
  if (position == Pos) return;
  Pos = position;
  ShowPosition();
}

void TUpDown::SetRange(int min, int max, int position) {
  Min = min;
  Max = std::max(min, max);
  Pos = std::clamp(position, Min, Max);
  ShowPosition();
}

void TUpDown::ArrowClicked(Fl_Widget* arrow, void* upDown) {
  auto* self = static_cast<TUpDown*>(upDown);
  self->StepBy(arrow == self->LeftArrow ? -1 : 1);
}

void TUpDown::ShowPosition() { Associate.copy_label(std::to_string(Pos).c_str()); }
