// The drawing panel's surface, context, size events and pointer.
#include "app/PanelGL.h"

#include <FL/Fl.H>
#include <FL/gl.h>
#include <FL/x.H>
#include <GL/glx.h>

namespace {
int LastXError = 0; // error code of the last X error seen while making the context current

int RecordXError(Display*, XErrorEvent* event) {
  LastXError = event->error_code;
  return 0;
}
} // namespace

TPanelGL::TPanelGL(int x, int y, int width, int height) : Fl_Gl_Window(x, y, width, height) {
  color(FL_BLACK);
  end();
}

int TPanelGL::ChooseSurface() {
  const int chosen =
      ChooseSurfaceRequest(Requests, [](const int* attributes) { return can_do(attributes) != 0; });
  if (chosen < 0) return GLX_BAD_VISUAL;
  mode(Requests[chosen].data());
  return 0;
}

int TPanelGL::MakeContextCurrent() {
  LastXError = 0;
  XSync(fl_display, False);
  const auto previousHandler = XSetErrorHandler(RecordXError);
  make_current();
  XSync(fl_display, False);
  XSetErrorHandler(previousHandler);
  if (glXGetCurrentContext() != nullptr) return 0;
  return LastXError != 0 ? LastXError : GLX_BAD_CONTEXT;
}

void TPanelGL::resize(int x, int y, int width, int height) {
  Fl_Gl_Window::resize(x, y, width, height);
  if (OnResize) OnResize();
}

// The frames come from the timer. When the toolkit needs the picture between two ticks (the
// window uncovered, the drawing narrowed by the control panel) it is drawn again from the same
// state, so it never flashes black; the toolkit then shows it.
void TPanelGL::draw() {
  if (OnExpose)
    OnExpose();
  else
    glClear(GL_COLOR_BUFFER_BIT);
}

// Taking FL_ENTER is what brings the pointer's moves here, and taking FL_PUSH brings the moves
// made with a button held (FL_DRAG), which count as any other move. A drag begun here stays here
// while the pointer is over the control panel: there x lies beyond the drawing's width, above
// the threshold, and the panel stays as it is.
int TPanelGL::handle(int event) {
  switch (event) {
  case FL_ENTER:
  case FL_PUSH:
  case FL_RELEASE:
    return 1;
  case FL_MOVE:
  case FL_DRAG:
    if (OnMouseMove) OnMouseMove(Fl::event_x());
    return 1;
  default:
    return Fl_Gl_Window::handle(event);
  }
}

void TPanelGL::show() {
  Fl_Gl_Window::show();
  if (shown()) HidePointer();
}

// The pointer is hidden over the drawing. The blank cursor is the drawing's own X window's, so the
// server hides and shows the pointer as the drawing narrows and widens, even under a pointer that
// stands still; the toolkit would set it on the top-level window and only on the pointer's moves.
void TPanelGL::HidePointer() {
  const Window window = fl_xid(this);
  const char blank[1] = {0};
  const Pixmap pixmap = XCreateBitmapFromData(fl_display, window, blank, 1, 1);
  XColor black{};
  const Cursor cursor = XCreatePixmapCursor(fl_display, pixmap, pixmap, &black, &black, 0, 0);
  XDefineCursor(fl_display, window, cursor);
  XFreeCursor(fl_display, cursor);
  XFreePixmap(fl_display, pixmap);
}
