// Day by day agreement with ICU's "islamic-umalqura" calendar, which carries
// the same published table for 1300..1600 A.H. and goes on beyond it with
// the tabular civil calendar, as our engine does when asked for tabular
// days: every day of the table, and a century of tabular days on each side
// of it, must give the same day, month and year both ways.
#include <gtest/gtest.h>
#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <cstdint>
#include <memory>

#include "cal/umalqura.h"
#include "support/day_label.h"
#include "support/icu_calendar.h"

namespace vardex {
namespace {

using testing::DayLabel;

constexpr int kMaxFailures = 5;

struct IcuDate {
  int32_t era, year, month, day;
};

IcuDate IcuFields(icu::Calendar& cal, DayNumber n, UErrorCode& status) {
  cal.clear();
  cal.set(UCAL_JULIAN_DAY, n - JDOffset);
  return {cal.get(UCAL_ERA, status), cal.get(UCAL_YEAR, status), cal.get(UCAL_MONTH, status) + 1,
          cal.get(UCAL_DATE, status)};
}

int32_t IcuJulianDay(icu::Calendar& cal, int32_t year, int32_t month, int32_t day, UErrorCode& status) {
  cal.clear();
  cal.set(UCAL_ERA, 0);
  cal.set(year, month - 1, day);
  return cal.get(UCAL_JULIAN_DAY, status);
}

// Every day of [first, last]: ICU's fields are ours, our engine given them
// comes back to the day, ICU given the first and last day of each month
// comes back to it too, and the day is the table's or not as expected.
void Agree(DayNumber first, DayNumber last, bool fromTable) {
  auto icu = testing::IcuCalendar("en@calendar=islamic-umalqura");
  ASSERT_TRUE(icu) << "ICU has no islamic-umalqura";
  TCalUmq ours(umq::Outside::kTabular);
  TCalUmq back(umq::Outside::kTabular);
  int failures = 0;
  for (DayNumber n = first; n <= last && failures < kMaxFailures; ++n) {
    UErrorCode status = U_ZERO_ERROR;
    const IcuDate i = IcuFields(*icu, n, status);
    ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status) << " at " << DayLabel(n);
    ASSERT_TRUE(ours.SetDayNumber(n)) << DayLabel(n);
    if (i.era != 0 || i.year != ours.year || i.month != ours.month || i.day != ours.day ||
        ours.FromTable() != fromTable) {
      ++failures;
      ADD_FAILURE() << DayLabel(n) << ": ours " << ours.ShortText() << (ours.FromTable() ? "" : " (tabular)")
                    << ", ICU " << i.day << "/" << i.month << "/" << i.year << " era " << i.era;
      continue;
    }
    back.SetDate(i.day, i.month, i.year, 0, 0, 0);
    if (back.dayNumber != n) {
      ++failures;
      ADD_FAILURE() << DayLabel(n) << ": our SetDate gives " << DayLabel(back.dayNumber);
    }
    if (i.day == 1 || i.day == umq::DaysInMonth(i.month, i.year)) {
      const int32_t jd = IcuJulianDay(*icu, i.year, i.month, i.day, status);
      ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
      if (jd != n - JDOffset) {
        ++failures;
        ADD_FAILURE() << DayLabel(n) << ": ICU's fields to day gives Julian Day " << jd;
      }
    }
  }
}

TEST(IcuUmmAlQura, EveryDayOfTheTable) { Agree(umq::kFirstDay, umq::kLastDay, true); }

// ICU's tabular years beyond its table are the civil calendar's, as ours.
TEST(IcuUmmAlQura, ACenturyOfTabularDaysOnEachSide) {
  Agree(static_cast<DayNumber>(umq::DayOf(1, 1, umq::kFirstYear - 100)), umq::kFirstDay - 1, false);
  Agree(umq::kLastDay + 1, static_cast<DayNumber>(umq::DayOf(1, 1, umq::kLastYear + 101) - 1), false);
}

// Every month length of the table, asked of ICU by its own fields.
TEST(IcuUmmAlQura, EveryMonthLength) {
  auto icu = testing::IcuCalendar("en@calendar=islamic-umalqura");
  ASSERT_TRUE(icu);
  UErrorCode status = U_ZERO_ERROR;
  for (int32_t y = umq::kFirstYear; y <= umq::kLastYear; ++y) {
    for (int32_t m = 1; m <= 12; ++m) {
      icu->clear();
      icu->set(UCAL_ERA, 0);
      icu->set(y, m - 1, 1);
      ASSERT_EQ(icu->getActualMaximum(UCAL_DATE, status), umq::DaysInMonth(m, y)) << m << "/" << y;
    }
    icu->clear();
    icu->set(UCAL_ERA, 0);
    icu->set(y, 0, 1);
    ASSERT_EQ(icu->getActualMaximum(UCAL_DAY_OF_YEAR, status), umq::YearLength(y)) << y;
  }
  EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
}

}  // namespace
}  // namespace vardex
