// The help window: the help pages in a text browser with Back, Forward
// and Index, one window for the whole program. It has no owner, so the
// window-modal dialogs never block it: it stays usable beside a dialog,
// whichever of the two opened first.
#pragma once

#include <QUrl>
#include <QWidget>
#include <memory>

#include "host/help.h"

class QTextBrowser;
class QToolButton;

namespace vardex::host::qt {

class THelpWindow : public QWidget {
 public:
  THelpWindow();

  QTextBrowser* Browser() const { return browser; }
  // Shows the url and remembers the folder's index page.
  void Open(const QUrl& url, const QUrl& index);

 private:
  QTextBrowser* browser;
  QToolButton* back;
  QToolButton* forward;
  QUrl home;
};

class TQtHelpViewer : public IHelpViewer {
 public:
  TQtHelpViewer();
  ~TQtHelpViewer() override;

  // The window, or null before the first page was asked for.
  THelpWindow* Window() const { return window.get(); }

  void ShowPage(const std::filesystem::path& page, std::string_view anchor) override;
  bool IsOpen() const override;
  void CloseAll() override;
  void Message(std::string_view text, std::string_view title) override;

 private:
  std::unique_ptr<THelpWindow> window;
};

}  // namespace vardex::host::qt
