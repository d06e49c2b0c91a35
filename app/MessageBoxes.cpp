// The message and error boxes on the toolkit's own modal boxes, which run their own event loop.
#include "MessageBoxes.h"

#include <FL/fl_ask.H>

void SetUpMessageBoxes(const std::string& title) {
  fl_message_title_default(title.c_str());
  // The toolkit's one-button boxes label their button with fl_close.
  fl_close = fl_ok;
}

void ShowMessageBox(const std::string& text) { fl_message("%s", text.c_str()); }

void ShowErrorBox(const std::string& text) { fl_alert("%s", text.c_str()); }
