// Shows a window whose showing fails once it is mapped, through ShowOnDesktop, and then asks
// whether the X server serves another client: a server left held would freeze the whole desktop.
// Prints what it found; exits 0 when the server is free again. Run on a display of its own.
#include "app/DesktopWindow.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <stdexcept>

namespace {
constexpr auto ServedWithin = std::chrono::seconds(10); // a free server answers at once

class TFailingWindow : public Fl_Window {
public:
  TFailingWindow() : Fl_Window(0, 0, 200, 100, "failing window") {}
  void show() override {
    Fl_Window::show();
    throw std::runtime_error("showing failed");
  }
};

// A round trip on a connection of its own.
bool AnotherClientServed() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  XSync(display, False);
  XCloseDisplay(display);
  return true;
}
} // namespace

int main() {
  fl_open_display();
  TFailingWindow window;
  try {
    ShowOnDesktop(window, "crandel3d-grab-test");
    std::puts("showing did not fail");
    return 1;
  } catch (const std::runtime_error&) {
  }
  auto served = std::async(std::launch::async, AnotherClientServed);
  if (served.wait_for(ServedWithin) != std::future_status::ready) {
    std::puts("the server still holds every other client");
    std::fflush(stdout);
    std::_Exit(1); // the asking thread is stuck in the server's queue
  }
  if (!served.get()) {
    std::puts("cannot open a second connection");
    return 1;
  }
  std::puts("the server serves other clients");
  return 0;
}
