// Spin buttons side by side: the left arrow steps a whole number down, the right arrow up,
// within a range and without wrap-around, and a neighbouring static text shows the number.
#pragma once

#include <FL/Fl_Group.H>

class Fl_Box;
class Fl_Repeat_Button;

class TUpDown : public Fl_Group {
public:
  // The associate shows the position from the start on; the arrows are drawn arrowSize px tall.
  TUpDown(int x, int y, int width, int height, int min, int max, int position, Fl_Box& associate,
          int arrowSize);

  int Position() const { return Pos; }
  // Moves the position by delta, stopping at the ends of the range.
  void StepBy(int delta);
  // A new range, the position moved into it.
  void SetRange(int min, int max, int position);

  Fl_Repeat_Button* LeftArrow = nullptr;  // steps down
  Fl_Repeat_Button* RightArrow = nullptr; // steps up

private:
  static void ArrowClicked(Fl_Widget* arrow, void* upDown);
  void ShowPosition();

  int Min; // smallest position
  int Max; // largest position
  int Pos; // Min..Max
  Fl_Box& Associate;
};
