// The engines' alerts in the window.
#pragma once

#include <string_view>

namespace vardex::host::qt {

// A message box of the program's own (no owner window, modal to the whole
// program) with an exclamation icon and an OK button; the keyboard focus
// goes back where it was once it closes.
void ShowAlertBox(std::string_view text, std::string_view caption);

}  // namespace vardex::host::qt
