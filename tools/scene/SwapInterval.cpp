// The three GLX extensions that set the swap interval, tried in turn.
#include "tools/scene/SwapInterval.h"

#include <cstring>
#include <string>

namespace {
using TSwapIntervalExt = void (*)(Display*, GLXDrawable, int);
using TSwapIntervalMesa = int (*)(unsigned int);
using TSwapIntervalSgi = int (*)(int);

bool Offers(const char* extensions, const char* name) {
  // The spaces on both sides make only whole names match: GLX_EXT_swap_control is not found inside
  // GLX_EXT_swap_control_tear. A null list becomes blanks and offers nothing.
  const std::string list = std::string(" ") + (extensions != nullptr ? extensions : "") + " ";
  return list.find(std::string(" ") + name + " ") != std::string::npos;
}

template <typename TFunction> TFunction Entry(const char* name) {
  // A non-null address does not prove that the driver supports the function, so callers check
  // Offers first.
  return reinterpret_cast<TFunction>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}
} // namespace

const char* AskSwapIntervalZero(Display* display, int screen, GLXDrawable drawable) {
  const char* extensions = glXQueryExtensionsString(display, screen);
  if (Offers(extensions, "GLX_EXT_swap_control")) {
    if (const auto swapInterval = Entry<TSwapIntervalExt>("glXSwapIntervalEXT")) {
      swapInterval(display, drawable, 0);
      // The EXT call returns nothing, so the interval is read back. Starting from 1 makes a query
      // that writes nothing count as a refusal, and the next extension is tried.
      unsigned int interval = 1;
      glXQueryDrawable(display, drawable, GLX_SWAP_INTERVAL_EXT, &interval);
      if (interval == 0) return "GLX_EXT_swap_control";
    }
  }
  if (Offers(extensions, "GLX_MESA_swap_control")) {
    const auto swapInterval = Entry<TSwapIntervalMesa>("glXSwapIntervalMESA");
    // This call takes no drawable and acts on the current context; 0 means it was accepted.
    if (swapInterval != nullptr && swapInterval(0) == 0) return "GLX_MESA_swap_control";
  }
  // The SGI extension's own rules refuse 0, but some drivers take it.
  if (Offers(extensions, "GLX_SGI_swap_control")) {
    const auto swapInterval = Entry<TSwapIntervalSgi>("glXSwapIntervalSGI");
    if (swapInterval != nullptr && swapInterval(0) == 0) return "GLX_SGI_swap_control";
  }
  return nullptr;
}
