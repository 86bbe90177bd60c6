#include "events/festivals.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <string>

#include "support/day_label.h"

namespace vardex {
namespace {

using testing::DayLabel;

constexpr int32_t kSunday = 1;
constexpr int32_t kThursday = 5;
constexpr int32_t kSaturday = 7;

// First year from `from` on whose date day/displayMonth falls on weekday.
int32_t YearWith(int32_t day, int32_t displayMonth, int32_t weekday, int32_t from = 5700) {
  TCalJew cal;
  for (int32_t y = from; y < from + 100; ++y) {
    cal.SetDate(day, displayMonth, y, 0, 0, 0);
    if (cal.DayOfWeek() == weekday) return y;
  }
  return 0;
}

std::string JewishText(int32_t day, int32_t displayMonth, int32_t year) {
  TCalJew cal;
  cal.SetDate(day, displayMonth, year, 0, 0, 0);
  TCEvJew ev(cal);
  return ev.DayEvents();
}

TEST(EvJew, FastsMoveOffTheSabbath) {
  const int32_t gedaliah = YearWith(3, 1, kSaturday);
  ASSERT_NE(gedaliah, 0);
  EXPECT_EQ(JewishText(3, 1, gedaliah), "");
  EXPECT_EQ(JewishText(4, 1, gedaliah), "Tzom Gedaliah (Fast of Gedaliah)");

  const int32_t esther = YearWith(13, 6, kSaturday);
  ASSERT_NE(esther, 0);
  EXPECT_EQ(JewishText(13, 6, esther), "");
  EXPECT_EQ(JewishText(11, 6, esther), "Ta'anit Esther (Fast of Esther)");
  EXPECT_EQ(JewishText(14, 6, esther), "Purim (Feast of lots)");

  const int32_t ordinary = YearWith(13, 6, kThursday);
  ASSERT_NE(ordinary, 0);
  EXPECT_EQ(JewishText(13, 6, ordinary), "Ta'anit Esther (Fast of Esther)");
  EXPECT_EQ(JewishText(11, 6, ordinary), "");
}

// Over a thousand years every festival comes once a year, each fast on its
// date or, when that is a Sabbath, on the day its rule names.
TEST(EvJew, EveryFestivalOnceAYear) {
  TCalJew cal(static_cast<DayNumber>(jew::NewYear(5400)));
  TCEvJew ev(cal);
  const DayNumber end = static_cast<DayNumber>(jew::NewYear(6400));
  std::map<std::string, int32_t> perYear;
  int32_t year = cal.year;
  for (; cal.dayNumber < end; cal.NextDay()) {
    if (cal.year != year) {
      ASSERT_EQ(perYear.size(), fest::kJewish.size()) << year;
      for (const auto& [name, count] : perYear) ASSERT_EQ(count, 1) << year << " " << name;
      perYear.clear();
      year = cal.year;
    }
    const std::string text = ev.DayEvents();
    if (text.empty()) continue;
    ++perYear[text];
    const fest::Festival* row = nullptr;
    for (const fest::Festival& f : fest::kJewish) {
      if (text == f.name) row = &f;
    }
    ASSERT_NE(row, nullptr) << text;
    ASSERT_EQ(cal.month, row->month) << DayLabel(cal.dayNumber) << " " << text;
    if (row->rule == fest::kOnTheDate) {
      ASSERT_EQ(cal.day, row->day) << DayLabel(cal.dayNumber);
      continue;
    }
    ASSERT_NE(cal.DayOfWeek(), kSaturday) << DayLabel(cal.dayNumber) << " " << text;
    if (cal.day == row->day) continue;
    TCalJew date(cal);
    date.day = row->day;
    date.Recompute();
    ASSERT_EQ(date.DayOfWeek(), kSaturday) << DayLabel(cal.dayNumber) << " " << text;
    if (row->rule == fest::kSabbathToSunday) {
      ASSERT_EQ(cal.DayOfWeek(), kSunday) << DayLabel(cal.dayNumber);
      ASSERT_EQ(cal.day, row->day + 1);
    } else {
      ASSERT_EQ(cal.DayOfWeek(), kThursday) << DayLabel(cal.dayNumber);
      ASSERT_EQ(cal.day, row->day - 2);
    }
  }
}

TEST(EvJew, Keviah) {
  // A common deficient year beginning on a Monday.
  int32_t year = 0;
  for (int32_t y = 5700; y < 6000 && year == 0; ++y) {
    if (jew::YearType(y) == 0 && WeekdayOf(static_cast<DayNumber>(jew::NewYear(y))) == 2) year = y;
  }
  ASSERT_NE(year, 0);
  EXPECT_EQ(fest::Keviah(year), "2 d 3");

  // Against the engine itself, for every year it holds whole: 1 Tishri and
  // 15 Nisan by their dates. Fourteen kinds of year exist.
  std::set<std::string> kinds;
  TCalJew cal;
  for (int32_t y = 1; y <= jew::kLastExactYear; ++y) {
    cal.SetDate(1, 1, y, 0, 0, 0);
    const int32_t a = cal.DayOfWeek();
    const char kind = "draDRA"[cal.yearType];
    cal.SetDate(15, jew::DisplayMonth(8, y), y, 0, 0, 0);
    const std::string want = std::to_string(a) + " " + kind + " " + std::to_string(cal.DayOfWeek());
    ASSERT_EQ(fest::Keviah(y), want) << y;
    kinds.insert(want);
  }
  EXPECT_EQ(kinds.size(), 14u);
  EXPECT_EQ(fest::Keviah(0), "");
  EXPECT_EQ(fest::Keviah(jew::kLastExactYear + 1), "");
  EXPECT_EQ(fest::Keviah(INT32_MIN), "");
}

TEST(EvJew, YearEventsAndTheCalendarLeftInPlace) {
  TCalJew cal;
  cal.SetDate(20, 9, 5784, 0, 0, 0);
  const DayNumber n = cal.dayNumber;
  TCEvJew ev(cal);
  EXPECT_EQ(cal.dayNumber, n);
  EXPECT_EQ(cal.day, 20);
  EXPECT_EQ(ev.YearEvents(false), "Kev'iah: " + fest::Keviah(5784));
  EXPECT_EQ(ev.YearEvents(true), ev.YearEvents(false));

  TCalJew before(jew::kFirstDay - 1);
  TCEvJew none(before);
  EXPECT_EQ(none.YearEvents(true), "");
  EXPECT_EQ(none.DayEvents(), "");
  TCalJew empty;
  TCEvJew fromEmpty(empty);
  EXPECT_EQ(fromEmpty.YearEvents(true), "");
  for (DayNumber m : {INT32_MIN, INT32_MAX}) {
    TCalJew far(m);
    TCEvJew ev2(far);
    ev2.DayEvents();
    ev2.YearEvents(true);
  }
}

TEST(EvIsl, TableDays) {
  TCalIsl cal;
  TCEvIsl ev(cal);
  for (const fest::Festival& f : fest::kIslamic) {
    cal.SetDate(f.day, f.month, 1445, 0, 0, 0);
    cal.SetDayNumber(cal.dayNumber);
    EXPECT_EQ(ev.DayEvents(), f.name) << f.day << "/" << f.month;
  }
  cal.SetDate(2, 2, 1445, 0, 0, 0);  // Safar has none
  EXPECT_EQ(ev.DayEvents(), "");
  cal.SetDate(30, 12, 1445, 0, 0, 0);  // after the last row
  EXPECT_EQ(ev.DayEvents(), "");
  cal.SetDate(1, 9, 1445, 0, 0, 0);
  EXPECT_EQ(ev.DayEvents(), "Start of the Fast of Ramadân");
  EXPECT_EQ(ev.YearEvents(true), "");
  cal.SetDayNumber(tab::kIslamicFirstDay - 1);
  EXPECT_EQ(ev.DayEvents(), "");
}

TEST(EvBah, TableDays) {
  TCalBah cal;
  TCEvBah ev(cal);
  for (const fest::Festival& f : fest::kBahai) {
    cal.SetDate(f.day, f.month, 180, 0, 0, 0);
    EXPECT_EQ(ev.DayEvents(), f.name) << f.day << "/" << f.month;
  }
  cal.SetDate(1, 19, 180, 0, 0, 0);  // Ayyám-i-Há
  EXPECT_EQ(ev.DayEvents(), "");
  cal.SetDate(9, 12, 180, 0, 0, 0);
  EXPECT_EQ(ev.DayEvents(), "");
  cal.SetDate(1, 1, 181, 0, 0, 0);
  EXPECT_EQ(ev.DayEvents(), "Feast of Naw-Rúz");
  EXPECT_EQ(ev.YearEvents(false), "");
  cal.SetDayNumber(bah::kFirstDay - 1);
  EXPECT_EQ(ev.DayEvents(), "");
}

// A year of each calendar names each festival once.
TEST(EvIslBah, EachFestivalOnceAYear) {
  TCalIsl isl;
  isl.SetDayNumber(isl.YearStart(1445, 0));
  TCEvIsl islEv(isl);
  std::set<std::string> seen;
  for (DayNumber end = isl.YearStart(1446, 0); isl.dayNumber < end; isl.NextDay()) {
    const std::string t = islEv.DayEvents();
    if (t.empty()) continue;
    EXPECT_TRUE(seen.insert(t).second) << t;
  }
  EXPECT_EQ(seen.size(), fest::kIslamic.size());

  TCalBah bah;
  bah.SetDayNumber(bah.YearStart(180, 0));
  TCEvBah bahEv(bah);
  seen.clear();
  for (DayNumber end = bah.YearStart(181, 0); bah.dayNumber < end; bah.NextDay()) {
    const std::string t = bahEv.DayEvents();
    if (t.empty()) continue;
    EXPECT_TRUE(seen.insert(t).second) << t;
  }
  EXPECT_EQ(seen.size(), fest::kBahai.size());
}

TEST(FestivalOn, ScansByMonth) {
  EXPECT_EQ(fest::FestivalOn(fest::kJewish, 2, 10, 3), nullptr);  // Heshvan: no rows
  EXPECT_EQ(fest::FestivalOn(fest::kJewish, 13, 1, 3), nullptr);  // Elul: past the table
  EXPECT_EQ(fest::FestivalOn(fest::kJewish, 0, 1, 3), nullptr);
  EXPECT_STREQ(fest::FestivalOn(fest::kJewish, 12, 10, kSunday), "Tisha B'Ab (Destruction of Temple)");
  EXPECT_EQ(fest::FestivalOn(fest::kJewish, 12, 10, 2), nullptr);
  EXPECT_STREQ(fest::FestivalOn(fest::kJewish, 8, 12, kThursday), "Ta'anit Bechorin (Fast of 1st born)");
  EXPECT_STREQ(fest::FestivalOn(fest::kIslamic, 1, 10, kSaturday), "Ashura, Martyrdom of Husein");
}

}  // namespace
}  // namespace vardex
