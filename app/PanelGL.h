// The drawing panel: a GL window filling the main window's client area, black, with the mouse
// pointer hidden over it. It owns the OpenGL context; the main window handles its events.
#pragma once

#include "app/SurfaceRequest.h"

#include <FL/Fl_Gl_Window.H>

#include <functional>
#include <vector>

class TPanelGL : public Fl_Gl_Window {
public:
  TPanelGL(int x, int y, int width, int height);

  // Picks the first surface request the display can meet. Returns 0, or GLX_BAD_VISUAL as the
  // error number when the display meets none of them.
  int ChooseSurface();
  // Makes the panel's context current. Returns 0 on success, otherwise an error number: the X
  // error that the server sent back, or GLX_BAD_CONTEXT when it sent none.
  int MakeContextCurrent();

  void resize(int x, int y, int width, int height) override;
  int handle(int event) override;
  void show() override;

  std::function<void()> OnResize;       // after every change of size
  std::function<void(int)> OnMouseMove; // the pointer moved to x, the panel's client coordinates
  std::function<void()> OnExpose;       // draws the picture again, the context current

protected:
  void draw() override;

private:
  void HidePointer();

  // Kept for the whole run: the toolkit holds on to the list it was given.
  std::vector<TAttributeList> Requests = SurfaceRequests();
};
