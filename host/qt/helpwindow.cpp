#include "host/qt/helpwindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMessageBox>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include "host/qt/focusreturn.h"

namespace vardex::host::qt {

namespace {

QToolButton* Button(const QString& text, const QString& name, const QKeySequence& key, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setText(text);
  b->setObjectName(name);
  b->setShortcut(key);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return b;
}

}  // namespace

THelpWindow::THelpWindow() : QWidget(nullptr) {
  setWindowTitle("Vardex Help");
  setObjectName("help-window");
  // Closing help never ends the program.
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(640, 560);
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  back = Button("&Back", "help-back", QKeySequence(Qt::ALT | Qt::Key_Left), this);
  forward = Button("&Forward", "help-forward", QKeySequence(Qt::ALT | Qt::Key_Right), this);
  auto* index = Button("&Index", "help-index", QKeySequence(Qt::ALT | Qt::Key_Home), this);
  auto* close = Button("&Close", "help-close", QKeySequence(Qt::Key_Escape), this);
  bar->addWidget(back);
  bar->addWidget(forward);
  bar->addWidget(index);
  bar->addStretch();
  bar->addWidget(close);
  layout->addLayout(bar);
  browser = new QTextBrowser(this);
  browser->setObjectName("help-browser");
  // Links to other sites go to the user's browser; the pages' own links
  // stay here.
  browser->setOpenExternalLinks(true);
  layout->addWidget(browser);
  back->setEnabled(false);
  forward->setEnabled(false);
  connect(back, &QToolButton::clicked, browser, &QTextBrowser::backward);
  connect(forward, &QToolButton::clicked, browser, &QTextBrowser::forward);
  connect(index, &QToolButton::clicked, this, [this] {
    if (home.isValid()) browser->setSource(home);
  });
  connect(close, &QToolButton::clicked, this, &QWidget::close);
  connect(browser, &QTextBrowser::backwardAvailable, back, &QToolButton::setEnabled);
  connect(browser, &QTextBrowser::forwardAvailable, forward, &QToolButton::setEnabled);
  connect(browser, &QTextBrowser::sourceChanged, this, [this] {
    const QString title = browser->documentTitle();
    setWindowTitle(title.isEmpty() ? QString("Vardex Help") : title);
  });
}

void THelpWindow::Open(const QUrl& url, const QUrl& index) {
  home = index;
  if (!QFileInfo(url.toLocalFile()).isFile()) {
    // A page missing from an installation says so instead of showing nothing.
    browser->setHtml(QString("<h1>Page not found</h1><p>The help page <code>%1</code> is missing.</p>")
                         .arg(url.toLocalFile().toHtmlEscaped()));
  } else if (browser->source() == url.adjusted(QUrl::RemoveFragment) && url.hasFragment()) {
    browser->scrollToAnchor(url.fragment());
  } else {
    browser->setSource(url);
  }
  show();
  raise();
  activateWindow();
}

TQtHelpViewer::TQtHelpViewer() = default;

TQtHelpViewer::~TQtHelpViewer() = default;

void TQtHelpViewer::ShowPage(const std::filesystem::path& page, std::string_view anchor) {
  if (!window) window = std::make_unique<THelpWindow>();
  QUrl url = QUrl::fromLocalFile(QString::fromStdString(page.string()));
  if (!anchor.empty())
    url.setFragment(QString::fromUtf8(anchor.data(), static_cast<qsizetype>(anchor.size())));
  const QUrl index =
      QUrl::fromLocalFile(QString::fromStdString((page.parent_path() / "index.html").string()));
  window->Open(url, index);
}

bool TQtHelpViewer::IsOpen() const { return window && window->isVisible(); }

void TQtHelpViewer::CloseAll() {
  if (window) window->close();
}

void TQtHelpViewer::Message(std::string_view text, std::string_view title) {
  const QString caption = title.empty()
                              ? QApplication::applicationName()
                              : QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
  // The box has no parent: it may come from the main window or a dialog.
  const TFocusReturn focusReturn(QApplication::activeWindow());
  QMessageBox box(QMessageBox::NoIcon, caption,
                  QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QMessageBox::Ok);
  box.setObjectName("help-message");
  box.exec();
}

}  // namespace vardex::host::qt
