// Frames presented as fast as they are drawn: a swap interval of 0, so that a display's vertical
// sync does not set the figures, where the driver offers a way to ask for it.
#pragma once

#include <GL/glx.h>

// Asks for swap interval 0 on the drawable, whose context must be current, through the first of
// GLX_EXT_swap_control, GLX_MESA_swap_control and GLX_SGI_swap_control that the driver offers
// and that takes it. Returns that extension's name, or nullptr when none did.
const char* AskSwapIntervalZero(Display* display, int screen, GLXDrawable drawable);
