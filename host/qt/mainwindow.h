// The frame window: a menu bar over the result view, which paints the
// text through the presenter and scrolls with its scroller.
#pragma once

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMargins>
#include <QMenu>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "host/host.h"
#include "host/qt/qtdc.h"
#include "host/scroller.h"

class QAction;

namespace vardex::host::qt {

class TQtMainWindow;

class TResultView : public QAbstractScrollArea {
 public:
  explicit TResultView(TQtMainWindow* owner);

  void SetEvents(IMainWindowEvents* e) { events = e; }
  void SetScroller(TScroller* s);
  TScroller* Scroller() const { return scroller; }
  // Brings the scroll bars in line with the scroller and repaints.
  void Sync();

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void scrollContentsBy(int, int) override {}

 private:
  void BarMoved();
  void Dispatch(const std::function<void()>& call, bool boxLater = false);

  TQtMainWindow* owner;
  IMainWindowEvents* events = nullptr;
  TScroller* scroller = nullptr;
  bool syncing = false;
  bool resizing = false;
};

class TQtMainWindow : public QMainWindow, public IMainWindow {
 public:
  TQtMainWindow();
  ~TQtMainWindow() override;

  TResultView* View() const { return view; }
  QAction* Action(int id) const;
  // A close that SIGTERM or SIGHUP asked for.
  void CloseBySignal();
  // Runs a presenter call from one of Qt's event handlers. No exception may
  // cross Qt's event loop: one that the presenter lets through is shown in
  // a message box here, at once or, from a paint event, once it is over.
  void Dispatch(const std::function<void()>& call, bool boxLater = false);

  // IWindow
  int ClientWidth() const override;
  int ClientHeight() const override;
  IDeviceContext& ScreenDC() override;
  void SetScrollUnits(int x, int y) override;
  void SetScrollRange(int x, int y) override;
  void SetTotalExtent(int width, int height) override;
  void ScrollToTop() override;
  void Invalidate() override;
  void UpdateNow() override;
  void SetCursor(TCursor cursor) override;
  TMessageResult MessageBox(std::string_view text, std::string_view title, TMessageIcon icon,
                            TMessageButtons buttons) override;

  // IMainWindow
  void SetEvents(IMainWindowEvents* events) override;
  void SetScroller(TScroller* scroller) override;
  void SetMenu(const std::vector<TMenu>& menus, const std::vector<TAccelerator>& accelerators) override;
  void UpdateCommands() override;
  TRect FrameRect() const override;
  void MoveFrame(const TRect& rect) override;
  bool OnSomeScreen(const TRect& rect) const override;
  bool IsMinimized() const override;
  bool IsMaximized() const override;
  void RequestClose() override;
  int PopupMenu(const std::vector<TMenuItem>& items, int x, int y) override;
  void AboutBox(const TAboutInfo& about) override;
  void SetClipboardText(std::string_view text) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // The window manager's decorations around the window, as far as known.
  QMargins FrameMargins() const;
  // Puts the frame at the rectangle asked for, with the decorations known
  // now; placed again while they come to be known.
  void PlaceFrame();
  void RunCommand(int id);
  // The items of a menu, a submenu for an item that has items of its own.
  void AddMenuItems(QMenu& menu, const std::vector<TMenuItem>& items);

  IMainWindowEvents* events = nullptr;
  TResultView* view = nullptr;
  std::unique_ptr<TQtDC> screenDC;
  std::map<int, QAction*> actions;
  bool waiting = false;
  bool closingBySignal = false;
  // A placement asked for: a window manager tells the size of its
  // decorations only some time after the window is shown, so the
  // placement is made again whenever they change in its first seconds.
  std::optional<TRect> wantedFrame;
  QMargins placedWith;
  QElapsedTimer shownFor;
};

}  // namespace vardex::host::qt
