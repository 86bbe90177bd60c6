// The table of a GEDCOM file's dates as a Qt dialog: a click on a head
// sorts it, the selected row is the same date however sorted, rows with a
// problem are marked, and Enter or a double click reports the row's day.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "support/qt_window_fixture.h"
#include "ui/commands.h"
#include "ui/gedcomcheck.h"
#include "ui/mainwindow.h"

namespace vardex {
namespace {

class QtTableTest : public testing::TQtWindowFixture {
 protected:
  void SetUp() override {
    std::ofstream(dir / "family.ged")
        << "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n"
           "0 @I1@ INDI\n1 BIRT\n2 DATE 21 FEB 1751\n1 DEAT\n2 DATE 31 APR 1800\n"
           "0 @I2@ INDI\n1 BIRT\n2 DATE BEF 1700\n0 TRLR\n";
    files.openAnswer = (dir / "family.ged").string();
    Start(&files);
  }

  host::TMemoryFileDialog files;
};

TEST_F(QtTableTest, SortedByAHeadTheSelectedRowStaysItsDate) {
  EXPECT_TRUE(testing::RunInDialog(*window->Action(cmd::CheckGedcom), [](QDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Check GEDCOM File");
    auto* view = testing::DialogControl<QTableView>(d, TInpGedcomCheck::kTable);
    ASSERT_NE(view, nullptr);
    QAbstractItemModel* model = view->model();
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString().toStdString(), "Line");
    // In the file's order at first; the problem (31 APR 1800) marked.
    EXPECT_EQ(model->index(0, 0).data().toString().toStdString(), "7");
    EXPECT_EQ(model->index(1, 3).data().toString().toStdString(), "31 APR 1800");
    EXPECT_TRUE(model->index(1, 0).data(Qt::BackgroundRole).value<QColor>().isValid());
    EXPECT_FALSE(model->index(0, 0).data(Qt::BackgroundRole).isValid());
    // Line numbers sort as numbers, the other way on a second click.
    QTest::mouseClick(view->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(view->horizontalHeader()->sectionViewportPosition(0) + 5, 5));
    EXPECT_EQ(model->index(0, 0).data().toString().toStdString(), "7");
    QTest::mouseClick(view->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(view->horizontalHeader()->sectionViewportPosition(0) + 5, 5));
    EXPECT_EQ(model->index(0, 0).data().toString().toStdString(), "12");
    EXPECT_EQ(model->index(0, 3).data().toString().toStdString(), "BEF 1700");
    // The first row shown is the file's last date: Enter reports its day.
    view->setFocus();
    view->setCurrentIndex(model->index(0, 0));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
  }));
  EXPECT_NE(presenter->Display().PlainText().find("31/12/1699 A.D."), std::string::npos)
      << presenter->Display().PlainText();
}

TEST_F(QtTableTest, ADoubleClickedRowReportsItsDay) {
  EXPECT_TRUE(testing::RunInDialog(*window->Action(cmd::CheckGedcom), [](QDialog& d) {
    auto* view = testing::DialogControl<QTableView>(d, TInpGedcomCheck::kTable);
    ASSERT_NE(view, nullptr);
    const QRect cell = view->visualRect(view->model()->index(0, 3));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_FALSE(d.isVisible());
  }));
  EXPECT_NE(presenter->Display().PlainText().find("21/02/1751 A.D."), std::string::npos);
}

}  // namespace
}  // namespace vardex
