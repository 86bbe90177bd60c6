#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/alert.h"
#include "cal/gregorian.h"
#include "cal/historical.h"
#include "cal/julian.h"
#include "cal/regnal.h"
#include "support/day_label.h"

namespace vardex {
namespace {

using testing::DayLabel;

// Day number of a date in the English historical reckoning.
DayNumber Hist(int32_t d, int32_t m, int32_t y) {
  TCalJG jg;
  jg.SetDate(d, m, y, 1, 0, 0);
  return jg.dayNumber;
}

// Today, fixed: 13 December 2026.
DayNumber Today() {
  TCalGreg g;
  g.SetDate(13, 12, 2026, 0, 0, 0);
  return g.dayNumber;
}

struct Regnal {
  int32_t reign;
  int32_t year;
};

Regnal At(DayNumber n) {
  TCalReg r(n, Today());
  EXPECT_TRUE(r.IsDefined()) << DayLabel(n);
  return {r.reign, r.year};
}

TEST(Regnal, FirstDayAndTheDayBefore) {
  TCalReg r(reg::kFirstDay, Today());
  ASSERT_TRUE(r.IsDefined());
  EXPECT_EQ(r.dayNumber - JDOffset, 2110773);
  EXPECT_EQ(Hist(25, 12, 1066), reg::kFirstDay);
  EXPECT_EQ(r.reign, 0);
  EXPECT_EQ(r.year, 1);
  EXPECT_EQ(r.day, 25);
  EXPECT_EQ(r.month, 12);
  EXPECT_EQ(r.bc, 0);
  EXPECT_STREQ(r.eraText, "");
  EXPECT_STREQ(r.Name(), "English Regnal");
  EXPECT_EQ(r.ShortText(), "25/12/01 William I");
  EXPECT_EQ(r.LongText(), "The 25th day of December in the 1st year of the reign of his Majesty William I");

  EXPECT_FALSE(r.SetDayNumber(reg::kFirstDay - 1));
  EXPECT_FALSE(r.IsDefined());
  EXPECT_EQ(r.LongText(), "English Regnal Years before December 25th 1066 are not available");
}

TEST(Regnal, TodayAndTomorrow) {
  TCalReg r(Today(), Today());
  ASSERT_TRUE(r.IsDefined());
  EXPECT_EQ(r.ShortText(), "13/12/05 Charles III");
  EXPECT_FALSE(r.SetDayNumber(Today() + 1));
  EXPECT_EQ(r.LongText(), "English Regnal Dates after Today are not defined");
  EXPECT_FALSE(r.SetDayNumber(INT32_MAX));
  EXPECT_EQ(r.LongText(), "English Regnal Dates after Today are not defined");
  EXPECT_FALSE(r.SetDayNumber(INT32_MIN));
  EXPECT_EQ(r.LongText(), "English Regnal Years before December 25th 1066 are not available");
}

TEST(Regnal, TheConstructorForTheDialogSetsNoDay) {
  const TCalReg r(Today());
  EXPECT_EQ(r.dayNumber, 0);
  EXPECT_FALSE(r.IsDefined());
  EXPECT_EQ(r.lastDay, Today());
  EXPECT_EQ(r.firstDay, reg::kFirstDay);
  EXPECT_EQ(r.yearChooser, nullptr);
}

// Days whose sentences the special periods and the reign table shape.
TEST(Regnal, Sentences) {
  struct Case {
    DayNumber n;
    const char* shortText;
    const char* longText;
  };
  const Case cases[] = {
      {Hist(15, 9, 1087), "15/09/21 William I",
       "The 15th day of September in the 21st year of the reign of his Majesty William I, a day after his "
       "death "
       "but before the accession of his successor"},
      {Hist(26, 9, 1087), "26/09/01 William II",
       "The 26th day of September in the 1st year of the reign of his Majesty William II"},
      {Hist(3, 10, 1470), " 3/10/49 Henry VI",
       "The 3rd day of October in the 49th year of the reign of his Majesty Henry VI (after he had regained "
       "his "
       "throne from Edward IV)"},
      {Hist(10, 4, 1471), "10/04/49 Henry VI",
       "The 10th day of April in the 49th year of the reign of his Majesty Henry VI (after he had regained "
       "his "
       "throne from Edward IV)"},
      {Hist(2, 10, 1470), " 2/10/10 Edward IV",
       "The 2nd day of October in the 10th year of the reign of his Majesty Edward IV"},
      {Hist(11, 4, 1471), "11/04/11 Edward IV",
       "The 11th day of April in the 11th year of the reign of his Majesty Edward IV"},
      {Hist(24, 7, 1554), "24/07/02 Mary",
       "The 24th day of July in the 2nd year of the reign of her Majesty Mary"},
      {Hist(25, 7, 1554), "25/07/1 & 2 Philip & Mary",
       "The 25th day of July in the 1st & 2nd years of the reigns of their Majesties Philip & Mary"},
      {Hist(16, 11, 1558), "16/11/5 & 6 Philip & Mary",
       "The 16th day of November in the 5th & 6th years of the reigns of their Majesties Philip & Mary"},
      {Hist(17, 11, 1558), "17/11/01 Elizabeth I",
       "The 17th day of November in the 1st year of the reign of her Majesty Elizabeth I (last day of the "
       "reign "
       "of Philip & Mary)"},
      {Hist(1, 6, 1650), " 1/06/02 Commonwealth", "The 1st day of June in the 2nd year of the Commonwealth"},
      {Hist(28, 5, 1660), "28/05/12 Commonwealth",
       "The 28th day of May in the 12th year of the Commonwealth"},
      {Hist(29, 5, 1660), "29/05/12 Charles II",
       "The 29th day of May in the 12th year of the reign of his Majesty Charles II"},
      {Hist(29, 1, 1661), "29/01/12 Charles II",
       "The 29th day of January in the 12th year of the reign of his Majesty Charles II"},
      {Hist(30, 1, 1661), "30/01/13 Charles II",
       "The 30th day of January in the 13th year of the reign of his Majesty Charles II"},
      {Hist(1, 1, 1689), " 1/01/01 Interregnum", "The 1st day of January in the 1st year of the Interregnum"},
      {Hist(27, 12, 1694), "27/12/06 William & Mary",
       "The 27th day of December in the 6th year of the reigns of their Majesties William & Mary"},
      {Hist(28, 12, 1694), "28/12/06 William III",
       "The 28th day of December in the 6th year of the reign of his Majesty William III"},
      {Hist(13, 2, 1695), "13/02/07 William III",
       "The 13th day of February in the 7th year of the reign of his Majesty William III"},
      {Hist(6, 2, 1952), " 6/02/01 Elizabeth II",
       "The 6th day of February in the 1st year of the reign of her Majesty Elizabeth II (last day of the "
       "reign "
       "of George VI)"},
      {Hist(7, 9, 2022), " 7/09/71 Elizabeth II",
       "The 7th day of September in the 71st year of the reign of her Majesty Elizabeth II"},
      {Hist(8, 9, 2022), " 8/09/01 Charles III",
       "The 8th day of September in the 1st year of the reign of his Majesty Charles III (last day of the "
       "reign "
       "of Elizabeth II)"},
  };
  for (const Case& c : cases) {
    const TCalReg r(c.n, Today());
    ASSERT_TRUE(r.IsDefined()) << DayLabel(c.n);
    EXPECT_EQ(r.ShortText(), c.shortText) << DayLabel(c.n);
    EXPECT_EQ(r.LongText(), c.longText) << DayLabel(c.n);
  }
}

TEST(Regnal, GeorgeIIAnniversaryMovesWithTheCalendar) {
  const int32_t georgeII = 35;
  struct Case {
    DayNumber n;
    int32_t year;
  };
  const Case cases[] = {
      {Hist(10, 6, 1752), 25}, {Hist(11, 6, 1752), 26}, {Hist(2, 9, 1752), 26},  {Hist(14, 9, 1752), 26},
      {Hist(21, 6, 1753), 26}, {Hist(22, 6, 1753), 27}, {Hist(21, 6, 1760), 33}, {Hist(22, 6, 1760), 34},
  };
  for (const Case& c : cases) {
    const Regnal got = At(c.n);
    EXPECT_EQ(got.reign, georgeII) << DayLabel(c.n);
    EXPECT_EQ(got.year, c.year) << DayLabel(c.n);
  }
  EXPECT_EQ(Hist(2, 9, 1752) + 1, Hist(14, 9, 1752));
}

// The last regnal year of each reign, counted from the accession dates.
struct ReignEnd {
  const char* name;
  int32_t lastYear;
};
constexpr ReignEnd kReignEnds[] = {
    {"William I", 21},    {"William II", 13}, {"Henry I", 36},    {"Stephen", 19},
    {"Henry II", 35},     {"Richard I", 10},  {"John", 18},       {"Henry III", 57},
    {"Edward I", 35},     {"Edward II", 20},  {"Edward III", 51}, {"Richard II", 23},
    {"Henry IV", 14},     {"Henry V", 10},    {"Henry VI", 39},   {"Edward IV", 23},
    {"Edward V", 1},      {"Richard III", 3}, {"Henry VII", 24},  {"Henry VIII", 38},
    {"Edward VI", 7},     {"Jane", 1},        {"Mary", 2},        {"Philip & Mary", 9},
    {"Elizabeth I", 45},  {"James I", 23},    {"Charles I", 24},  {"Commonwealth", 12},
    {"Charles II", 37},   {"James II", 4},    {"Interregnum", 1}, {"William & Mary", 6},
    {"William III", 14},  {"Anne", 13},       {"George I", 13},   {"George II", 34},
    {"George III", 60},   {"George IV", 11},  {"William IV", 7},  {"Victoria", 64},
    {"Edward VII", 10},   {"George V", 26},   {"Edward VIII", 1}, {"George VI", 16},
    {"Elizabeth II", 71},
};

TEST(Regnal, TheReignTable) {
  const auto reigns = reg::Reigns();
  ASSERT_EQ(reigns.size(), 46u);
  for (size_t i = 0; i < std::size(kReignEnds); ++i) EXPECT_STREQ(reigns[i].name, kReignEnds[i].name);
  EXPECT_STREQ(reigns[45].name, "Charles III");
  EXPECT_EQ(reigns[44].end, 20220908);
  EXPECT_EQ(reigns[45].start, 20220908);
  EXPECT_EQ(reigns[45].end, 20501231);
  EXPECT_EQ(reigns[45].firstYear, 1);
  EXPECT_EQ(reigns[45].sovereign, reg::kKing);
  EXPECT_EQ(reigns[45].special, reg::kPlain);
  EXPECT_TRUE(reigns[45].periods.empty());
  EXPECT_STREQ(reg::ReignAt(46).name, "dummy");
  EXPECT_EQ(reg::ReignAt(46).start, 99999998);
  EXPECT_STREQ(reg::ReignAt(-1).name, "dummy");
  for (size_t i = 1; i < reigns.size(); ++i)
    EXPECT_LT(reigns[i - 1].start, reigns[i].start) << reigns[i].name;
}

// For every reign: its first day, the last day that is its own (the table's
// end, or the day before when the successor's first day is the same), and
// the day after the table's end.
TEST(Regnal, FirstAndLastDayOfEveryReign) {
  const auto reigns = reg::Reigns();
  for (int32_t i = 0; i + 1 < static_cast<int32_t>(reigns.size()); ++i) {
    const reg::Reign& r = reigns[i];
    const reg::Reign& next = reigns[i + 1];
    SCOPED_TRACE(r.name);
    const Regnal first = At(reg::DayOfCode(r.start));
    EXPECT_EQ(first.reign, i);
    EXPECT_EQ(first.year, r.firstYear);

    const bool shared = r.end == next.start;
    const DayNumber lastOwn = reg::DayOfCode(r.end) - (shared ? 1 : 0);
    const Regnal last = At(lastOwn);
    if (i == 14) {
      // Henry VI died in Edward IV's 11th year, after the readeption.
      EXPECT_EQ(last.reign, 15);
      EXPECT_EQ(last.year, 11);
      const Regnal before = At(Hist(3, 3, 1461));
      EXPECT_EQ(before.reign, 14);
      EXPECT_EQ(before.year, kReignEnds[i].lastYear);
    } else {
      EXPECT_EQ(last.reign, i);
      EXPECT_EQ(last.year, kReignEnds[i].lastYear);
    }

    const DayNumber after = reg::DayOfCode(r.end) + 1;
    const TCalReg a(after, Today());
    if (i == 14) {
      EXPECT_EQ(a.reign, 15);
    } else if (after < reg::DayOfCode(next.start) && i != 27 && i != 31) {
      // Between a death and the successor's accession.
      EXPECT_EQ(a.reign, i);
      EXPECT_NE(a.LongText().find(", a day after his death"), std::string::npos);
    } else {
      EXPECT_EQ(a.reign, i == 27 ? 28 : i == 31 ? 32 : i + 1);
    }
  }
  const Regnal charlesIII = At(Hist(8, 9, 2022));
  EXPECT_EQ(charlesIII.reign, 45);
  EXPECT_EQ(charlesIII.year, 1);
  EXPECT_EQ(At(Today()).year, 5);
}

// Answers from the calendar year of the day being converted back.
class TKnownYear : public TYearChooser {
 public:
  int32_t known = 0;
  int32_t asked = 0;
  int32_t askedYear = 0;
  int32_t ChooseYear(int32_t year) override {
    ++asked;
    askedYear = year;
    return known;
  }
};

TEST(Regnal, EveryDayConvertsBack) {
  TKnownYear chooser;
  TCalReg r(Today(), &chooser);
  TCalReg back(Today(), &chooser);
  int failures = 0;
  // reign, regnal year, month and day of each day, and whether the chooser
  // was asked for it.
  std::vector<uint64_t> keys;
  std::vector<bool> askedFor;
  int32_t prevReign = -1;
  int32_t prevYear = 0;
  for (DayNumber n = reg::kFirstDay; n <= Today() && failures < 10; ++n) {
    if (!r.SetDayNumber(n)) {
      ADD_FAILURE() << "refused " << DayLabel(n);
      ++failures;
      continue;
    }
    const TCalJG jg(n);
    chooser.known = jg.year;
    chooser.asked = 0;
    back.SetDate(r.day, r.month, r.year, r.reign, 0, 0);
    if (back.dayNumber != n) {
      ADD_FAILURE() << r.ShortText() << " gives " << DayLabel(back.dayNumber) << " for " << DayLabel(n);
      ++failures;
    }
    keys.push_back((uint64_t(r.reign) << 32) | (uint64_t(r.year) << 16) | uint64_t(r.month * 100 + r.day));
    askedFor.push_back(chooser.asked != 0);
    if (chooser.asked) {
      if (jg.year != chooser.askedYear && jg.year != chooser.askedYear + 1) {
        ADD_FAILURE() << "asked with " << chooser.askedYear << " for " << DayLabel(n);
        ++failures;
      }
    }
    // The regnal year goes on by one at a time within a reign.
    if (r.reign == prevReign && r.year != prevYear && r.year != prevYear + 1) {
      ADD_FAILURE() << r.ShortText() << " after year " << prevYear << " at " << DayLabel(n);
      ++failures;
    }
    // The sentence of each new regnal year.
    const bool newYear = r.reign != prevReign || r.year != prevYear;
    if (newYear && r.LongText().rfind("The ", 0) != 0) {
      ADD_FAILURE() << r.LongText() << " at " << DayLabel(n);
      ++failures;
    }
    prevReign = r.reign;
    prevYear = r.year;
  }
  // The chooser is asked exactly for the dates that occur twice in their
  // regnal year: some of John's years from Ascension Day, and George II's
  // 26th year, whose anniversary moved eleven days later.
  std::unordered_map<uint64_t, int> occurrences;
  for (uint64_t k : keys) ++occurrences[k];
  int asked = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(askedFor[i], occurrences[keys[i]] == 2) << DayLabel(reg::kFirstDay + static_cast<DayNumber>(i));
    asked += askedFor[i];
  }
  EXPECT_GT(asked, 2 * 19 + 2 * 11);
}

TEST(Regnal, ADayNoTableOfYearsHoldsIsAnError) {
  const reg::Period gappy[] = {{15530719, 15540704, 1, 22}, {15540706, 15540724, 2, 22}, {0, 99999999, 0, 0}};
  EXPECT_EQ(reg::TablePosition(gappy, 15530719, 22), 1);
  EXPECT_EQ(reg::TablePosition(gappy, 15540724, 22), 2);
  try {
    reg::TablePosition(gappy, 15540705, 22);
    ADD_FAILURE() << "no error";
  } catch (const TXError& e) {
    EXPECT_STREQ(e.what(), "Search extra failed for date 15540705, reign 22");
  }
  EXPECT_THROW(reg::TablePosition({}, 15540705, 22), TXError);
  // The reigns' own tables cover every day of their reigns.
  for (const reg::Reign& r : reg::Reigns()) {
    if (r.special != reg::kYearsByTable) continue;
    for (reg::DateCode c = r.start; c < reg::ReignAt(reg::FindReign(r.name) + 1).start;
         c = reg::DayAfter(c)) {
      EXPECT_NO_THROW(reg::TablePosition(r.periods, c, 0)) << c;
    }
  }
}

TEST(Regnal, YearChooserIsAskedForDatesInTwoCalendarYears) {
  const int32_t john = 6, georgeII = 35;
  struct Case {
    int32_t day, month, regnalYear, reign;
    int32_t asked;  // the year the chooser is asked with, 0 when not asked
    DayNumber earlier;
  };
  const Case cases[] = {
      {20, 5, 5, john, 1203, Hist(20, 5, 1203)},
      {2, 6, 5, john, 1203, Hist(2, 6, 1203)},
      {1, 1, 5, john, 0, Hist(1, 1, 1204)},
      {1, 7, 5, john, 0, Hist(1, 7, 1203)},
      {15, 6, 26, georgeII, 1752, Hist(15, 6, 1752)},
      {21, 6, 26, georgeII, 1752, Hist(21, 6, 1752)},
      {22, 6, 26, georgeII, 0, Hist(22, 6, 1752)},
      {10, 6, 26, georgeII, 0, Hist(10, 6, 1753)},
      {15, 6, 25, georgeII, 0, Hist(15, 6, 1751)},
      {15, 6, 27, georgeII, 0, Hist(15, 6, 1754)},
      {5, 7, 1, 23, 0, Hist(5, 7, 1555)},
      {10, 4, 49, 14, 0, Hist(10, 4, 1471)},
      {3, 10, 49, 14, 0, Hist(3, 10, 1470)},
      {1, 1, 6, 32, 0, Hist(1, 1, 1695)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::DayLabel(c.earlier));
    TFixedYearChooser none;
    TCalReg r(Today(), &none);
    r.SetDate(c.day, c.month, c.regnalYear, c.reign, 0, 0);
    EXPECT_EQ(none.asked, c.asked != 0);
    if (c.asked) {
      EXPECT_EQ(none.askedYear, c.asked);
    }
    EXPECT_EQ(r.dayNumber, c.earlier);
    EXPECT_EQ(r.day, c.day);
    EXPECT_EQ(r.month, c.month);
    EXPECT_EQ(r.year, c.regnalYear);
    EXPECT_EQ(r.reign, c.reign);

    // No chooser at all: the earlier year, as Escape gives.
    TCalReg alone(Today());
    alone.SetDate(c.day, c.month, c.regnalYear, c.reign, 0, 0);
    EXPECT_EQ(alone.dayNumber, c.earlier);

    if (c.asked) {
      TFixedYearChooser later(c.asked + 1);
      TCalReg r2(Today(), &later);
      r2.SetDate(c.day, c.month, c.regnalYear, c.reign, 0, 0);
      EXPECT_EQ(r2.dayNumber, Hist(c.day, c.month, c.asked + 1));
      // An answer that is neither year offered is not taken.
      TFixedYearChooser wrong(c.asked + 5);
      r2.yearChooser = &wrong;
      r2.SetDate(c.day, c.month, c.regnalYear, c.reign, 0, 0);
      EXPECT_EQ(r2.dayNumber, c.earlier);
    }
  }
}

TEST(Regnal, AnyIntegersAreAccepted) {
  const int32_t values[] = {INT32_MIN, INT32_MIN + 1, -1,       0, 1, 6, 12, 26, 49,
                            100000,    INT32_MAX - 1, INT32_MAX};
  TFixedYearChooser chooser(INT32_MAX);
  TCalReg r(INT32_MAX, &chooser);
  for (int32_t reign : {-1, 0, 6, 14, 23, 28, 35, 45, 46, INT32_MAX}) {
    for (int32_t a : values) {
      for (int32_t b : values) {
        r.SetDate(a, b, a, reign, 0, 0);
        r.SetDate(b, 5, a, reign, 0, 0);
        r.SetDate(20, 5, b, reign, 0, 0);
        (void)r.ShortText();
        (void)r.LongText();
      }
    }
  }
  for (DayNumber n : {INT32_MIN, -1, 0, reg::kFirstDay, 11852636, 20000000, INT32_MAX - 1, INT32_MAX}) {
    r.SetDayNumber(n);
    (void)r.ShortText();
    (void)r.LongText();
  }
}

// The almanac's summary for a year of a tabulated calendar.
std::string Summary(TCalBase& cal, int32_t year) {
  const DayNumber first = cal.YearStart(year, 0);
  const DayNumber last = cal.YearStart(year + 1, 0) - 1;
  cal.SetDayNumber(first);
  TCalReg r(Today());
  return r.ReignSummary(cal, first, last);
}

TEST(Regnal, ReignSummary) {
  struct Case {
    int32_t year;
    const char* text;
  };
  const Case cases[] = {
      {1066, "William I acceded on 25th December"},
      {1067, "William I reigned throughout the year"},
      {1087, "William I was ruling on 1st January; William II acceded on 26th September"},
      {1483,
       "Edward IV was ruling on 1st January; Edward V acceded on 9th April; Richard III acceded on 26th "
       "June"},
      {1553, "Edward VI was ruling on 1st January; Jane acceded on 6th July; Mary acceded on 19th July"},
      {1554, "Mary was ruling on 1st January; Philip & Mary acceded on 25th July"},
      {1649, "Charles I was ruling on 1st January; the Commonwealth took power on 31st January"},
      {1650, "The Commonwealth ruled throughout the year"},
      {1688, "James II was ruling on 1st January; the Interregnum began on 12th December"},
      {1689, "There was the Interregnum on 1st January; William & Mary acceded on 13th February"},
      {1752, "George II reigned throughout the year"},
      {1900, "Victoria reigned throughout the year"},
      {2022, "Elizabeth II was ruling on 1st January; Charles III acceded on 8th September"},
      {2025, "Charles III reigned throughout the year"},
      // Today lies in the year: its end is not defined yet.
      {2026, "Charles III was ruling on 1st January"},
      {2027, ""},
      {1065, ""},
  };
  TCalJG english;
  for (const Case& c : cases) EXPECT_EQ(Summary(english, c.year), c.text) << c.year;
}

// The day a reign begins through a special period, not its table start.
TEST(Regnal, ReignSummaryNamesTheDayOfTheSpecialPeriods) {
  struct Case {
    int32_t year;
    const char* text;
  };
  const Case cases[] = {
      {1461, "Henry VI was ruling on 1st January; Edward IV acceded on 4th March"},
      {1470, "Edward IV was ruling on 1st January; Henry VI regained the throne on 3rd October"},
      {1471, "Henry VI was ruling on 1st January; Edward IV regained the throne on 11th April"},
      {1660, "The Commonwealth was ruling on 1st January; Charles II acceded on 29th May"},
      {1661, "Charles II reigned throughout the year"},
      {1694, "William & Mary were ruling on 1st January; William III acceded on 28th December"},
      {1695, "William III reigned throughout the year"},
  };
  TCalJG english;
  for (const Case& c : cases) EXPECT_EQ(Summary(english, c.year), c.text) << c.year;
}

// The accession is dated in the tabulated calendar, not copied from the
// historical date.
TEST(Regnal, ReignSummaryDatesInTheTabulatedCalendar) {
  TCalGreg greg;
  TCalJul jul(0, 1);
  EXPECT_EQ(Summary(greg, 1702), "William III was ruling on 1st January; Anne acceded on 19th March");
  EXPECT_EQ(Summary(jul, 1702), "William III was ruling on 1st January; Anne acceded on 8th March");
  EXPECT_EQ(Summary(greg, 1066), "William I acceded on 31st December");
  EXPECT_EQ(Summary(greg, 1470),
            "Edward IV was ruling on 1st January; Henry VI regained the throne on 12th October");
  EXPECT_EQ(Summary(greg, 1760), "George II was ruling on 1st January; George III acceded on 25th October");
  EXPECT_EQ(Summary(jul, 1760), "George II was ruling on 1st January; George III acceded on 14th October");
  EXPECT_EQ(Summary(jul, 2022), "Elizabeth II was ruling on 1st January; Charles III acceded on 26th August");
}

TEST(Regnal, ReignNamesAndIndices) {
  struct Case {
    const char* text;
    int32_t reign;
  };
  const Case cases[] = {
      {"Philip & Mary", 23},
      {"philip and mary", 23},
      {"PHILIP&MARY", 23},
      {"  Philip   AND Mary ", 23},
      {"William and Mary", 31},
      {"william iii", 32},
      {"Charles III", 45},
      {"Elizabeth I", 24},
      {"0", 0},
      {"23", 23},
      {"45", 45},
      {"46", -1},
      {"Henry", -1},
      {"", -1},
      {"dummy", -1},
      {"-1", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(reg::FindReign(c.text), c.reign) << c.text;
}

TEST(Regnal, RegnalYearTexts) {
  EXPECT_EQ(reg::ParseRegnalYear(23, "1 & 2"), 1);
  EXPECT_EQ(reg::ParseRegnalYear(23, "1&3"), 2);
  EXPECT_EQ(reg::ParseRegnalYear(23, "5 and 6"), 9);
  EXPECT_EQ(reg::ParseRegnalYear(23, "3"), 0);
  EXPECT_EQ(reg::ParseRegnalYear(23, "1 & 4"), 0);
  EXPECT_EQ(reg::ParseRegnalYear(0, "21"), 21);
  EXPECT_EQ(reg::ParseRegnalYear(0, " 7 "), 7);
  EXPECT_EQ(reg::ParseRegnalYear(0, "1 & 2"), 0);
  EXPECT_EQ(reg::ParseRegnalYear(0, "-3"), 0);
  EXPECT_EQ(reg::ParseRegnalYear(0, "x"), 0);
  EXPECT_EQ(reg::ParseRegnalYear(46, "1"), 0);
  for (int32_t pair = 1; pair <= reg::kYearPairs; ++pair) {
    EXPECT_EQ(reg::ParseRegnalYear(23, reg::YearPairShort(pair)), pair);
  }
  EXPECT_STREQ(reg::YearPairShort(9), "5 & 6");
  EXPECT_STREQ(reg::YearPairLong(2), "1st & 3rd");
  EXPECT_EQ(reg::YearPairShort(0), nullptr);
  EXPECT_EQ(reg::YearPairLong(10), nullptr);
}

TEST(Regnal, RegnalYearsOfAReign) {
  const reg::DateCode today = reg::CodeOfDay(Today());
  EXPECT_EQ(today, 20261213);
  using Y = reg::YearSpan;
  const auto john = reg::RegnalYears(6, today);
  ASSERT_EQ(john.size(), 18u);
  EXPECT_EQ(john[4].first, 12030515);
  EXPECT_EQ(john[4].last, 12040602);

  const auto henryVI = reg::RegnalYears(14, today);
  ASSERT_EQ(henryVI.size(), 40u);
  EXPECT_EQ(henryVI[38].regnalYear, 39);
  EXPECT_EQ(henryVI[39].regnalYear, 49);
  EXPECT_EQ(henryVI[39].first, 14701003);
  EXPECT_EQ(henryVI[39].last, 14710410);

  const auto edwardIV = reg::RegnalYears(15, today);
  ASSERT_EQ(edwardIV.size(), 23u);
  EXPECT_EQ(edwardIV[9].first, 14700304);
  EXPECT_EQ(edwardIV[9].last, 14701002);
  EXPECT_EQ(edwardIV[10].first, 14710411);
  EXPECT_EQ(edwardIV[10].last, 14720303);
  EXPECT_EQ(edwardIV[22].last, 14830409);

  const auto commonwealth = reg::RegnalYears(27, today);
  ASSERT_EQ(commonwealth.size(), 12u);
  EXPECT_EQ(commonwealth[11].first, 16600131);
  EXPECT_EQ(commonwealth[11].last, 16600528);

  const auto charlesII = reg::RegnalYears(28, today);
  ASSERT_EQ(charlesII.size(), 26u);
  EXPECT_EQ(charlesII[0].regnalYear, 12);
  EXPECT_EQ(charlesII[0].first, 16600529);
  EXPECT_EQ(charlesII[0].last, 16610129);
  EXPECT_EQ(charlesII[1].regnalYear, 13);
  EXPECT_EQ(charlesII[1].first, 16610130);

  const auto williamIII = reg::RegnalYears(32, today);
  ASSERT_EQ(williamIII.size(), 9u);
  EXPECT_EQ(williamIII[0].regnalYear, 6);
  EXPECT_EQ(williamIII[0].first, 16941228);
  EXPECT_EQ(williamIII[1].regnalYear, 7);

  const auto georgeII = reg::RegnalYears(35, today);
  ASSERT_EQ(georgeII.size(), 34u);
  EXPECT_EQ(georgeII[25].first, 17520611);
  EXPECT_EQ(georgeII[25].last, 17530621);
  EXPECT_EQ(georgeII[26].first, 17530622);
  EXPECT_EQ(georgeII[26].last, 17540621);
  EXPECT_EQ(georgeII[33].first, 17600622);
  EXPECT_EQ(georgeII[33].last, 17601025);

  const auto philipAndMary = reg::RegnalYears(23, today);
  ASSERT_EQ(philipAndMary.size(), 9u);
  EXPECT_EQ(philipAndMary[8].last, 15581116);

  const auto elizabethII = reg::RegnalYears(44, today);
  ASSERT_EQ(elizabethII.size(), 71u);
  EXPECT_EQ(elizabethII.back().first, 20220206);
  EXPECT_EQ(elizabethII.back().last, 20220908);

  const auto charlesIII = reg::RegnalYears(45, today);
  ASSERT_EQ(charlesIII.size(), 5u);
  EXPECT_EQ(charlesIII.back().first, 20260908);
  EXPECT_EQ(charlesIII.back().last, 20261213);
  EXPECT_EQ(reg::RegnalYears(45, 20260907).size(), 4u);
  EXPECT_TRUE(reg::RegnalYears(46, today).empty());
  EXPECT_TRUE(reg::RegnalYears(-1, today).empty());
  EXPECT_EQ(charlesIII[0], (Y{1, 0, 0}));
}

std::string Ranges(const reg::MonthRange& e) {
  if (!e.present) return "-";
  if (e.second) return Format("%d-%d, %d-%d", e.from, e.to, e.secondFrom, e.secondTo);
  return Format("%d-%d", e.from, e.to);
}

TEST(Regnal, MonthsOfARegnalYear) {
  const auto john5 = reg::MonthRanges({5, 12030515, 12040602});
  for (int m = 1; m <= 12; ++m) EXPECT_TRUE(john5[m].present) << m;
  EXPECT_EQ(Ranges(john5[5]), "15-31");
  EXPECT_EQ(Ranges(john5[6]), "1-2");
  EXPECT_EQ(Ranges(john5[2]), "1-29");  // 1204 is a leap year

  const auto george26 = reg::MonthRanges({26, 17520611, 17530621});
  EXPECT_EQ(Ranges(george26[9]), "1-2, 14-30");
  EXPECT_EQ(Ranges(george26[6]), "1-30");

  const auto henry49 = reg::MonthRanges({49, 14701003, 14710410});
  EXPECT_EQ(Ranges(henry49[10]), "3-31");
  EXPECT_EQ(Ranges(henry49[4]), "1-10");
  EXPECT_EQ(Ranges(henry49[5]), "-");
  EXPECT_EQ(Ranges(henry49[9]), "-");

  // A year that begins late in a month and ends early in the same month.
  const auto twoRanges = reg::MonthRanges({3, 14850822, 14860810});
  EXPECT_EQ(Ranges(twoRanges[8]), "1-10, 22-31");
  const auto wholeMonth = reg::MonthRanges({3, 14850822, 14860821});
  EXPECT_EQ(Ranges(wholeMonth[8]), "1-31");
  const auto jane = reg::MonthRanges({1, 15530706, 15530719});
  EXPECT_EQ(Ranges(jane[7]), "6-19");
  EXPECT_EQ(Ranges(jane[6]), "-");

  // The current year ends today.
  const auto charles5 = reg::MonthRanges({5, 20260908, 20261213});
  EXPECT_EQ(Ranges(charles5[12]), "1-13");
  EXPECT_EQ(Ranges(charles5[1]), "-");
  // Begun today: only today is offered.
  const auto oneDay = reg::MonthRanges({5, 20260908, 20260908});
  EXPECT_EQ(Ranges(oneDay[9]), "8-8");
}

TEST(Regnal, DateCodes) {
  EXPECT_EQ(reg::CodeOfDay(reg::kFirstDay), reg::kFirstCode);
  EXPECT_EQ(reg::DayOfCode(reg::kFirstCode), reg::kFirstDay);
  EXPECT_EQ(reg::DayAfter(17520902), 17520914);
  EXPECT_EQ(reg::DayBefore(17520914), 17520902);
  EXPECT_EQ(reg::DayBefore(12040101), 12031231);
  EXPECT_EQ(reg::DayAfter(12040228), 12040229);
  EXPECT_EQ(reg::CodeYear(17520914), 1752);
  EXPECT_EQ(reg::CodeMonthDay(17520914), 914);
  EXPECT_EQ(reg::CodeMonth(17520914), 9);
  EXPECT_EQ(reg::CodeDay(17520914), 14);
}

}  // namespace
}  // namespace vardex
