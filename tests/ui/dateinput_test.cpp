#include "ui/dateinput.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cal/gregorian.h"
#include "cal/jewish.h"
#include "cal/julian.h"
#include "cal/republican.h"
#include "cal/tabular.h"
#include "host/memory/dialog.h"
#include "support/day_label.h"

namespace vardex {
namespace {

using host::kIdOk;
using host::TMemoryDialog;
using host::TMemoryDialogHost;
using testing::DayLabel;

DayNumber Julian(int32_t d, int32_t m, int32_t y, int32_t bc = 0) {
  TCalJul j;
  j.SetDate(d, m, y, 1, 0, bc);
  return j.dayNumber;
}

DayNumber Gregorian(int32_t d, int32_t m, int32_t y, int32_t bc = 0) {
  TCalGreg g;
  g.SetDate(d, m, y, 0, 0, bc);
  return g.dayNumber;
}

// Settings holding the "Input" keys given.
TSettingsFile Input(const std::vector<std::pair<std::string, std::string>>& keys) {
  TSettingsFile file;
  for (const auto& [key, value] : keys) file.WriteString("Input", key, value);
  return file;
}

// Runs the dialog with `script` as the user and returns how it closed.
int RunDialog(TInpBase& dialog, const std::function<void(TMemoryDialog&)>& script) {
  TMemoryDialogHost host;
  host.script = script;
  return dialog.Execute(host);
}

// Opens the dialog and presses OK at once.
int PressOk(TInpBase& dialog) {
  return RunDialog(dialog, [](TMemoryDialog& d) { d.Click(kIdOk); });
}

// ------------------------------------------------------------ base rules

TEST(TEditInt, ReadsTheLeadingNumberOfNineCharacters) {
  struct Case {
    const char* text;
    int32_t value;
  };
  const Case cases[] = {{"", 0},
                        {"12", 12},
                        {"  -7x", -7},
                        {"abc", 0},
                        {"123456789", 123456789},
                        {"1234567890", 123456789},
                        {"+42", 42},
                        {"9999999999999", 999999999}};
  for (const Case& c : cases) EXPECT_EQ(TEditInt::ValueOf(c.text), c.value) << c.text;
}

TEST(RememberedValues, EmptyOrAbsentGiveTheDefaultAndLongOnesAreCut) {
  const TSettingsFile file = Input({{"A", ""}, {"B", "12345678901"}, {"C", "4383010"}, {"D", "x"}});
  EXPECT_EQ(TInpBase::ReadRemembered(file, "Input", "A", 5), 5);
  EXPECT_EQ(TInpBase::ReadRemembered(file, "Input", "Missing", 6), 6);
  EXPECT_EQ(TInpBase::ReadRemembered(file, "Input", "B", 0), 123456789);
  EXPECT_EQ(TInpBase::ReadRemembered(file, "Input", "C", 0), 4383010);
  EXPECT_EQ(TInpBase::ReadRemembered(file, "Input", "D", 9), 0);
  TSettingsFile out;
  TInpBase::WriteRemembered(out, "Input", "JDay", -1930711);
  EXPECT_EQ(out.ReadString("Input", "JDay", 20, ""), "-1930711");
}

TEST(GregorianDialog, OpensAtTheFirstDayOfTheEraWithoutSettings) {
  TInpGreg g{TSettingsFile()};
  EXPECT_EQ(g.GetDayNumber(), 4383003);
  RunDialog(g, [](TMemoryDialog& d) {
    EXPECT_EQ(d.Text(101), "1");
    EXPECT_EQ(d.Text(103), "1");
    EXPECT_EQ(d.Text(116), "(1-31)");
    ASSERT_EQ(d.Items(102).size(), 12u);
    EXPECT_EQ(d.SelectedText(102), "January");
    EXPECT_TRUE(d.Checked(105));
    EXPECT_FALSE(d.Checked(106));
  });
  EXPECT_EQ(g.Template().title, "Convert Gregorian Date");
  EXPECT_EQ(g.HelpContext(), 100);
}

// One step of the user and what the fields show afterwards.
struct FieldCase {
  const char* what;
  std::function<void(TMemoryDialog&)> act;
  const char* day;
  const char* range;
  const char* year;
};

TEST(GregorianDialog, ClampsAndRangeTexts) {
  // The dialog opens on 31 January 2001 each time.
  const TSettingsFile file = Input({{"Gregorian", std::to_string(Gregorian(31, 1, 2001))}});
  const FieldCase cases[] = {
      {"year above the last", [](TMemoryDialog& d) { d.Type(101, "12000"), d.Focus(103); }, "31", "(1-31)",
       "9999"},
      {"year 0", [](TMemoryDialog& d) { d.Type(101, "0"), d.Focus(103); }, "31", "(1-31)", "1"},
      {"day 0", [](TMemoryDialog& d) { d.Type(103, "0"), d.Focus(101); }, "1", "(1-31)", "2001"},
      {"day 32", [](TMemoryDialog& d) { d.Type(103, "32"), d.Focus(101); }, "31", "(1-31)", "2001"},
      {"31 in April", [](TMemoryDialog& d) { d.Select(102, 3); }, "30", "(1-30)", "2001"},
      {"31 January to February", [](TMemoryDialog& d) { d.Select(102, 1); }, "28", "(1-28)", "2001"},
      {"February of a leap year", [](TMemoryDialog& d) { d.Type(101, "2000"), d.Select(102, 1); }, "29",
       "(1-29)", "2000"},
      {"era re-clamps February",
       [](TMemoryDialog& d) { d.Type(101, "2000"), d.Select(102, 1), d.Click(106); }, "28", "(1-28)", "2000"},
      {"letters are not typed", [](TMemoryDialog& d) { d.Type(103, "1x5"), d.Focus(101); }, "15", "(1-31)",
       "2001"},
      {"same year in another form", [](TMemoryDialog& d) { d.Type(101, "02001"), d.Focus(103); }, "31",
       "(1-31)", "02001"},
  };
  for (const FieldCase& c : cases) {
    TInpGreg g(file);
    RunDialog(g, [&](TMemoryDialog& d) {
      c.act(d);
      EXPECT_EQ(d.Text(103), c.day) << c.what;
      EXPECT_EQ(d.Text(116), c.range) << c.what;
      EXPECT_EQ(d.Text(101), c.year) << c.what;
    });
  }
}

TEST(GregorianDialog, EnterCommitsTheFieldFirstAndClosesOnTheSecond) {
  TInpGreg g{Input({{"Gregorian", std::to_string(Gregorian(1, 4, 2001))}})};
  const int result = RunDialog(g, [](TMemoryDialog& d) {
    d.Type(103, "31");
    d.PressEnter();
    EXPECT_TRUE(d.Open());
    EXPECT_EQ(d.Text(103), "30");
    EXPECT_EQ(d.Focused(), kIdOk);
    d.PressEnter();
    EXPECT_FALSE(d.Open());
  });
  EXPECT_EQ(result, kIdOk);
  EXPECT_EQ(g.GetDayNumber(), Gregorian(30, 4, 2001));
}

TEST(GregorianDialog, AClickOnOkThatCorrectsTheDayShowsTheNoteFirst) {
  TInpGreg g{Input({{"Gregorian", std::to_string(Gregorian(1, 4, 2001))}})};
  EXPECT_EQ(RunDialog(g,
                      [](TMemoryDialog& d) {
                        d.Type(103, "31");
                        d.Click(kIdOk);
                        EXPECT_TRUE(d.Open());
                        EXPECT_EQ(d.Text(103), "30");
                        EXPECT_EQ(d.Text(ctl::kNote), "31 April 2001 does not exist: taken as 30 April 2001");
                        d.Click(kIdOk);
                      }),
            kIdOk);
  EXPECT_EQ(g.GetDayNumber(), Gregorian(30, 4, 2001));
}

TEST(GregorianDialog, AValidDayClickedThroughClosesAtOnce) {
  TInpGreg g{Input({{"Gregorian", std::to_string(Gregorian(1, 4, 2001))}})};
  EXPECT_EQ(RunDialog(g, [](TMemoryDialog& d) { d.Type(103, "30"), d.Click(kIdOk); }), kIdOk);
  EXPECT_EQ(g.GetDayNumber(), Gregorian(30, 4, 2001));
}

TEST(GregorianDialog, AValidNewDayAlsoTakesASecondEnter) {
  TInpGreg g{Input({{"Gregorian", std::to_string(Gregorian(1, 4, 2001))}})};
  EXPECT_EQ(RunDialog(g,
                      [](TMemoryDialog& d) {
                        d.Type(103, "12");
                        d.PressEnter();
                        EXPECT_TRUE(d.Open());
                        EXPECT_EQ(d.Text(103), "12");
                        d.PressEnter();
                      }),
            kIdOk);
  EXPECT_EQ(g.GetDayNumber(), Gregorian(12, 4, 2001));
}

TEST(GregorianDialog, CancelKeepsTheFieldsButNotTheDay) {
  TInpGreg g{TSettingsFile()};
  EXPECT_EQ(RunDialog(g, [](TMemoryDialog& d) { d.Type(101, "1999"), d.Focus(103), d.Click(2); }),
            host::kIdCancel);
  EXPECT_EQ(g.year, 1999);
  EXPECT_EQ(g.GetDayNumber(), 4383003);
  TSettingsFile out;
  g.WriteSettings(out);
  EXPECT_EQ(out.ReadString("Input", "Gregorian", 20, ""), "4383003");
  // The next run shows the cancelled year; OK takes it.
  RunDialog(g, [](TMemoryDialog& d) {
    EXPECT_EQ(d.Text(101), "1999");
    d.Click(kIdOk);
  });
  EXPECT_EQ(g.GetDayNumber(), Gregorian(1, 1, 1999));
}

TEST(GregorianDialog, HelpOpensItsContext) {
  TInpGreg g{TSettingsFile()};
  int opened = 0;
  g.SetHelp([&](int context) { opened = context; });
  RunDialog(g, [](TMemoryDialog& d) { d.Click(115); });
  EXPECT_EQ(opened, 100);
}

TEST(DialogHost, AnErrorInAHandlerClosesTheDialogAndComesOut) {
  class TThrowing : public TInpGreg {
   public:
    using TInpGreg::TInpGreg;
    void Handle(int, host::TNotify) override { throw std::runtime_error("broken"); }
  };
  TThrowing g{TSettingsFile()};
  bool stillOpen = true;
  EXPECT_THROW(RunDialog(g, [&](TMemoryDialog& d) { d.Type(101, "5"), d.Focus(103), stillOpen = d.Open(); }),
               std::runtime_error);
  EXPECT_FALSE(stillOpen);
}

// ------------------------------------------------------------------ Julian

TEST(JulianDialog, ShowsTheYearOfTheStoredStyle) {
  // 10 February 1700 is 1699 when the year begins on 25 March.
  TInpJul j{Input({{"Julian", std::to_string(Julian(10, 2, 1700))}, {"JulianNYD", "2"}})};
  EXPECT_EQ(j.year, 1699);
  EXPECT_EQ(j.nyd, 2);
  EXPECT_EQ(j.NewYearStyle(), 2);
  RunDialog(j, [](TMemoryDialog& d) {
    EXPECT_TRUE(d.Checked(108));
    EXPECT_EQ(d.Text(101), "1699");
    // February of 1699 in this style is that of 1700, a Julian leap year.
    d.Type(103, "29");
    d.Focus(101);
    EXPECT_EQ(d.Text(103), "29");
    // The typed year is read in the new style, not converted.
    d.Click(107);
    EXPECT_EQ(d.Text(101), "1699");
    EXPECT_EQ(d.Text(103), "28");
    d.Click(kIdOk);
  });
  EXPECT_EQ(j.GetDayNumber(), Julian(28, 2, 1699));
  EXPECT_EQ(j.NewYearStyle(), 1);
}

TEST(JulianDialog, ACancelledStyleReachesNeitherTheReportNorTheSettings) {
  TInpJul j{TSettingsFile()};
  RunDialog(j, [](TMemoryDialog& d) { d.Click(109), d.Click(2); });
  EXPECT_EQ(j.NewYearStyle(), 1);
  TSettingsFile out;
  j.WriteSettings(out);
  EXPECT_EQ(out.ReadInt("Input", "JulianNYD", 0), 1);
  // The radios show the cancelled choice; OK now takes it.
  RunDialog(j, [](TMemoryDialog& d) {
    EXPECT_TRUE(d.Checked(109));
    d.Click(kIdOk);
  });
  EXPECT_EQ(j.NewYearStyle(), 3);
  j.WriteSettings(out);
  EXPECT_EQ(out.ReadInt("Input", "JulianNYD", 0), 3);
}

// ------------------------------------------------------------------- Roman

TEST(RomanDialog, KalendsOfMarchListBisVIOnlyInLeapYears) {
  for (const int32_t y : {2000, 2001}) {
    TInpRom r{Input({{"Roman", std::to_string(Julian(1, 3, y))}})};
    RunDialog(r, [&](TMemoryDialog& d) {
      EXPECT_EQ(d.SelectedText(113), "Kalendas");
      EXPECT_EQ(d.SelectedText(102), "Martias");
      const auto& items = d.Items(103);
      ASSERT_FALSE(items.empty());
      EXPECT_EQ(items.front(), "XVI");
      if (y == 2000) {
        EXPECT_EQ(items.back(), "Bis VI");
        EXPECT_EQ(items[items.size() - 2], " ");
      } else {
        EXPECT_EQ(items.back(), " ");
      }
    });
  }
}

TEST(RomanDialog, YearFieldsAndEras) {
  TInpRom r{Input({{"Roman", std::to_string(Julian(1, 1, 10))}})};
  RunDialog(r, [](TMemoryDialog& d) {
    EXPECT_EQ(d.Text(101), "10");
    EXPECT_EQ(d.Text(133), "X");
    d.Click(106);
    EXPECT_EQ(d.Text(101), "761");
    EXPECT_EQ(d.Text(133), "DCCLXI");
    d.Type(133, "MMMq");
    EXPECT_EQ(d.Text(133), "MMM");
    d.Focus(101);
    EXPECT_EQ(d.Text(101), "3000");
    EXPECT_EQ(d.Text(133), "MMM");
    // The numeral is always rewritten in its canonical form.
    d.Type(133, "MMMIIII");
    d.Focus(101);
    EXPECT_EQ(d.Text(133), "MMMIV");
    EXPECT_EQ(d.Text(101), "3004");
    d.Type(101, "99999");
    d.Focus(133);
    EXPECT_EQ(d.Text(101), "9999");
    d.Click(kIdOk);
  });
  EXPECT_EQ(r.AdYear(), 9999 - 753);
  EXPECT_EQ(r.GetDayNumber(), Julian(1, 1, 9246));
  TSettingsFile out;
  r.WriteSettings(out);
  EXPECT_EQ(out.ReadInt("Input", "RomanAUC", 0), 1);
}

TEST(RomanDialog, OpensInAucYearsWhenStored) {
  TInpRom r{Input({{"Roman", std::to_string(Julian(15, 3, 44))}, {"RomanAUC", "1"}})};
  EXPECT_EQ(r.year, 797);
  EXPECT_EQ(r.division, rom::kIdes);
  RunDialog(r, [](TMemoryDialog& d) {
    EXPECT_TRUE(d.Checked(106));
    EXPECT_EQ(d.Text(133), "DCCXCVII");
    EXPECT_EQ(d.SelectedText(103), " ");
  });
}

TEST(RomanDialog, DivisionAndDayLists) {
  TInpRom r{Input({{"Roman", std::to_string(Julian(1, 1, 2000))}})};
  RunDialog(r, [](TMemoryDialog& d) {
    // Kalendas Ianuarias: the days fall in December, XIX first.
    EXPECT_EQ(d.Items(103).front(), "XIX");
    d.Select(113, 1);  // Nonas Ianuarias: IV .. the Nones
    EXPECT_EQ(d.Items(103).front(), "IV");
    EXPECT_EQ(d.SelectedText(103), " ");
    d.Select(103, 0);
    d.Click(kIdOk);
  });
  EXPECT_EQ(r.GetDayNumber(), Julian(2, 1, 2000));
}

TEST(RomanDialog, ADateBeforeTheFirstRomanDayIsReplacedByIt) {
  // Year VIII of the 24 September style began on 24 September A.D. 7.
  TInpRom r{Input({{"RomanNYD", "3"}})};
  EXPECT_EQ(r.GetDayNumber(), rom::kFirstDay);
  const int result = RunDialog(r, [](TMemoryDialog& d) {
    d.Select(102, 9);  // Kalendae Octobres: 1 October A.D. 7
    d.Click(kIdOk);
    EXPECT_TRUE(d.Open());
    EXPECT_EQ(d.SelectedText(102), "Ianuarias");
    EXPECT_EQ(d.SelectedText(113), "Kalendas");
    EXPECT_EQ(d.SelectedText(103), " ");
    EXPECT_EQ(d.Text(133), "VIII");
    d.Click(kIdOk);
  });
  EXPECT_EQ(result, kIdOk);
  EXPECT_EQ(r.GetDayNumber(), rom::kFirstDay);
  // The same with the 25 December style and the last days of December.
  TInpRom r4{Input({{"RomanNYD", "4"}})};
  RunDialog(r4, [](TMemoryDialog& d) {
    d.Select(103, 11);  // a.d. VIII Kal. Ian.: 25 December A.D. 7
    d.Click(kIdOk);
    EXPECT_TRUE(d.Open());
    d.Click(kIdOk);
  });
  EXPECT_EQ(r4.GetDayNumber(), rom::kFirstDay);
}

TEST(RomanDialog, BisVIFollowsTheJanuaryYearOfTheKalendsInTheMarchStyle) {
  // Julian 24 February 2000 belongs to style year MCMXCIX.
  const DayNumber bisVI = Julian(24, 2, 2000);
  TInpRom r{Input({{"Roman", std::to_string(bisVI)}, {"RomanNYD", "2"}})};
  EXPECT_EQ(r.year, 1999);
  EXPECT_EQ(r.day, rom::kBisSextum);
  RunDialog(r, [](TMemoryDialog& d) {
    EXPECT_EQ(d.SelectedText(103), "Bis VI");
    d.Click(kIdOk);
  });
  EXPECT_EQ(r.GetDayNumber(), bisVI);
  // Style year MM has the February of 2001, which has no leap day.
  RunDialog(r, [](TMemoryDialog& d) {
    d.Type(101, "2000");
    d.Focus(133);
    EXPECT_EQ(d.Items(103).back(), " ");
  });
}

// ------------------------------------------------------- French Republican

TEST(RepublicanDialog, TheThirteenthMonthShowsTheComplementaryDays) {
  TInpFrr f{Input({{"French", std::to_string(frr::kFirstDay + 11)}})};  // 12 Vendémiaire I
  RunDialog(f, [](TMemoryDialog& d) {
    EXPECT_EQ(d.Text(103), "12");
    EXPECT_FALSE(d.Visible(114));
    ASSERT_EQ(d.Items(102).size(), 13u);
    d.Select(102, 12);
    EXPECT_FALSE(d.Visible(103));
    EXPECT_FALSE(d.Visible(116));
    EXPECT_TRUE(d.Visible(114));
    EXPECT_EQ(d.Items(114).size(), 5u);  // year I is common
    d.Type(101, "3");
    d.Focus(114);
    ASSERT_TRUE(frr::IsLeapYear(3));
    EXPECT_EQ(d.Items(114).size(), 6u);
    d.Select(114, 5);
    d.Select(102, 0);
    EXPECT_TRUE(d.Visible(103));
    EXPECT_EQ(d.Text(103), "12");
    d.Select(102, 12);
    d.Click(kIdOk);
  });
  TCalFrr day(f.GetDayNumber());
  EXPECT_EQ(day.month, 13);
  EXPECT_EQ(day.day, 6);
  EXPECT_EQ(day.year, 3);
}

TEST(RepublicanDialog, ADayBeyondItsMonthIsClampedWhenTheDialogOpens) {
  TInpFrr f{TSettingsFile()};
  f.month = 12;
  f.day = 6;
  f.year = 1;  // five complementary days
  RunDialog(f, [](TMemoryDialog& d) {
    EXPECT_EQ(d.Selection(114), 4);
    d.Click(kIdOk);
  });
  TCalFrr day(f.GetDayNumber());
  EXPECT_EQ(day.month, 13);
  EXPECT_EQ(day.day, 5);
  EXPECT_EQ(day.year, 1);
}

// ------------------------------------------------------------------ Jewish

TEST(JewishDialog, MonthsKeepTheirNamesAcrossALeapChange) {
  // 5761 is a common year, 5763 a leap year.
  ASSERT_FALSE(jew::IsLeapYear(5761));
  ASSERT_TRUE(jew::IsLeapYear(5763));
  struct Case {
    int32_t displayInLeap;  // 1-based, in 5763
    const char* before;
    const char* after;  // in 5761
  };
  const Case cases[] = {{13, "Elul", "Elul"},
                        {7, "Veadar", "Adar"},
                        {8, "Nisan", "Nisan"},
                        {6, "Adar", "Adar"},
                        {1, "Tishri", "Tishri"}};
  for (const Case& c : cases) {
    TCalJew start;
    start.SetDate(29, c.displayInLeap, 5763, 0, 0, 0);
    TInpJew j{Input({{"Jewish", std::to_string(start.dayNumber)}})};
    EXPECT_TRUE(j.Leap());
    RunDialog(j, [&](TMemoryDialog& d) {
      ASSERT_EQ(d.Items(102).size(), 13u);
      EXPECT_EQ(d.SelectedText(102), c.before);
      d.Type(101, "5761");
      d.Focus(103);
      ASSERT_EQ(d.Items(102).size(), 12u);
      EXPECT_EQ(d.SelectedText(102), c.after) << c.before;
      d.Click(kIdOk);
    });
    TCalJew got(j.GetDayNumber());
    EXPECT_EQ(got.year, 5761) << c.before;
    EXPECT_STREQ(got.MonthName(got.MonthInYear(), got.year), c.after);
    // And back to a leap year.
    RunDialog(j, [&](TMemoryDialog& d) {
      d.Type(101, "5763");
      d.Focus(103);
      ASSERT_EQ(d.Items(102).size(), 13u);
      EXPECT_EQ(d.SelectedText(102), c.after);
    });
  }
}

// ------------------------------------------------------------- Julian Day

TEST(JulianDayDialog, ClampsAndClosesOnTheFirstOkUnlessThatOkCorrected) {
  struct Case {
    const char* typed;
    const char* shown;
    int32_t jd;
    const char* note;  // shown by the first OK, which then leaves the dialog open
  };
  const Case cases[] = {{"9999999", "5373557", 5373557,
                         "Julian Day 9999999 is out of range (-1930711 to 5373557): taken as 5373557"},
                        {"-5000000", "-1930711", -1930711,
                         "Julian Day -5000000 is out of range (-1930711 to 5373557): taken as -1930711"},
                        {"2451545", "2451545", 2451545, ""},
                        {"-", "0", 0, ""},
                        {"12a3", "123", 123, ""}};
  for (const Case& c : cases) {
    TInpJD j{Input({{"JDay", "17"}})};
    const int result = RunDialog(j, [&](TMemoryDialog& d) {
      EXPECT_EQ(d.Text(112), "17");
      d.Type(112, c.typed);
      d.PressEnter();
      EXPECT_EQ(d.Text(112), c.shown) << c.typed;
      EXPECT_EQ(d.Text(ctl::kNote), c.note) << c.typed;
      EXPECT_EQ(d.Open(), *c.note != '\0') << c.typed;
      d.PressEnter();
      EXPECT_FALSE(d.Open()) << c.typed;
    });
    EXPECT_EQ(result, kIdOk);
    EXPECT_EQ(j.jd, c.jd);
    EXPECT_EQ(j.GetDayNumber(), c.jd + JDOffset);
    TSettingsFile out;
    j.WriteSettings(out);
    EXPECT_EQ(out.ReadInt("Input", "JDay", 0), c.jd);
  }
}

TEST(JulianDayDialog, ACancelledNumberIsNotRemembered) {
  TInpJD j{TSettingsFile()};
  RunDialog(j, [](TMemoryDialog& d) { d.Type(112, "100"), d.PressEscape(); });
  EXPECT_EQ(j.GetDayNumber(), JDOffset);
  TSettingsFile out;
  j.WriteSettings(out);
  EXPECT_EQ(out.ReadInt("Input", "JDay", -1), 0);
}

// -------------------------------------------- remembered values at start

TEST(DialogSettings, FloorsAndDefaults) {
  EXPECT_EQ(TInpIsl{TSettingsFile()}.GetDayNumber(), 4610017);
  EXPECT_EQ(TInpIsl{Input({{"Islamic", "4000000"}})}.GetDayNumber(), 4610017);
  EXPECT_EQ(TInpEgy{TSettingsFile()}.GetDayNumber(), 4110215);
  EXPECT_EQ(TInpCop{TSettingsFile()}.GetDayNumber(), 4486607);
  EXPECT_EQ(TInpSak{TSettingsFile()}.GetDayNumber(), 4411572);
  EXPECT_EQ(TInpJew{TSettingsFile()}.GetDayNumber(), 3009575);
  EXPECT_EQ(TInpFrr{TSettingsFile()}.GetDayNumber(), 5037417);
  EXPECT_EQ(TInpJul{TSettingsFile()}.GetDayNumber(), 4383001);
  EXPECT_EQ(TInpRom{TSettingsFile()}.GetDayNumber(), 4385557);
  TInpIsl isl{TSettingsFile()};
  EXPECT_EQ(isl.day, 1);
  EXPECT_EQ(isl.month, 0);
  EXPECT_EQ(isl.year, 1);
}

TEST(DialogSettings, EveryKeyOutOfRangeIsClampedWhenRead) {
  for (const char* value : {"-999999999", "999999999"}) {
    const bool low = value[0] == '-';
    const TSettingsFile file = Input({{"Gregorian", value},
                                      {"Julian", value},
                                      {"JulianNYD", low ? "-3" : "9"},
                                      {"Roman", value},
                                      {"RomanAUC", value},
                                      {"RomanNYD", low ? "0" : "5"},
                                      {"French", value},
                                      {"Islamic", value},
                                      {"Egyptian", value},
                                      {"Coptic", value},
                                      {"Saka", value},
                                      {"Jewish", value},
                                      {"JDay", value}});
    SCOPED_TRACE(value);
    TInpGreg g(file);
    EXPECT_EQ(g.GetDayNumber(), low ? Gregorian(1, 1, 9999, 1) : Gregorian(31, 12, 9999));
    TInpJul j(file);
    EXPECT_EQ(j.nyd, low ? 1 : 4);
    EXPECT_EQ(j.GetDayNumber(), low ? Julian(1, 1, 9999, 1) : Julian(24, 12, 9999));
    TInpRom r(file);
    EXPECT_EQ(r.nyd, low ? 1 : 4);
    EXPECT_EQ(r.auc, 0);
    EXPECT_EQ(r.GetDayNumber(), low ? rom::kFirstDay : Julian(24, 12, 9999));
    TInpFrr f(file);
    EXPECT_EQ(f.GetDayNumber(), low ? frr::kFirstDay : TCalFrr().YearStart(10000, 0) - 1);
    TInpIsl i(file);
    EXPECT_EQ(i.year, low ? 1 : 9999);
    TInpEgy e(file);
    EXPECT_EQ(e.year, low ? 1 : 9999);
    TInpCop c(file);
    EXPECT_EQ(c.year, low ? 1 : 9999);
    TInpSak s(file);
    EXPECT_EQ(s.year, low ? 1 : 9999);
    TInpJew w(file);
    EXPECT_EQ(w.year, low ? 1 : 9999);
    TInpJD jd(file);
    EXPECT_EQ(jd.jd, low ? inp::kFirstJulianDay : inp::kLastJulianDay);
    // Each opens and closes on a day it can show again.
    for (TInpBase* d : std::vector<TInpBase*>{&g, &j, &r, &f, &i, &e, &c, &s, &w, &jd}) {
      const DayNumber before = d->GetDayNumber();
      EXPECT_EQ(PressOk(*d), kIdOk);
      EXPECT_EQ(d->GetDayNumber(), before) << d->Template().title;
    }
  }
}

TEST(DialogSettings, RomanAucKeepsTheYearWithinTheLast) {
  TInpRom r{Input({{"Roman", std::to_string(Julian(1, 6, 9500))}, {"RomanAUC", "1"}})};
  EXPECT_EQ(r.year, 9999);
  EXPECT_EQ(r.GetDayNumber(), Julian(31, 12, 9246));
}

TEST(DialogSettings, WrittenKeysInOrder) {
  const TSettingsFile file =
      Input({{"Roman", std::to_string(Julian(15, 3, 44))}, {"RomanAUC", "1"}, {"RomanNYD", "2"}});
  TSettingsFile out;
  TInpRom(file).WriteSettings(out);
  TInpJul(TSettingsFile()).WriteSettings(out);
  EXPECT_EQ(out.ReadInt("Input", "RomanAUC", -1), 1);
  EXPECT_EQ(out.ReadInt("Input", "Roman", -1), Julian(15, 3, 44));
  EXPECT_EQ(out.ReadInt("Input", "RomanNYD", -1), 2);
  EXPECT_EQ(out.ReadInt("Input", "Julian", -1), 4383001);
  EXPECT_EQ(out.ReadInt("Input", "JulianNYD", -1), 1);
}

// ------------------------------------------------------------ round trips

// Makes a dialog that remembers day n (with its other keys).
using Maker = std::function<std::unique_ptr<TInpBase>(DayNumber n)>;

// Days the dialog cannot show again: it opens on another day.
struct Refusal {
  const char* what;
  DayNumber first;
  DayNumber last;
};

bool Refused(DayNumber n, const std::vector<Refusal>& refusals) {
  for (const Refusal& r : refusals)
    if (n >= r.first && n <= r.last) return true;
  return false;
}

void RoundTrip(const char* name, const Maker& make, DayNumber first, DayNumber last,
               const std::vector<Refusal>& refusals = {}) {
  SCOPED_TRACE(name);
  std::vector<DayNumber> days = {first, first + 1, last - 1, last};
  for (int64_t n = first; n <= last; n += 4999) days.push_back(static_cast<DayNumber>(n));
  for (const Refusal& r : refusals)
    for (DayNumber n : {r.first - 1, r.first, r.last, r.last + 1})
      if (n >= first && n <= last) days.push_back(n);
  int failures = 0;
  for (const DayNumber n : days) {
    const std::unique_ptr<TInpBase> d = make(n);
    ASSERT_EQ(PressOk(*d), kIdOk);
    const bool refused = Refused(n, refusals);
    if ((d->GetDayNumber() == n) == refused && ++failures <= 5)
      ADD_FAILURE() << DayLabel(n) << (refused ? " is shown again" : " came back as ")
                    << DayLabel(d->GetDayNumber());
  }
}

template <typename Dialog>
Maker Simple(const char* key) {
  return [key](DayNumber n) { return std::make_unique<Dialog>(Input({{key, std::to_string(n)}})); };
}

TEST(DialogRoundTrip, EveryDialogGivesBackTheDayItOpensOn) {
  const DayNumber gregFirst = Gregorian(1, 1, 9999, 1);
  const DayNumber gregLast = Gregorian(31, 12, 9999);
  RoundTrip("Gregorian", Simple<TInpGreg>("Gregorian"), gregFirst, gregLast);
  RoundTrip("Islamic", Simple<TInpIsl>("Islamic"), tab::kIslamicFirstDay, TCalIsl().YearStart(10000, 0) - 1);
  RoundTrip("Egyptian", Simple<TInpEgy>("Egyptian"), tab::kEgyptianFirstDay,
            TCalEgy().YearStart(10000, 0) - 1);
  RoundTrip("Coptic", Simple<TInpCop>("Coptic"), tab::kCopticFirstDay, TCalCop().YearStart(10000, 0) - 1);
  RoundTrip("Saka", Simple<TInpSak>("Saka"), tab::kSakaFirstDay, TCalSak().YearStart(10000, 0) - 1);
  RoundTrip("French", Simple<TInpFrr>("French"), frr::kFirstDay, TCalFrr().YearStart(10000, 0) - 1);
  RoundTrip("Jewish", Simple<TInpJew>("Jewish"), jew::kFirstDay, TCalJew().YearStart(10000, 0) - 1);
  RoundTrip(
      "Julian Day",
      [](DayNumber n) {
        return std::make_unique<TInpJD>(Input({{"JDay", std::to_string(n - JDOffset)}}));
      },
      inp::kFirstJulianDay + JDOffset, inp::kLastJulianDay + JDOffset);
}

TEST(DialogRoundTrip, JulianInEveryStyle) {
  const DayNumber first = Julian(1, 1, 9999, 1);
  const DayNumber last = Julian(31, 12, 9999);
  // The ends of the range that a style numbers as year 10000.
  const std::vector<std::vector<Refusal>> refusals = {
      {},
      {{"1 January to 24 March 9999 B.C.", first, Julian(24, 3, 9999, 1)}},
      {{"from 24 September A.D. 9999", Julian(24, 9, 9999), last}},
      {{"from 25 December A.D. 9999", Julian(25, 12, 9999), last}},
  };
  for (int32_t style = 1; style <= 4; ++style) {
    const Maker make = [style](DayNumber n) {
      return std::make_unique<TInpJul>(
          Input({{"Julian", std::to_string(n)}, {"JulianNYD", std::to_string(style)}}));
    };
    RoundTrip(("Julian style " + std::to_string(style)).c_str(), make, first, last,
              refusals[static_cast<std::size_t>(style - 1)]);
  }
}

TEST(DialogRoundTrip, RomanInEveryStyleAndEra) {
  const DayNumber last = Julian(31, 12, 9999);
  for (int32_t auc = 0; auc <= 1; ++auc) {
    for (int32_t style = 1; style <= 4; ++style) {
      std::vector<Refusal> refusals;
      if (style == 2) refusals.push_back({"1 January to 24 March A.D. 8", rom::kFirstDay, Julian(24, 3, 8)});
      if (auc) {
        const DayNumber end = inp::StyleYearLastDay(9999 - 753, 0, style);
        refusals.push_back({"A.U.C. after 9999", end + 1, last});
      } else if (style >= 3) {
        refusals.push_back({"year 10000 of the style", inp::StyleYearLastDay(9999, 0, style) + 1, last});
      }
      const Maker make = [style, auc](DayNumber n) {
        return std::make_unique<TInpRom>(Input({{"Roman", std::to_string(n)},
                                                {"RomanNYD", std::to_string(style)},
                                                {"RomanAUC", std::to_string(auc)}}));
      };
      RoundTrip(("Roman style " + std::to_string(style) + (auc ? " A.U.C." : " A.D.")).c_str(), make,
                rom::kFirstDay, last, refusals);
    }
  }
}

TEST(DialogRoundTrip, StyleYearEnds) {
  EXPECT_EQ(inp::StyleYearFirstDay(1700, 0, 2), Julian(25, 3, 1700));
  EXPECT_EQ(inp::StyleYearLastDay(1700, 0, 2), Julian(24, 3, 1701));
  EXPECT_EQ(inp::StyleYearFirstDay(1700, 0, 1), Julian(1, 1, 1700));
  EXPECT_EQ(inp::StyleYearLastDay(1700, 0, 4), Julian(24, 12, 1700));
  EXPECT_EQ(inp::StyleYearFirstDay(1700, 0, 3), Julian(24, 9, 1699));
}

}  // namespace
}  // namespace vardex
