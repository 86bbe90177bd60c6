// Day by day agreement of the Japanese era engine with ICU's "japanese"
// calendar, a separately written implementation of the same rule: the
// Gregorian day and month in the years of the era that holds the day.
// ICU numbers its eras from Taika (645), so Meiji is its era 232; the test
// finds ICU's number of each era at the era's first day rather than
// assuming it, and then holds every day of 1873..9999 to it.
#include <gtest/gtest.h>
#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <array>
#include <cstdint>
#include <memory>

#include "cal/japanese.h"
#include "support/day_label.h"
#include "support/icu_calendar.h"

namespace vardex {
namespace {

using testing::DayLabel;
using testing::GregorianDay;

constexpr int kMaxFailures = 5;

struct IcuDate {
  int32_t era, year, month, day;
  int32_t julianDay;  // read back, so that a day ICU moved shows
};

IcuDate IcuFields(icu::Calendar& cal, DayNumber n, UErrorCode& status) {
  cal.clear();
  cal.set(UCAL_JULIAN_DAY, n - JDOffset);
  return {cal.get(UCAL_ERA, status), cal.get(UCAL_YEAR, status), cal.get(UCAL_MONTH, status) + 1,
          cal.get(UCAL_DATE, status), cal.get(UCAL_JULIAN_DAY, status)};
}

int32_t IcuJulianDay(icu::Calendar& cal, int32_t era, int32_t year, int32_t month, int32_t day,
                     UErrorCode& status) {
  cal.clear();
  cal.set(UCAL_ERA, era);
  cal.set(year, month - 1, day);
  return cal.get(UCAL_JULIAN_DAY, status);
}

// ICU's era number of each of ours, read on the era's first day.
std::array<int32_t, jap::kEraCount> IcuEras(icu::Calendar& cal) {
  std::array<int32_t, jap::kEraCount> eras{};
  for (int32_t e = 0; e < jap::kEraCount; ++e) {
    UErrorCode status = U_ZERO_ERROR;
    eras[static_cast<std::size_t>(e)] = IcuFields(cal, jap::EraAt(e).firstDay, status).era;
    EXPECT_TRUE(U_SUCCESS(status));
  }
  return eras;
}

// ICU counts Meiji as its 233rd era, the eras after it in turn, and begins
// each on the day ours does: the day before is the previous era's last.
TEST(IcuJapanese, ErasBeginOnTheSameDays) {
  auto icu = testing::IcuCalendar("en@calendar=japanese");
  ASSERT_TRUE(icu) << "ICU has no japanese calendar";
  const auto eras = IcuEras(*icu);
  EXPECT_EQ(eras[jap::kMeiji], 232);
  for (int32_t e = 1; e < jap::kEraCount; ++e) {
    SCOPED_TRACE(jap::EraAsciiName(e));
    EXPECT_EQ(eras[static_cast<std::size_t>(e)], eras[jap::kMeiji] + e);
    UErrorCode status = U_ZERO_ERROR;
    const DayNumber first = jap::EraAt(e).firstDay;
    const IcuDate before = IcuFields(*icu, first - 1, status);
    const IcuDate at = IcuFields(*icu, first, status);
    ASSERT_TRUE(U_SUCCESS(status));
    EXPECT_EQ(before.era, eras[static_cast<std::size_t>(e - 1)]);
    EXPECT_EQ(before.year, jap::LastEraYear(e - 1));
    EXPECT_EQ(at.year, 1);
    const TCalJap ours(first);
    EXPECT_EQ(at.month, ours.month);
    EXPECT_EQ(at.day, ours.day);
  }
  // Reiwa 1 began on 1 May 2019 in both.
  UErrorCode status = U_ZERO_ERROR;
  EXPECT_EQ(IcuJulianDay(*icu, eras[jap::kReiwa], 1, 5, 1, status), GregorianDay(1, 5, 2019) - JDOffset);
  EXPECT_TRUE(U_SUCCESS(status));
}

// Every day of the range: ICU's fields are ours, our engine given ICU's
// fields comes back to the day, and ICU given ours for the first and last
// day of each month and each era comes back to it too.
TEST(IcuJapanese, EveryDayFrom1873To9999) {
  auto icu = testing::IcuCalendar("en@calendar=japanese");
  ASSERT_TRUE(icu) << "ICU has no japanese calendar";
  const auto eras = IcuEras(*icu);
  TCalJap ours;
  TCalJap back;
  int failures = 0;
  for (DayNumber n = jap::kFirstDay; n <= jap::kLastDay && failures < kMaxFailures; ++n) {
    UErrorCode status = U_ZERO_ERROR;
    const IcuDate i = IcuFields(*icu, n, status);
    ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status) << " at " << DayLabel(n);
    ASSERT_TRUE(ours.SetDayNumber(n)) << DayLabel(n);
    const int32_t icuEra = eras[static_cast<std::size_t>(ours.era)];
    if (i.julianDay != n - JDOffset || i.era != icuEra || i.year != ours.year || i.month != ours.month ||
        i.day != ours.day) {
      ++failures;
      ADD_FAILURE() << DayLabel(n) << ": ours " << ours.ShortText() << ", ICU " << i.day << "/" << i.month
                    << "/" << i.year << " era " << i.era;
      continue;
    }
    back.SetDate(i.day, i.month, i.year, ours.era, 0, 0);
    if (back.dayNumber != n || !back.IsDefined()) {
      ++failures;
      ADD_FAILURE() << DayLabel(n) << ": our SetDate gives " << DayLabel(back.dayNumber);
    }
    const bool edge =
        i.day == 1 || i.day == ours.DaysInMonth(i.month, i.year, 0, 0) || n == jap::EraAt(ours.era).firstDay;
    if (edge) {
      const int32_t jd = IcuJulianDay(*icu, icuEra, ours.year, ours.month, ours.day, status);
      ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
      if (jd != n - JDOffset) {
        ++failures;
        ADD_FAILURE() << DayLabel(n) << ": ICU's fields to day gives Julian Day " << jd;
      }
    }
  }
}

}  // namespace
}  // namespace vardex
