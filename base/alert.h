// How the engines report an internal inconsistency. Engines never talk to
// the user themselves: a message goes through a process-wide hook that the
// application points at a message box and the command line at standard
// error; a failure that must stop the operation is thrown as TXError.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vardex {

// Receives the message text and the caption of the box ("Vardex").
using AlertHook = std::function<void(std::string_view text, std::string_view caption)>;

// Replaces the hook and returns the one it replaces. An empty hook restores
// the default, which writes "caption: text" to standard error. Set it once
// at start-up (or in a test); it is not guarded against concurrent change.
AlertHook SetAlertHook(AlertHook hook);

// Shows text through the current hook.
void Alert(std::string_view text, std::string_view caption = "Vardex");

// An internal consistency failure; what() is the text the user is shown.
class TXError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vardex
