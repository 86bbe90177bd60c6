// The regnal, Chinese, Bahá'í and Mayan dialogs as Qt widgets, and the
// year chooser run over the regnal dialog.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cal/regnal.h"
#include "host/memory/mainwindow.h"
#include "host/qt/dialog.h"
#include "host/qt/mainwindow.h"
#include "support/qt_dialog_run.h"
#include "ui/commands.h"
#include "ui/mainwindow.h"
#include "ui/regnalinput.h"

namespace vardex {
namespace {

namespace fs = std::filesystem;

class QtDialog3Test : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::StartQtApplication(); }

  void SetUp() override {
    dir = fs::temp_directory_path() / ("vardex-qtdialog3-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    clock.date = {13, 12, 2026};
    window = std::make_unique<host::qt::TQtMainWindow>();
    dialogs = std::make_unique<host::qt::TQtDialogHost>(window.get());
    presenter = std::make_unique<TCMainWindow>(TMainWindowHost{*window, nullptr, nullptr, nullptr, &clock,
                                                               (dir / "vardex.ini").string(), dialogs.get()});
    presenter->Create();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  void TearDown() override {
    presenter.reset();
    dialogs.reset();
    window.reset();
    fs::remove_all(dir);
  }

  // Runs the command; `user` acts in its dialog, which is cancelled
  // afterwards if still open.
  void RunCommand(int id, const std::function<void(QDialog&)>& user) {
    EXPECT_TRUE(testing::RunInDialog(*window->Action(id), user));
  }

  template <typename W>
  static W* Control(QDialog& d, int id) {
    return testing::DialogControl<W>(d, id);
  }

  static void SelectText(QDialog& d, int id, const char* text) {
    auto* list = Control<QListWidget>(d, id);
    ASSERT_NE(list, nullptr);
    const auto found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text;
    list->setFocus();
    list->setCurrentItem(found.front());
  }

  // Chooses a regnal date and presses OK; the year chooser, when it comes,
  // is answered with `key` and its buttons are kept in `buttons`.
  static void ChooseAndConfirm(QDialog& d, const char* reign, const char* year, const char* month,
                               const char* day, Qt::Key key, std::string& title, std::string& buttons) {
    SelectText(d, 120, reign);
    SelectText(d, 101, year);
    SelectText(d, 102, month);
    auto* dayEdit = Control<QLineEdit>(d, 103);
    dayEdit->setFocus();
    dayEdit->setText(day);
    QTimer::singleShot(0, [&d, key, &title, &buttons] {
      if (!QTest::qWaitFor([&d] { return QApplication::activeModalWidget() != &d; }, 2000)) return;
      auto* chooser = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!chooser) return;
      title = chooser->windowTitle().toStdString();
      EXPECT_EQ(chooser->parentWidget(), &d);
      buttons = Control<QPushButton>(*chooser, 2)->text().toStdString() + " " +
                Control<QPushButton>(*chooser, 1)->text().toStdString();
      QTest::keyClick(chooser->focusWidget() ? chooser->focusWidget() : chooser, key);
    });
    Control<QPushButton>(d, 1)->click();
    EXPECT_FALSE(d.isVisible());
  }

  fs::path dir;
  host::TMemoryClock clock;
  std::unique_ptr<host::qt::TQtMainWindow> window;
  std::unique_ptr<host::qt::TQtDialogHost> dialogs;
  std::unique_ptr<TCMainWindow> presenter;
};

TEST_F(QtDialog3Test, EachDialogOpensFromItsCommand) {
  struct Case {
    int id;
    const char* title;
    int field;
  };
  const Case cases[] = {
      {cmd::Regnal, "Convert Regnal Date", 120},
      {cmd::Chinese, "Convert Chinese Date", 137},
      {cmd::Bahai, "Convert Bahá'í Date", 134},
      {cmd::Mayan, "Convert Mayan Date", 129},
  };
  for (const Case& c : cases) {
    RunCommand(c.id, [&](QDialog& d) {
      EXPECT_EQ(d.windowTitle().toStdString(), c.title);
      EXPECT_EQ(d.windowModality(), Qt::WindowModal);
      EXPECT_NE(d.findChild<QWidget*>(QString("control-%1").arg(c.field)), nullptr) << c.title;
    });
  }
  RunCommand(cmd::Regnal, [](QDialog& d) {
    EXPECT_EQ(Control<QListWidget>(d, 120)->item(0)->text().toStdString(), "Anne");
    EXPECT_EQ(Control<QListWidget>(d, 120)->currentItem()->text().toStdString(), "William I");
  });
  RunCommand(cmd::Mayan, [](QDialog& d) {
    auto* uinal = Control<QComboBox>(d, 130);
    ASSERT_NE(uinal, nullptr);
    EXPECT_EQ(uinal->currentText().toStdString(), "Cumhu");
    EXPECT_EQ(Control<QComboBox>(d, 129)->currentText().toStdString(), "Ahau");
  });
  RunCommand(cmd::Chinese, [](QDialog& d) {
    auto* cycle = Control<QLineEdit>(d, 127);
    cycle->setFocus();
    cycle->setText("78");
    QTest::keyClick(cycle, Qt::Key_Return);
    EXPECT_EQ(Control<QLineEdit>(d, 101)->text().toStdString(), "4621");
    EXPECT_EQ(Control<QLineEdit>(d, 137)->text().toStdString(), "1984");
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_NE(presenter->Display().PlainText().find("4621"), std::string::npos);
}

TEST_F(QtDialog3Test, EscapeInTheYearChooserTakesTheEarlierYear) {
  std::string title, buttons;
  RunCommand(cmd::Regnal, [&](QDialog& d) {
    ChooseAndConfirm(d, "George II", "26", "June", "15", Qt::Key_Escape, title, buttons);
  });
  EXPECT_EQ(title, "Regnal Conversion");
  EXPECT_EQ(buttons, "1752 1753");
  EXPECT_EQ(presenter->LastDialogCommand(), cmd::Regnal);
  EXPECT_EQ(presenter->InputDialog(cmd::Regnal)->GetDayNumber(), reg::DayOfCode(17520615));
}

TEST_F(QtDialog3Test, EnterInTheYearChooserTakesTheLaterYear) {
  std::string title, buttons;
  RunCommand(cmd::Regnal, [&](QDialog& d) {
    ChooseAndConfirm(d, "John", " 5", "May", "20", Qt::Key_Return, title, buttons);
  });
  EXPECT_EQ(title, "Regnal Conversion");
  EXPECT_EQ(buttons, "1203 1204");
  EXPECT_EQ(presenter->InputDialog(cmd::Regnal)->GetDayNumber(), reg::DayOfCode(12040520));
}

// The year list is searched by number: keys typed in quick succession make
// one number; after a pause the next key starts a new one.
TEST_F(QtDialog3Test, DigitsTypedInTheYearListPickThatRegnalYear) {
  struct Case {
    const char* reign;
    std::vector<const char*> bursts;  // a pause between bursts
    const char* entry;
  };
  const Case cases[] = {
      {"George II", {"12"}, "12"},
      {"George II", {"1"}, " 1"},
      {"George II", {"1", "2"}, " 2"},
      {"George II", {"34"}, "34"},
      {"George II", {"7"}, " 7"},
      {"George II", {"99"}, " 9"},  // no 99th year: the last key alone
      {"Philip & Mary", {"13"}, "1 & 3"},
      {"Philip & Mary", {"2"}, "2 & 3"},
      {"Philip & Mary", {"1", "1"}, "1 & 3"},  // the same number again: the next entry that has it
  };
  RunCommand(cmd::Regnal, [&](QDialog& d) {
    auto* years = Control<QListWidget>(d, 101);
    const auto* regnal = dynamic_cast<const TInpReg*>(presenter->InputDialog(cmd::Regnal));
    ASSERT_TRUE(years && regnal);
    for (const Case& c : cases) {
      SelectText(d, 120, c.reign);
      years->setFocus();
      years->setCurrentRow(years->count() - 1);
      for (const char* burst : c.bursts) {
        QTest::qWait(QApplication::keyboardInputInterval() + 100);
        QTest::keyClicks(years, burst);
      }
      const std::string picked = years->currentItem() ? years->currentItem()->text().toStdString() : "none";
      EXPECT_EQ(picked, c.entry) << c.reign << " " << c.bursts.back();
      // The dialog follows the list: it took the year that shows.
      const int row = years->currentRow();
      ASSERT_GE(row, 0);
      EXPECT_EQ(regnal->year, regnal->ListedYears()[static_cast<std::size_t>(row)].regnalYear) << c.entry;
    }
  });
}

}  // namespace
}  // namespace vardex
