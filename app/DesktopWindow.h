// How the main window meets the desktop: it covers the whole monitor it starts on, borderless,
// through the window manager's full-screen state where there is one; it has a taskbar entry and
// carries the program's window class.
#pragma once

class Fl_Window;

// Before the first show: borderless and as large as the monitor under the pointer, and, where a
// window manager offers the standard full-screen state, asking for it, so that the window covers
// the taskbar's strip too. Without a window manager the window simply is the monitor's size.
void CoverMonitor(Fl_Window& window);

// Shows the window for the first time with windowClass as its class, both name and class, and
// with a taskbar entry: the toolkit keeps every borderless window off the taskbar and writes a
// capitalised class, so both are put right before the window manager first looks at the window.
void ShowOnDesktop(Fl_Window& window, const char* windowClass);
