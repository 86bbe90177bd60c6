// The place dialogs: a date read as written in a place, refused where it
// never existed there and asked about where it occurred twice; the Place
// option that adds the place's block to every report; both remembered.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cal/places.h"
#include "host/memory/dialog.h"
#include "support/main_window.h"
#include "ui/commands.h"
#include "ui/mainwindow.h"
#include "ui/placeinput.h"

namespace vardex {
namespace {

using host::kIdCancel;
using host::kIdOk;
using host::TMemoryDialog;
using host::TMemoryDialogHost;

int RunDialog(TInpBase& dialog, const std::function<void(TMemoryDialog&)>& script) {
  TMemoryDialogHost host;
  host.script = script;
  return dialog.Execute(host);
}

// The index of a place in the Convert dialog's list (no "None" there).
int PlaceIndex(const char* code) {
  const auto places = place::Places();
  for (std::size_t i = 0; i < places.size(); ++i)
    if (std::string(places[i].code) == code) return static_cast<int>(i);
  ADD_FAILURE() << code;
  return -1;
}

struct PlaceCase {
  const char* place;
  const char* day;
  int month;  // 1..12
  const char* year;
  DayNumber want;    // 0: refused
  const char* note;  // what the refusal says
};

TEST(PlaceDialog, ReadsTheDateAsWrittenThereOrSaysWhyNot) {
  const PlaceCase cases[] = {
      {"britain", "10", 2, "1750/51", place::GregorianDay(21, 2, 1751), ""},
      {"britain", "24", 3, "1750", place::JulianDay(24, 3, 1751), ""},
      {"scotland", "24", 3, "1750", place::JulianDay(24, 3, 1750), ""},
      {"russia", "1", 9, "7208", place::JulianDay(1, 9, 1699), ""},
      {"russia", "1", 1, "1700", place::JulianDay(1, 1, 1700), ""},
      {"sweden", "30", 2, "1712", place::JulianDay(29, 2, 1712), ""},
      {"rome", "15", 10, "1582", place::GregorianDay(15, 10, 1582), ""},
      {"rome", "10", 10, "1582", 0,
       "10 October 1582 did not exist in rome: 4 October was followed by 15 October"},
      {"britain", "10", 2, "1750/52", 0,
       "'1750/52' is not a dual year: its two years must follow each other"},
      {"britain", "10", 2, "1751/52", 0,
       "10 February 1751/52 does not agree: 10 February 1752 in britain fell in 1752 counted from 1 January"},
      {"russia", "1", 1, "1650", 0,
       "Russia counted its years from the Creation until 1699: write the year 1650 as"},
      {"britain", "31", 4, "1700", 0, "31 April 1700 is not a date"},
      {"britain", "32", 1, "1700", 0, "Day 32 is out of range (1 to 31)"},
      {"britain", "10", 2, "", 0, "Year"},
  };
  for (const PlaceCase& c : cases) {
    TInpPlace dialog{TSettingsFile{}};
    TMemoryDialog* seen = nullptr;
    const int result = RunDialog(dialog, [&](TMemoryDialog& d) {
      seen = &d;
      d.Select(TPlaceList::kList, PlaceIndex(c.place));
      d.Type(ctl::kDay, c.day);
      d.Select(ctl::kMonth, c.month - 1);
      d.Type(ctl::kYear, c.year);
      d.Click(kIdOk);
      if (d.Open()) {
        EXPECT_EQ(d.Text(ctl::kNote).rfind(c.note, 0), 0u)
            << c.place << " " << c.year << ": " << d.Text(ctl::kNote);
        d.Click(kIdOk);  // refused again: a refusal is not a correction taken on the second OK
        EXPECT_TRUE(d.Open());
        d.Click(kIdCancel);
      }
    });
    if (c.want) {
      EXPECT_EQ(result, kIdOk) << c.place << " " << c.day << " " << c.year;
      EXPECT_EQ(dialog.GetDayNumber(), c.want) << c.place << " " << c.day << " " << c.year;
    } else {
      EXPECT_EQ(result, kIdCancel) << c.place << " " << c.day << " " << c.year;
    }
  }
}

TEST(PlaceDialog, ADateThatOccurredTwiceIsAskedAboutNeverGuessed) {
  // France began its year at Easter until 1567: 10 April 1564 came in the
  // year that began at Easter 1564 and again before Easter 1565.
  TInpPlace dialog{TSettingsFile{}};
  const int result = RunDialog(dialog, [](TMemoryDialog& d) {
    EXPECT_FALSE(d.Visible(TInpPlace::kFirst));
    d.Select(TPlaceList::kList, PlaceIndex("france"));
    d.Type(ctl::kDay, "10");
    d.Select(ctl::kMonth, 3);
    d.Type(ctl::kYear, "1564");
    d.Click(kIdOk);
    ASSERT_TRUE(d.Open());
    EXPECT_EQ(d.Text(ctl::kNote), "10 April 1564 occurred twice in france: choose which");
    EXPECT_TRUE(d.Visible(TInpPlace::kFirst));
    EXPECT_EQ(d.Text(TInpPlace::kFirst), "&First: 10 April 1564 (Julian)");
    EXPECT_EQ(d.Text(TInpPlace::kSecond), "&Second: 10 April 1565 (Julian)");
    d.Click(kIdOk);
    ASSERT_TRUE(d.Open()) << "no day is taken until one is chosen";
    EXPECT_EQ(d.Text(ctl::kNote), "10 April 1564 occurred twice in france: choose the first or the second");
    // Another date forgets the question.
    d.Type(ctl::kDay, "11");
    d.Focus(ctl::kYear);
    EXPECT_FALSE(d.Visible(TInpPlace::kFirst));
    d.Type(ctl::kDay, "10");
    d.Click(kIdOk);
    ASSERT_TRUE(d.Open());
    d.Click(TInpPlace::kSecond);
    d.Click(kIdOk);
  });
  EXPECT_EQ(result, kIdOk);
  EXPECT_EQ(dialog.GetDayNumber(), place::JulianDay(10, 4, 1565));
}

TEST(PlaceDialog, RemembersTheLastOkOnlyOnceUsed) {
  TSettingsFile file;
  TInpPlace fresh{file};
  fresh.WriteSettings(file);
  EXPECT_EQ(file.ReadString("Input", "PlaceCode", 64, "absent"), "absent")
      << "an unused dialog writes nothing";

  ASSERT_EQ(RunDialog(fresh,
                      [](TMemoryDialog& d) {
                        d.Select(TPlaceList::kList, PlaceIndex("russia"));
                        d.Type(ctl::kDay, "1");
                        d.Select(ctl::kMonth, 8);
                        d.Type(ctl::kYear, "7208");
                        d.Click(kIdOk);
                      }),
            kIdOk);
  fresh.WriteSettings(file);
  TInpPlace again{file};
  RunDialog(again, [](TMemoryDialog& d) {
    EXPECT_EQ(d.SelectedText(TPlaceList::kList), "Russia (russia)");
    EXPECT_EQ(d.Text(ctl::kDay), "1");
    EXPECT_EQ(d.SelectedText(ctl::kMonth), "September");
    EXPECT_EQ(d.Text(ctl::kYear), "7208");
    d.Click(kIdOk);
  });
  EXPECT_EQ(again.GetDayNumber(), place::JulianDay(1, 9, 1699));
}

TEST(PlaceOptionDialog, NoneByDefaultThenThePlaceChosenAndRemembered) {
  TSettingsFile file;
  TInpPlaceOption option{file};
  EXPECT_EQ(option.Place(), nullptr);
  option.WriteSettings(file);
  EXPECT_EQ(file.ReadString("Display", "Place", 64, "absent"), "absent");

  RunDialog(option, [](TMemoryDialog& d) {
    EXPECT_EQ(d.Selection(TPlaceList::kList), 0);
    EXPECT_EQ(d.SelectedText(TPlaceList::kList), "None");
    d.Select(TPlaceList::kList, PlaceIndex("britain") + 1);
    d.Click(kIdOk);
  });
  ASSERT_NE(option.Place(), nullptr);
  EXPECT_STREQ(option.Place()->code, "britain");
  RunDialog(option, [](TMemoryDialog& d) {
    d.Select(TPlaceList::kList, 0);
    d.Click(kIdCancel);
  });
  EXPECT_STREQ(option.Place()->code, "britain") << "Cancel keeps the choice";
  option.WriteSettings(file);
  EXPECT_EQ(file.ReadString("Display", "Place", 64, ""), "britain");
  EXPECT_STREQ(TInpPlaceOption{file}.Place()->code, "britain");

  RunDialog(option, [](TMemoryDialog& d) {
    d.Select(TPlaceList::kList, 0);
    d.Click(kIdOk);
  });
  option.WriteSettings(file);
  EXPECT_EQ(file.ReadString("Display", "Place", 64, "absent"), "") << "None, once a place was stored";
}

class PlaceWindowTest : public testing::TMainWindowFixture {};

TEST_F(PlaceWindowTest, TheOptionAddsTheBlockToTheNextReports) {
  PutSettings("[Display]\nPlace=britain\n");
  TCMainWindow& w = Start();
  dialogs.script = [](TMemoryDialog& d) {
    d.Select(TPlaceList::kList, PlaceIndex("britain"));
    d.Type(ctl::kDay, "10");
    d.Select(ctl::kMonth, 1);
    d.Type(ctl::kYear, "1750/51");
    d.Click(kIdOk);
  };
  w.Command(cmd::Place);
  EXPECT_EQ(w.LastDialogCommand(), cmd::Place);
  const std::string report = Report();
  EXPECT_EQ(report.rfind("Julian day number:  2 360 651\n\n"
                         "As written in Great Britain, Ireland and the colonies (britain):\n"
                         "        10 February 1750 (Julian, New Year on 25 March)\n"
                         "        10/21 February 1750/51\n\n"
                         "Day of week:\n",
                         0),
            0u)
      << report;

  dialogs.script = [](TMemoryDialog& d) {
    d.Select(TPlaceList::kList, 0);
    d.Click(kIdOk);
  };
  w.Command(cmd::PlaceOption);
  w.Command(cmd::Today);
  EXPECT_EQ(Report().find("As written in"), std::string::npos);
}

}  // namespace
}  // namespace vardex
