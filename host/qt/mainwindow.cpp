#include "host/qt/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cstdint>

#include "host/qt/focusreturn.h"

namespace vardex::host::qt {

namespace {

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TResultView::TResultView(TQtMainWindow* owner) : QAbstractScrollArea(owner), owner(owner) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { BarMoved(); });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { BarMoved(); });
}

void TResultView::SetScroller(TScroller* s) {
  if (scroller) scroller->onChange = nullptr;
  scroller = s;
  if (!scroller) return;
  scroller->SetClientSize(viewport()->width(), viewport()->height());
  scroller->onChange = [this] { Sync(); };
  Sync();
}

void TResultView::Sync() {
  if (scroller) {
    syncing = true;
    horizontalScrollBar()->setRange(0, scroller->XRange());
    horizontalScrollBar()->setPageStep(scroller->XPage());
    horizontalScrollBar()->setValue(scroller->XPos());
    verticalScrollBar()->setRange(0, scroller->YRange());
    verticalScrollBar()->setPageStep(scroller->YPage());
    verticalScrollBar()->setValue(scroller->YPos());
    syncing = false;
  }
  viewport()->update();
}

void TResultView::BarMoved() {
  if (syncing || !scroller) return;
  scroller->ScrollTo(horizontalScrollBar()->value(), verticalScrollBar()->value());
  // The scroller may have stopped short of where the bar was dragged.
  Sync();
}

void TResultView::Dispatch(const std::function<void()>& call, bool boxLater) {
  owner->Dispatch(call, boxLater);
}

void TResultView::paintEvent(QPaintEvent* event) {
  if (!events) return;
  QPainter painter(viewport());
  const int dx = scroller ? static_cast<int>(scroller->XOffset()) : 0;
  const int dy = scroller ? static_cast<int>(scroller->YOffset()) : 0;
  painter.translate(-dx, -dy);
  painter.setPen(palette().color(QPalette::Text));
  TQtDC dc(viewport(), &painter);
  const QRect r = event->rect().translated(dx, dy);
  Dispatch([&] { events->Paint(dc, {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}); }, true);
}

bool TResultView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Resize) {
    if (scroller) scroller->SetClientSize(viewport()->width(), viewport()->height());
    // A scroll bar that the new layout shows or hides resizes the viewport
    // again; that size is taken, but laid out once only, so the bars
    // cannot go on flipping.
    if (events && !window()->isMinimized() && !resizing) {
      resizing = true;
      Dispatch([this] { events->Size(); });
      resizing = false;
    }
    Sync();
  }
  return QAbstractScrollArea::viewportEvent(event);
}

void TResultView::keyPressEvent(QKeyEvent* event) {
  if (!events) return QAbstractScrollArea::keyPressEvent(event);
  static const std::map<int, TKey> keys = {
      {Qt::Key_PageUp, TKey::PageUp}, {Qt::Key_PageDown, TKey::PageDown},
      {Qt::Key_Home, TKey::Home},     {Qt::Key_End, TKey::End},
      {Qt::Key_Up, TKey::Up},         {Qt::Key_Down, TKey::Down},
      {Qt::Key_Left, TKey::Left},     {Qt::Key_Right, TKey::Right},
  };
  const auto it = keys.find(event->key());
  if (it == keys.end() || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
    return QAbstractScrollArea::keyPressEvent(event);
  Dispatch([this, key = it->second] { events->Key(key); });
}

void TResultView::wheelEvent(QWheelEvent* event) {
  if (!scroller) return;
  // Three lines a notch, as desktops scroll text.
  const QPoint steps = event->angleDelta() / 40;
  if (event->modifiers() & Qt::ShiftModifier)
    scroller->ScrollBy(-steps.y(), 0);
  else
    scroller->ScrollBy(-steps.x(), -steps.y());
  event->accept();
}

void TResultView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton && events) {
    const QPoint at = event->position().toPoint();
    Dispatch([this, at] { events->RightButtonDown(at.x(), at.y()); });
    return;
  }
  QAbstractScrollArea::mousePressEvent(event);
}

TQtMainWindow::TQtMainWindow() {
  // Made here, once every member is: adding a child sends this window
  // events.
  view = new TResultView(this);
  setWindowTitle("Vardex");
  setCentralWidget(view);
  screenDC = std::make_unique<TQtDC>(view->viewport());
  resize(720, 560);
  view->setFocus();
}

TQtMainWindow::~TQtMainWindow() { view->SetScroller(nullptr); }

QAction* TQtMainWindow::Action(int id) const {
  const auto it = actions.find(id);
  return it == actions.end() ? nullptr : it->second;
}

int TQtMainWindow::ClientWidth() const { return view->viewport()->width(); }
int TQtMainWindow::ClientHeight() const { return view->viewport()->height(); }
IDeviceContext& TQtMainWindow::ScreenDC() { return *screenDC; }

void TQtMainWindow::SetScrollUnits(int x, int y) {
  if (TScroller* s = view->Scroller()) s->SetUnits(x, y);
}

void TQtMainWindow::SetScrollRange(int x, int y) {
  if (TScroller* s = view->Scroller()) {
    s->SetClientSize(ClientWidth(), ClientHeight());
    s->SetRange(x, y);
  }
}

void TQtMainWindow::SetTotalExtent(int width, int height) {
  if (TScroller* s = view->Scroller()) s->SetTotalExtent(width, height);
}

void TQtMainWindow::ScrollToTop() {
  if (TScroller* s = view->Scroller()) s->ScrollTo(s->XPos(), 0);
}

void TQtMainWindow::Invalidate() { view->viewport()->update(); }
void TQtMainWindow::UpdateNow() { view->viewport()->update(); }

void TQtMainWindow::SetCursor(TCursor cursor) {
  if (cursor == TCursor::Wait && !waiting) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    waiting = true;
  } else if (cursor == TCursor::Arrow && waiting) {
    QApplication::restoreOverrideCursor();
    waiting = false;
  }
}

TMessageResult TQtMainWindow::MessageBox(std::string_view text, std::string_view title, TMessageIcon icon,
                                         TMessageButtons buttons) {
  QMessageBox::Icon qicon = QMessageBox::Information;
  switch (icon) {
    case TMessageIcon::Information:
      qicon = QMessageBox::Information;
      break;
    case TMessageIcon::Exclamation:
      qicon = QMessageBox::Warning;
      break;
    case TMessageIcon::Question:
      qicon = QMessageBox::Question;
      break;
    case TMessageIcon::Error:
      qicon = QMessageBox::Critical;
      break;
  }
  QMessageBox::StandardButtons qbuttons = QMessageBox::Ok;
  if (buttons == TMessageButtons::OkCancel) qbuttons = QMessageBox::Ok | QMessageBox::Cancel;
  if (buttons == TMessageButtons::YesNo) qbuttons = QMessageBox::Yes | QMessageBox::No;
  // A message during a close that a signal started would wait for nobody.
  if (closingBySignal) return TMessageResult::Ok;
  const bool wasWaiting = waiting;
  SetCursor(TCursor::Arrow);
  const TFocusReturn focusReturn(this);
  QMessageBox box(qicon, ToQString(title), ToQString(text), qbuttons, this);
  const int answer = box.exec();
  if (wasWaiting) SetCursor(TCursor::Wait);
  switch (answer) {
    case QMessageBox::Cancel:
      return TMessageResult::Cancel;
    case QMessageBox::Yes:
      return TMessageResult::Yes;
    case QMessageBox::No:
      return TMessageResult::No;
    default:
      return TMessageResult::Ok;
  }
}

void TQtMainWindow::SetEvents(IMainWindowEvents* e) {
  events = e;
  view->SetEvents(e);
}

void TQtMainWindow::SetScroller(TScroller* s) { view->SetScroller(s); }

void TQtMainWindow::SetMenu(const std::vector<TMenu>& menus, const std::vector<TAccelerator>& accelerators) {
  menuBar()->clear();
  actions.clear();
  for (const TMenu& m : menus) {
    QMenu* menu = menuBar()->addMenu(ToQString(m.title));
    connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommands(); });
    AddMenuItems(*menu, m.items);
  }
  for (const TAccelerator& a : accelerators) {
    auto* shortcut = new QShortcut(QKeySequence(ToQString(a.key)), this);
    const int id = a.id;
    connect(shortcut, &QShortcut::activated, this, [this, id] { RunCommand(id); });
  }
  UpdateCommands();
}

void TQtMainWindow::AddMenuItems(QMenu& menu, const std::vector<TMenuItem>& items) {
  for (const TMenuItem& item : items) {
    if (!item.items.empty()) {
      QMenu* sub = menu.addMenu(ToQString(item.text));
      connect(sub, &QMenu::aboutToShow, this, [this] { UpdateCommands(); });
      AddMenuItems(*sub, item.items);
      continue;
    }
    if (item.id == 0) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(ToQString(item.text));
    if (!item.shortcut.empty()) action->setShortcut(QKeySequence(ToQString(item.shortcut)));
    const int id = item.id;
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    actions[id] = action;
  }
}

void TQtMainWindow::UpdateCommands() {
  if (!events) return;
  Dispatch([this] {
    for (const auto& [id, action] : actions) action->setEnabled(events->CommandEnabled(id));
  });
}

void TQtMainWindow::RunCommand(int id) {
  if (!events) return;
  bool done = false;
  Dispatch([this, id, &done] {
    events->Command(id);
    done = true;
  });
  // The presenter brings the menus up to date after a command it finished.
  if (!done) UpdateCommands();
}

void TQtMainWindow::Dispatch(const std::function<void()>& call, bool boxLater) {
  std::string text;
  try {
    call();
    return;
  } catch (const std::exception& e) {
    text = e.what();
  } catch (...) {
  }
  if (text.empty()) text = "Undefined Exception";
  const auto show = [this, text] {
    MessageBox(text, "Vardex", TMessageIcon::Exclamation, TMessageButtons::Ok);
  };
  if (boxLater)
    QTimer::singleShot(0, this, show);
  else
    show();
}

QMargins TQtMainWindow::FrameMargins() const {
  const QWindow* handle = windowHandle();
  return handle ? handle->frameMargins() : QMargins();
}

TRect TQtMainWindow::FrameRect() const {
  const QRect r = geometry().marginsAdded(FrameMargins());
  return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

void TQtMainWindow::MoveFrame(const TRect& r) {
  wantedFrame = r;
  PlaceFrame();
}

bool TQtMainWindow::event(QEvent* event) {
  const bool handled = QMainWindow::event(event);
  const QEvent::Type type = event->type();
  if (type == QEvent::Show && !shownFor.isValid()) shownFor.start();
  if ((type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize) && wantedFrame) {
    // Long after the start a change of decorations is the user's doing
    // (another theme, say), not a late report.
    constexpr qint64 kSettling = 5000;
    if (shownFor.isValid() && shownFor.elapsed() > kSettling)
      wantedFrame.reset();
    else if (isVisible() && windowState() == Qt::WindowNoState && FrameMargins() != placedWith)
      PlaceFrame();
  }
  return handled;
}

void TQtMainWindow::PlaceFrame() {
  // Any placement read from a file must make a rectangle Qt can hold.
  static constexpr int64_t kFar = 1 << 24;
  const TRect& r = *wantedFrame;
  const int left = static_cast<int>(std::clamp<int64_t>(r.left, -kFar, kFar));
  const int top = static_cast<int>(std::clamp<int64_t>(r.top, -kFar, kFar));
  const auto extent = [](int from, int to) {
    return static_cast<int>(
        std::clamp<int64_t>(int64_t{to} - from, 1, std::min<int64_t>(kFar, QWIDGETSIZE_MAX)));
  };
  placedWith = FrameMargins();
  const QRect client =
      QRect(left, top, extent(r.left, r.right), extent(r.top, r.bottom)).marginsRemoved(placedWith);
  const QSize size(std::max(1, client.width()), std::max(1, client.height()));
  if (!testAttribute(Qt::WA_WState_Created)) {
    // Qt counts the frame in a position given before the window exists.
    move(left, top);
    resize(size);
  } else {
    setGeometry(QRect(client.topLeft(), size));
  }
}

bool TQtMainWindow::OnSomeScreen(const TRect& r) const {
  // Enough of it must show to be grabbed and moved.
  constexpr int kVisible = 32;
  const int64_t width = int64_t{r.right} - r.left, height = int64_t{r.bottom} - r.top;
  if (width <= 0 || height <= 0 || width > 1 << 20 || height > 1 << 20) return false;
  if (r.left < -(1 << 24) || r.left > 1 << 24 || r.top < -(1 << 24) || r.top > 1 << 24) return false;
  const QRect rect(r.left, r.top, static_cast<int>(width), static_cast<int>(height));
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect shown = screen->availableGeometry().intersected(rect);
    if (shown.width() >= kVisible && shown.height() >= kVisible) return true;
  }
  return false;
}

bool TQtMainWindow::IsMinimized() const { return isMinimized(); }
bool TQtMainWindow::IsMaximized() const { return isMaximized() || isFullScreen(); }
void TQtMainWindow::RequestClose() { close(); }

void TQtMainWindow::CloseBySignal() {
  closingBySignal = true;
  close();
}

void TQtMainWindow::closeEvent(QCloseEvent* event) {
  bool canClose = true;
  if (events) Dispatch([this, &canClose] { canClose = events->CanClose(closingBySignal); });
  if (!canClose) {
    event->ignore();
    closingBySignal = false;
    return;
  }
  event->accept();
}

int TQtMainWindow::PopupMenu(const std::vector<TMenuItem>& items, int x, int y) {
  QMenu menu(this);
  for (const TMenuItem& item : items) {
    QAction* action = menu.addAction(ToQString(item.text));
    action->setData(item.id);
    action->setEnabled(item.enabled);
  }
  const QAction* chosen = menu.exec(view->viewport()->mapToGlobal(QPoint(x, y)));
  return chosen ? chosen->data().toInt() : 0;
}

void TQtMainWindow::AboutBox(const TAboutInfo& about) {
  const TFocusReturn focusReturn(this);
  QDialog box(this);
  box.setWindowTitle(ToQString(about.title));
  auto* layout = new QGridLayout(&box);
  auto* icon = new QLabel(&box);
  const QIcon appIcon = windowIcon().isNull() ? style()->standardIcon(QStyle::SP_ComputerIcon) : windowIcon();
  icon->setPixmap(appIcon.pixmap(48, 48));
  auto* name = new QLabel(ToQString(about.name), &box);
  QFont bold = name->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 4);
  name->setFont(bold);
  auto* version = new QLabel(ToQString(about.version), &box);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
  connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
  layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
  layout->addWidget(name, 0, 1);
  layout->addWidget(version, 1, 1);
  layout->addWidget(buttons, 2, 0, 1, 2);
  box.setWindowModality(Qt::WindowModal);
  box.exec();
}

void TQtMainWindow::SetClipboardText(std::string_view text) {
  QGuiApplication::clipboard()->setText(ToQString(text));
}

}  // namespace vardex::host::qt
