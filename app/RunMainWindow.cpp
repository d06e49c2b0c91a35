// The main window's run, shared by the game's and the replay's entries.
#include "app/RunMainWindow.h"

#include "app/ExecutablePath.h"
#include "app/MessageBoxes.h"
#include "app/Unit1.h"
#include "app/WindowConfiguration.h"
#include "app/WindowIcons.h"

#include <FL/Fl.H>

#include <exception>

void RunMainWindow(TKeySource& keys, const std::function<void(TFormCrandel3D&)>& prepare,
                   const std::string& boxTitle) {
  const TScreenDensity density = ReadScreenDensity();
  // This comes before the form is built, because FormCreate and both handlers below may open a
  // box.
  SetUpMessageBoxes(boxTitle.empty() ? ExecutableName() : boxTitle, density);
  SetWindowIcons(ExecutableFolder(), WindowClass);
  try {
    // An exception leaves this block through the form's destructor, which removes the frame timer,
    // so no tick runs while the error box is open.
    TFormCrandel3D formCrandel3D(keys, density);
    formCrandel3D.FormCreate();
    if (prepare) prepare(formCrandel3D);
    Fl::run();
  } catch (const std::exception& error) {
    ShowErrorBox(error.what());
  } catch (...) {
    ShowErrorBox("");
  }
}
