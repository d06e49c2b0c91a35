// Opening the window, its GLX context, and presenting a frame.
#include "tools/scene/WindowScene.h"

#include "tools/scene/SwapInterval.h"

#include <GL/gl.h>

namespace {
constexpr int DepthBits = 24;

Bool IsMapNotify(Display*, XEvent* event, XPointer window) {
  // The argument is the address of the Window, not the window's id cast to a pointer.
  return event->type == MapNotify && event->xmap.window == *reinterpret_cast<Window*>(window);
}
} // namespace

TWindowScene::TWindowScene(Display* display, int width, int height)
    : TGameScene(width, height), XDisplay(display) {
  const int screen = DefaultScreen(XDisplay);
  if (DisplayWidth(XDisplay, screen) < width || DisplayHeight(XDisplay, screen) < height) {
    Why = "the screen is smaller than the window";
    return;
  }
  // GLX_RGBA and GLX_DOUBLEBUFFER stand alone, GLX_DEPTH_SIZE takes the next entry as a minimum,
  // and None ends the list.
  int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_DEPTH_SIZE, DepthBits, None};
  XVisualInfo* visual = glXChooseVisual(XDisplay, screen, attributes);
  if (visual == nullptr) {
    Why = "no double-buffered RGBA visual with a depth buffer";
    return;
  }
  const Window root = RootWindow(XDisplay, screen);
  XSetWindowAttributes windowAttributes{};
  // The chosen visual may differ from the root window's, and then the window cannot inherit the
  // root's colormap.
  windowAttributes.colormap = XCreateColormap(XDisplay, root, visual->visual, AllocNone);
  // Without this mask no MapNotify would be delivered and the XIfEvent wait below would never end.
  windowAttributes.event_mask = StructureNotifyMask;
  windowAttributes.override_redirect = True; // placed and sized as asked, whatever the window manager
  XWindow = XCreateWindow(XDisplay, root, 0, 0, width, height, 0, visual->depth, InputOutput, visual->visual,
                          CWColormap | CWEventMask | CWOverrideRedirect, &windowAttributes);
  XStoreName(XDisplay, XWindow, "Crandel3D benchmark");
  XMapRaised(XDisplay, XWindow);
  XEvent event;
  // Blocks until the window is mapped, leaving events that do not match in the queue.
  XIfEvent(XDisplay, &event, IsMapNotify, reinterpret_cast<XPointer>(&XWindow));
  Context = glXCreateContext(XDisplay, visual, nullptr, True);
  XFree(visual);
  if (Context == nullptr || !glXMakeCurrent(XDisplay, XWindow, Context)) {
    Why = "cannot make a GLX context current on the window";
    return;
  }
  // Comes after glXMakeCurrent because the MESA and SGI calls act on the current context.
  SwapExtension = AskSwapIntervalZero(XDisplay, screen, XWindow);
  SetUp();
}

TWindowScene::~TWindowScene() {
  // An empty Why means the constructor reached SetUp, so there are textures to delete and their
  // context is current.
  if (*Why == '\0') TearDown();
  // The context is released before it is destroyed, since GLX puts off destroying one that is
  // still current.
  glXMakeCurrent(XDisplay, None, nullptr);
  if (Context != nullptr) glXDestroyContext(XDisplay, Context);
  if (XWindow != 0) XDestroyWindow(XDisplay, XWindow);
  // Waits until the server has handled the window's destruction, before a next scene opens its own
  // on the same connection.
  XSync(XDisplay, False);
}

// As the game presents a frame: flush, swap. Then the frame counts as done only once the server
// has put it on the screen.
void TWindowScene::Present() {
  glFlush();
  glXSwapBuffers(XDisplay, XWindow);
  glFinish();
  XSync(XDisplay, False);
}
