// The main window's presenter on real Qt widgets and the Qt dialog host,
// with its settings file in a scratch folder of its own; a test may give it
// a file dialog in memory. For the test programs that link Qt only.
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "host/memory/mainwindow.h"
#include "host/qt/dialog.h"
#include "host/qt/mainwindow.h"
#include "support/qt_dialog_run.h"
#include "support/temp_dir.h"
#include "ui/mainwindow.h"

namespace vardex::testing {

class TQtWindowFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartQtApplication(); }

  TQtWindowFixture() { clock.date = {13, 12, 2026}; }

  void TearDown() override {
    presenter.reset();
    dialogs.reset();
    window.reset();
  }

  // Makes the window on `clock`'s day and shows it.
  void Start(host::IFileDialog* files = nullptr) {
    window = std::make_unique<host::qt::TQtMainWindow>();
    dialogs = std::make_unique<host::qt::TQtDialogHost>(window.get());
    presenter = std::make_unique<TCMainWindow>(TMainWindowHost{*window, nullptr, nullptr, files, &clock,
                                                               (dir / "vardex.ini").string(), dialogs.get()});
    presenter->Create();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  // Runs the command; `user` acts in its dialog, which is cancelled
  // afterwards if still open.
  void RunCommand(int id, const std::function<void(QDialog&)>& user) {
    EXPECT_TRUE(RunInDialog(*window->Action(id), user));
  }
  template <typename W>
  static W* Control(QDialog& d, int id) {
    return DialogControl<W>(d, id);
  }
  // Types `text` into a line edit as a user would, replacing what it held,
  // and leaves it by Tab.
  static void Type(QDialog& d, int id, const char* text) {
    auto* edit = Control<QLineEdit>(d, id);
    ASSERT_NE(edit, nullptr) << id;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
  }

  TTempDir scratch{"vardex-qt"};
  std::filesystem::path dir = scratch.path;
  host::TMemoryClock clock;
  std::unique_ptr<host::qt::TQtMainWindow> window;
  std::unique_ptr<host::qt::TQtDialogHost> dialogs;
  std::unique_ptr<TCMainWindow> presenter;
};

}  // namespace vardex::testing
