// Whether a window can be shown at all: without a display Qt would abort,
// so both programs check first and point to the command line instead.
#pragma once

#include <cstdlib>

namespace vardex::app {

inline bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

inline constexpr const char* kNoDisplay =
    "vardex: there is no display to open the window on; try 'vardex --help' for the command line.\n";

}  // namespace vardex::app
