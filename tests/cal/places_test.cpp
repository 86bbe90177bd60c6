// The reckonings in force by place: the change days, the New Year's Days
// on both sides, and every day of 1500-1950 read as written and back.
#include <gtest/gtest.h>

#include <string>

#include "cal/gregorian.h"
#include "cal/historical.h"
#include "cal/julian.h"
#include "cal/places.h"
#include "support/day_label.h"

namespace vardex::place {
namespace {

using testing::DayLabel;

const TPlace& Place(const char* code) {
  const TPlace* p = FindPlace(code);
  EXPECT_NE(p, nullptr) << code;
  return p ? *p : Places()[0];
}

// The one day a written date names, or 0.
DayNumber OnlyDay(const char* code, int32_t day, int32_t month, int32_t year, TEra era = TEra::kChristian) {
  const TDays d = DaysOf(Place(code), day, month, year, era);
  return d.count == 1 ? d.days[0] : 0;
}

struct Change {
  const char* code;
  int32_t lastDay, lastMonth, lastYear;     // the old reckoning's last day
  int32_t firstDay, firstMonth, firstYear;  // the new one's first
  int32_t lastWeekday;                      // 1 Sunday .. 7 Saturday; 0 unchecked
};

// As the sources give them; weekdays from Poulsen's list.
constexpr Change kChanges[] = {
    {"rome", 4, 10, 1582, 15, 10, 1582, 5},
    {"france", 9, 12, 1582, 20, 12, 1582, 1},
    {"britain", 2, 9, 1752, 14, 9, 1752, 4},
    {"scotland", 2, 9, 1752, 14, 9, 1752, 4},
    {"sweden", 28, 2, 1700, 1, 3, 1700, 0},
    {"sweden", 17, 2, 1753, 1, 3, 1753, 0},
    {"denmark", 18, 2, 1700, 1, 3, 1700, 1},
    {"germany-protestant", 18, 2, 1700, 1, 3, 1700, 1},
    {"russia", 31, 1, 1918, 14, 2, 1918, 4},
    {"greece", 15, 2, 1923, 1, 3, 1923, 0},
    {"venice", 4, 10, 1582, 15, 10, 1582, 5},
    {"florence", 4, 10, 1582, 15, 10, 1582, 5},
    {"bavaria", 5, 10, 1583, 16, 10, 1583, 7},
    {"austria", 20, 10, 1583, 31, 10, 1583, 0},
    {"switzerland-catholic", 11, 1, 1584, 22, 1, 1584, 7},
    {"hungary", 21, 10, 1587, 1, 11, 1587, 7},
    {"prussia", 22, 8, 1610, 2, 9, 1610, 4},
    {"zeeland", 14, 12, 1582, 25, 12, 1582, 0},
    {"holland", 1, 1, 1583, 12, 1, 1583, 0},
    {"groningen", 1, 3, 1583, 12, 3, 1583, 0},
    {"groningen", 31, 12, 1700, 12, 1, 1701, 3},
    {"gelderland", 30, 6, 1700, 12, 7, 1700, 1},
    {"drenthe", 30, 4, 1701, 12, 5, 1701, 0},
    {"utrecht", 30, 11, 1700, 12, 12, 1700, 7},
    {"friesland", 31, 12, 1700, 12, 1, 1701, 3},
    {"switzerland-protestant", 31, 12, 1700, 12, 1, 1701, 3},
    {"bulgaria", 31, 3, 1916, 14, 4, 1916, 0},
};

TEST(Places, ChangeDaysFollowEachOtherAndTheDaysBetweenNeverExisted) {
  for (const Change& c : kChanges) {
    SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.lastYear));
    const DayNumber last = OnlyDay(c.code, c.lastDay, c.lastMonth, c.lastYear);
    const DayNumber first = OnlyDay(c.code, c.firstDay, c.firstMonth, c.firstYear);
    ASSERT_NE(last, 0);
    EXPECT_EQ(first, last + 1) << DayLabel(last);
    if (c.lastWeekday) {
      EXPECT_EQ(WeekdayOf(last), c.lastWeekday) << DayLabel(last);
    }
    // The day after the last old one, as the old calendar would have had it.
    const TCalDate skipped = DateOf(CalendarOn(Place(c.code), last).calendar, last + 1);
    const TDays none = DaysOf(Place(c.code), skipped.day, skipped.month, skipped.year, TEra::kChristian);
    EXPECT_EQ(none.count, 0) << skipped.day << "/" << skipped.month;
    const auto gap = GapHolding(Place(c.code), skipped.day, skipped.month, skipped.year, TEra::kChristian);
    ASSERT_TRUE(gap.has_value());
    EXPECT_EQ(gap->lastOld.day, c.lastDay);
    EXPECT_EQ(gap->firstNew.day, c.firstDay);
  }
}

TEST(Places, GroningenWentBackToTheJulianCalendarIn1594) {
  const TPlace& groningen = Place("groningen");
  const DayNumber last = GregorianDay(19, 11, 1594);
  EXPECT_EQ(WrittenDate(groningen, last).calendar, TCalendar::kGregorian);
  const TWrittenDate next = WrittenDate(groningen, last + 1);
  EXPECT_EQ(next.calendar, TCalendar::kJulian);
  EXPECT_TRUE(next.day == 10 && next.month == 11 && next.year == 1594);
  // 10-19 November came twice, first Gregorian, then Julian.
  const TDays twice = DaysOf(groningen, 15, 11, 1594, TEra::kChristian);
  ASSERT_EQ(twice.count, 2);
  EXPECT_EQ(twice.days[0], GregorianDay(15, 11, 1594));
  EXPECT_EQ(twice.days[1], JulianDay(15, 11, 1594));
  EXPECT_EQ(DaysOf(groningen, 20, 11, 1594, TEra::kChristian).count, 1);
  EXPECT_EQ(DaysOf(groningen, 9, 11, 1594, TEra::kChristian).count, 1);
  EXPECT_FALSE(GapHolding(groningen, 15, 11, 1594, TEra::kChristian).has_value());
}

TEST(Places, RomeLostTheTenDaysAfterTheFourthOfOctober) {
  for (int32_t d = 5; d <= 14; ++d) EXPECT_EQ(OnlyDay("rome", d, 10, 1582), 0) << d;
  EXPECT_FALSE(GapHolding(Place("rome"), 4, 10, 1582, TEra::kChristian).has_value());
  EXPECT_EQ(OnlyDay("rome", 4, 10, 1582), JulianDay(4, 10, 1582));
}

TEST(Places, SwedenHadNoLeapDayIn1700AndAThirtiethOfFebruaryIn1712) {
  EXPECT_EQ(OnlyDay("sweden", 29, 2, 1700), 0);
  EXPECT_TRUE(GapHolding(Place("sweden"), 29, 2, 1700, TEra::kChristian).has_value());
  // Swedish 1 March 1700 was the Julian 29 February; a day ahead until 1712.
  EXPECT_EQ(OnlyDay("sweden", 1, 3, 1700), JulianDay(29, 2, 1700));
  EXPECT_EQ(OnlyDay("sweden", 1, 1, 1710), JulianDay(31, 12, 1709));
  const DayNumber feb29 = OnlyDay("sweden", 29, 2, 1712);
  const DayNumber feb30 = OnlyDay("sweden", 30, 2, 1712);
  EXPECT_EQ(feb29, JulianDay(28, 2, 1712));
  EXPECT_EQ(feb30, feb29 + 1);
  EXPECT_EQ(OnlyDay("sweden", 1, 3, 1712), feb30 + 1);
  EXPECT_EQ(OnlyDay("sweden", 1, 3, 1712), JulianDay(1, 3, 1712));
  EXPECT_EQ(WrittenDate(Place("sweden"), feb30).calendar, TCalendar::kSwedish);
  EXPECT_EQ(OnlyDay("sweden", 31, 2, 1712), 0);
  EXPECT_EQ(OnlyDay("sweden", 30, 2, 1711), 0);
  // Elsewhere a 30 February never was.
  EXPECT_EQ(OnlyDay("denmark", 30, 2, 1712), 0);
}

struct YearEdge {
  const char* code;
  int32_t day, month, year;  // as written there
  TEra era;
  int32_t januaryYear;
};

// The New Year's Days on both sides.
constexpr YearEdge kYearEdges[] = {
    {"britain", 24, 3, 1750, TEra::kChristian, 1751},  {"britain", 25, 3, 1751, TEra::kChristian, 1751},
    {"britain", 31, 12, 1751, TEra::kChristian, 1751}, {"britain", 1, 1, 1752, TEra::kChristian, 1752},
    {"scotland", 24, 3, 1598, TEra::kChristian, 1599}, {"scotland", 24, 3, 1600, TEra::kChristian, 1600},
    {"florence", 24, 3, 1700, TEra::kChristian, 1701}, {"florence", 25, 3, 1701, TEra::kChristian, 1701},
    {"pisa", 24, 3, 1701, TEra::kChristian, 1701},     {"pisa", 25, 3, 1702, TEra::kChristian, 1701},
    {"venice", 28, 2, 1700, TEra::kChristian, 1701},   {"venice", 1, 3, 1701, TEra::kChristian, 1701},
    {"venice", 1, 1, 1798, TEra::kChristian, 1798},    {"russia", 31, 8, 7099, TEra::kCreation, 1591},
    {"russia", 1, 9, 7100, TEra::kCreation, 1591},     {"russia", 31, 8, 7100, TEra::kCreation, 1592},
    {"russia", 28, 2, 6998, TEra::kCreation, 1491},    {"russia", 1, 3, 6999, TEra::kCreation, 1491},
    {"russia", 31, 8, 7000, TEra::kCreation, 1492},    {"russia", 1, 9, 7001, TEra::kCreation, 1492},
    {"russia", 31, 12, 7208, TEra::kCreation, 1699},   {"russia", 1, 1, 1700, TEra::kChristian, 1700},
    {"france", 31, 12, 1566, TEra::kChristian, 1566},  {"france", 1, 1, 1567, TEra::kChristian, 1567},
};

TEST(Places, NewYearsDaysOnBothSides) {
  for (const YearEdge& e : kYearEdges) {
    SCOPED_TRACE(Format("%s %d/%d/%d", e.code, e.day, e.month, e.year));
    const TDays d = DaysOf(Place(e.code), e.day, e.month, e.year, e.era);
    ASSERT_EQ(d.count, 1);
    const TWrittenDate w = WrittenDate(Place(e.code), d.days[0]);
    EXPECT_EQ(w.januaryYear, e.januaryYear);
    EXPECT_EQ(w.year, e.year);
    EXPECT_EQ(w.era, e.era);
  }
  // Florence lags the January count, Pisa runs ahead: the same day.
  EXPECT_EQ(OnlyDay("florence", 1, 2, 1700), OnlyDay("pisa", 1, 2, 1701));
  EXPECT_EQ(OnlyDay("florence", 1, 5, 1700), OnlyDay("pisa", 1, 5, 1701));
  EXPECT_EQ(OnlyDay("florence", 1, 5, 1700), JulianDay(1, 5, 1700) - 11);
}

TEST(Places, RussiaCountedFromTheCreationUntil1699) {
  // 7208 was four months long: September to December 1699.
  EXPECT_EQ(OnlyDay("russia", 1, 9, 7208, TEra::kCreation), JulianDay(1, 9, 1699));
  EXPECT_EQ(OnlyDay("russia", 1, 1, 1700) - 1, OnlyDay("russia", 31, 12, 7208, TEra::kCreation));
  EXPECT_EQ(OnlyDay("russia", 1, 1, 7209, TEra::kCreation), 0);
  EXPECT_EQ(OnlyDay("russia", 31, 12, 1699), 0);
  EXPECT_EQ(OnlyDay("russia", 1, 3, 7207, TEra::kCreation), JulianDay(1, 3, 1699));
  EXPECT_EQ(OnlyDay("russia", 1, 3, 7208, TEra::kCreation), 0);
}

TEST(Places, FranceBeforeEasterStyleEndedHasDatesTwiceOrNever) {
  // Julian Easter: 2 April 1564, 22 April 1565, 14 April 1566 (Sundays).
  EXPECT_EQ(JulianEaster(1564), JulianDay(2, 4, 1564));
  EXPECT_EQ(JulianEaster(1565), JulianDay(22, 4, 1565));
  EXPECT_EQ(JulianEaster(1566), JulianDay(14, 4, 1566));
  EXPECT_EQ(WeekdayOf(JulianEaster(1565)), 1);
  const TPlace& france = Place("france");
  // The year 1564 ran from 2 April 1564 to 21 April 1565.
  for (const int32_t d : {2, 10, 21}) {
    const TDays twice = DaysOf(france, d, 4, 1564, TEra::kChristian);
    ASSERT_EQ(twice.count, 2) << d;
    EXPECT_EQ(twice.days[0], JulianDay(d, 4, 1564));
    EXPECT_EQ(twice.days[1], JulianDay(d, 4, 1565));
  }
  EXPECT_EQ(OnlyDay("france", 1, 4, 1564), JulianDay(1, 4, 1565));
  EXPECT_EQ(OnlyDay("france", 22, 4, 1564), JulianDay(22, 4, 1564));
  EXPECT_EQ(OnlyDay("france", 1, 4, 1563), JulianDay(1, 4, 1564));
  // 1565 began on 22 April and ended on 13 April 1566: no 14-21 April.
  for (int32_t d = 14; d <= 21; ++d) EXPECT_EQ(DaysOf(france, d, 4, 1565, TEra::kChristian).count, 0) << d;
  EXPECT_EQ(OnlyDay("france", 13, 4, 1565), JulianDay(13, 4, 1566));
  // 1566 began at Easter and was cut short by 1 January 1567.
  EXPECT_EQ(DaysOf(france, 10, 4, 1566, TEra::kChristian).count, 0);
  EXPECT_EQ(OnlyDay("france", 14, 4, 1566), JulianDay(14, 4, 1566));
  EXPECT_EQ(OnlyDay("france", 1, 4, 1567), JulianDay(1, 4, 1567));
}

TEST(Places, DualYearsMustAgree) {
  const TPlace& britain = Place("britain");
  const TDays d = DaysOfDual(britain, 24, 3, 1750, 1751);
  ASSERT_EQ(d.count, 1);
  EXPECT_EQ(d.days[0], JulianDay(24, 3, 1751));
  // After Lady Day both counts give 1750: no dual year is right.
  EXPECT_EQ(DaysOfDual(britain, 25, 3, 1750, 1751).count, 0);
  EXPECT_EQ(DaysOfDual(britain, 24, 3, 1750, 1752).count, 0);
  // Pisa's number is the larger.
  const TDays p = DaysOfDual(Place("pisa"), 1, 6, 1700, 1701);
  ASSERT_EQ(p.count, 1);
  EXPECT_EQ(WrittenDate(Place("pisa"), p.days[0]).januaryYear, 1700);
  EXPECT_EQ(DaysOfDual(Place("rome"), 1, 6, 1700, 1701).count, 0);
  // Pisa counted 1750 twice: from 25 March 1749, and from 1 January 1750.
  const TDays again = DaysOf(Place("pisa"), 25, 3, 1750, TEra::kChristian);
  ASSERT_EQ(again.count, 2);
  EXPECT_EQ(again.days[0], GregorianDay(25, 3, 1749));
  EXPECT_EQ(again.days[1], GregorianDay(25, 3, 1750));
  EXPECT_EQ(OnlyDay("pisa", 24, 3, 1750), GregorianDay(24, 3, 1750));
}

TEST(Places, CalendarArithmeticMatchesTheEngines) {
  for (DayNumber n = GregorianDay(1, 1, 1); n <= GregorianDay(31, 12, 9999); n += 97) {
    const TCalJul j(n, jul::kStyleJanuary);
    const TCalDate a = JulianDateOf(n);
    ASSERT_EQ(a.day * 10000 + a.month * 100, j.day * 10000 + j.month * 100) << DayLabel(n);
    ASSERT_EQ(a.year, j.year) << DayLabel(n);
    ASSERT_EQ(JulianDay(a.day, a.month, a.year), n);
    const TCalGreg g(n);
    const TCalDate b = GregorianDateOf(n);
    ASSERT_TRUE(b.day == g.day && b.month == g.month && b.year == g.year) << DayLabel(n);
    ASSERT_EQ(GregorianDay(b.day, b.month, b.year), n);
  }
}

TEST(Places, BritainWritesTheDaysOfTheEnglishChangeover) {
  const TPlace& britain = Place("britain");
  for (DayNumber n = JulianDay(1, 1, 1700); n < GregorianDay(1, 1, 1800); ++n) {
    const TCalJG english(n);
    const TWrittenDate w = WrittenDate(britain, n);
    ASSERT_TRUE(w.day == english.day && w.month == english.month && w.januaryYear == english.year)
        << DayLabel(n);
  }
}

TEST(Places, EveryDayOf1500To1950ReadsBack) {
  const DayNumber from = JulianDay(1, 1, 1500), to = GregorianDay(31, 12, 1950);
  for (const TPlace& place : Places()) {
    SCOPED_TRACE(place.code);
    TWrittenDate previous = WrittenDate(place, from - 1);
    for (DayNumber n = from; n <= to; ++n) {
      const TWrittenDate w = WrittenDate(place, n);
      const TDays days = DaysOf(place, w.day, w.month, w.year, w.era);
      ASSERT_TRUE(days.count >= 1 && (days.days[0] == n || (days.count == 2 && days.days[1] == n)))
          << DayLabel(n) << " " << w.day << "/" << w.month << "/" << w.year;
      // A date names two days only where the year began at Easter, where
      // Pisa's number, running ahead, was counted again, or where a place
      // went back to the Julian calendar.
      if (days.count == 2) {
        const TNewYear rule = YearsOn(place, days.days[0]).newYear;
        const bool back = WrittenDate(place, days.days[0]).calendar == TCalendar::kGregorian &&
                          WrittenDate(place, days.days[1]).calendar == TCalendar::kJulian;
        ASSERT_TRUE(rule == TNewYear::kEaster || rule == TNewYear::kLadyDayPisa || back) << DayLabel(n);
      }
      // The January year goes up by one on 1 January, or on a change.
      if (w.januaryYear != previous.januaryYear && w.calendar == previous.calendar) {
        ASSERT_TRUE(w.januaryYear == previous.januaryYear + 1 && w.day == 1 && w.month == 1) << DayLabel(n);
      }
      previous = w;
    }
  }
}

TEST(Places, CodesAreUniqueAndPeriodsInOrder) {
  for (const TPlace& p : Places()) {
    EXPECT_EQ(FindPlace(p.code), &p);
    EXPECT_EQ(p.Calendars().front().first, kAlways) << p.code;
    EXPECT_EQ(p.Years().front().first, kAlways) << p.code;
    for (std::size_t i = 1; i < p.Calendars().size(); ++i)
      EXPECT_LT(p.Calendars()[i - 1].first, p.Calendars()[i].first) << p.code;
    for (std::size_t i = 1; i < p.Years().size(); ++i)
      EXPECT_LT(p.Years()[i - 1].first, p.Years()[i].first) << p.code;
    EXPECT_NE(std::string(p.source), "") << p.code;
  }
  EXPECT_EQ(FindPlace("atlantis"), nullptr);
}

}  // namespace
}  // namespace vardex::place
