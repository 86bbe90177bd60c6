// The help viewer: one window of the program's own that shows the help
// pages. host/qt shows it with Qt; the tests record what was asked of it.
#pragma once

#include <filesystem>
#include <string_view>

namespace vardex::host {

class IHelpViewer {
 public:
  virtual ~IHelpViewer() = default;
  // Shows a page (at an anchor when one is given), opening the window
  // when it is not open, and brings it to the front.
  virtual void ShowPage(const std::filesystem::path& page, std::string_view anchor) = 0;
  // Whether the help window is on the screen.
  virtual bool IsOpen() const = 0;
  // Closes the help window; nothing when it is not open.
  virtual void CloseAll() = 0;
  // A message box with no owner and an OK button; an empty title gives
  // the program's name.
  virtual void Message(std::string_view text, std::string_view title) = 0;
};

}  // namespace vardex::host
