// The message and error boxes on the toolkit's own modal boxes, which run their own event loop.
#include "app/MessageBoxes.h"

#include <FL/Fl_Group.H>
#include <FL/fl_ask.H>

void SetUpMessageBoxes(const std::string& title, TScreenDensity density) {
  fl_message_title_default(title.c_str());
  // The toolkit's one-button boxes label their button with fl_close.
  fl_close = fl_ok;
  // The toolkit's normal size, which the boxes use at 96 dpi, scaled. Its one box form holds the
  // icon, the text and the buttons; the icon keeps its own size.
  const int fontSize = density.Scaled(FL_NORMAL_SIZE);
  fl_message_font(fl_message_font_, fontSize);
  Fl_Widget* icon = fl_message_icon();
  Fl_Group* form = icon->parent();
  for (int i = 0; form != nullptr && i < form->children(); ++i)
    if (form->child(i) != icon) form->child(i)->labelsize(fontSize);
}

void ShowMessageBox(const std::string& text) { fl_message("%s", text.c_str()); }

void ShowErrorBox(const std::string& text) { fl_alert("%s", text.c_str()); }
