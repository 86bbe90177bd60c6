// The desktop window's start and run, shared by vardex-gui and the
// screenshot maker.
#pragma once

#include <functional>

namespace vardex {
class TCMainWindow;
namespace host::qt {
class TQtMainWindow;
}
}  // namespace vardex

namespace vardex::app {

// Called once the main window is shown, before the event loop runs.
using TOnShown = std::function<void(host::qt::TQtMainWindow&, TCMainWindow&)>;

// Runs the window until it closes and returns the exit status; without a
// display it says so on standard error and returns 2.
int RunWindow(int argc, char** argv, const TOnShown& onShown = {});

}  // namespace vardex::app
