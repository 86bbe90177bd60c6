// Day by day agreement with ICU's calendars for the reckonings whose rules
// are the same in both: every day of long windows (the start of each range,
// the present, the end of each range) must give the same day, month, year
// and era, both ways. ICU (International Components for Unicode) is read as
// a second, separately written implementation of the same arithmetic;
// it is a dependency of this test only.
//
// ICU's "persian" is the arithmetic 33-year rule, which the astronomical
// engine follows only over per::kArithmeticFirst..kArithmeticLast; the test
// holds both halves of that claim.
#include <gtest/gtest.h>
#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cal/ethiopic.h"
#include "cal/persian.h"
#include "cal/tabular.h"
#include "support/day_label.h"
#include "support/icu_calendar.h"

namespace vardex {
namespace {

using testing::DayLabel;

// Years swept day by day in each window. A thousand take the test about
// three seconds in the default build and five under the sanitizers (ICU,
// which does most of the work, is not instrumented). Lower it to shorten
// the test.
constexpr int32_t kWindowYears = 1000;
constexpr DayNumber kWindowDays = kWindowYears * 366;
constexpr DayNumber kFirst2000 = 5113122;  // 1 January 2000 (Gregorian)
// Failures reported per reckoning before its sweep stops.
constexpr int kMaxFailures = 5;

using testing::IcuCalendar;

// The instant of midnight UTC that begins a day; ICU counts milliseconds
// from 1 January 1970, Julian Day 2440588.
UDate MidnightOf(DayNumber n) { return (static_cast<double>(n) - (2440588 + JDOffset)) * 86400000.0; }

struct IcuDate {
  int32_t era, year, month, day;
  UDate time;  // the instant ICU makes of the day: its midnight, UTC
};

// ICU's fields for a day set by its Julian Day.
IcuDate IcuFields(icu::Calendar& cal, DayNumber n, UErrorCode& status) {
  cal.clear();
  cal.set(UCAL_JULIAN_DAY, n - JDOffset);
  return {cal.get(UCAL_ERA, status), cal.get(UCAL_YEAR, status), cal.get(UCAL_MONTH, status) + 1,
          cal.get(UCAL_DATE, status), cal.getTime(status)};
}

// ICU's day for fields, read back as its Julian Day.
int32_t IcuJulianDay(icu::Calendar& cal, int32_t era, int32_t year, int32_t month, int32_t day,
                     UErrorCode& status) {
  cal.clear();
  cal.set(UCAL_ERA, era);
  cal.set(year, month - 1, day);
  return cal.get(UCAL_JULIAN_DAY, status);
}

// One reckoning both have: our engine, ICU's calendar keyword, the era
// ICU reports for every year of ours, and the days to sweep.
struct Reckoning {
  const char* name;
  const char* icuLocale;
  int32_t icuEra;
  std::function<std::unique_ptr<TCalBase>()> make;
  DayNumber first;
  DayNumber last;
};

const std::vector<Reckoning>& Reckonings() {
  static const std::vector<Reckoning> table = {
      // ICU: era 1 is Amete Mihret; years before its 1 would be Amete Alem.
      {"ethiopic", "en@calendar=ethiopic", 1, [] { return std::make_unique<TCalEth>(); }, eth::kFirstDay,
       eth::kLastExactDay},
      // ICU numbers every year from the World's era 0.
      {"ethiopic-amete-alem", "en@calendar=ethiopic-amete-alem", 0,
       [] { return std::make_unique<TCalEthAlem>(); }, eth::kAmeteAlemFirstDay, eth::kAmeteAlemLastExactDay},
      // ICU: era 1 is the Era of the Martyrs (Diocletian).
      {"coptic", "en@calendar=coptic", 1, [] { return std::make_unique<TCalCop>(); }, tab::kCopticFirstDay,
       tab::kCoptic.lastExactDay},
      // ICU's civil calendar: the Friday epoch 16 July 622 (Julian Day
      // 1948440) and leap years (14 + 11 Y) mod 30 < 11, as ours.
      {"islamic-civil", "en@calendar=islamic-civil", 0, [] { return std::make_unique<TCalIsl>(); },
       tab::kIslamicFirstDay, tab::kIslamic.lastExactDay},
      // Only the years where the 33-year rule is ours, up to the earlier of
      // the two Nowruz days that end them: the last of those years is a day
      // shorter in one than in the other.
      {"persian", "en@calendar=persian", 0, [] { return std::make_unique<TCalPer>(); },
       static_cast<DayNumber>(per::ArithmeticNowruzDay(per::kArithmeticFirst) + JDOffset),
       static_cast<DayNumber>(std::min(per::ArithmeticNowruzDay(per::kArithmeticLast + 1),
                                       per::YearStartDay(per::kArithmeticLast + 1)) +
                              JDOffset - 1)},
  };
  return table;
}

// The windows of a range: its start, the years from 2000 and its end,
// merged where they meet, so a short range is swept whole.
std::vector<std::pair<DayNumber, DayNumber>> Windows(DayNumber first, DayNumber last) {
  std::vector<std::pair<DayNumber, DayNumber>> w = {
      {first, std::min(last, first + kWindowDays - 1)},
      {std::clamp(kFirst2000, first, last), std::min(last, std::max(kFirst2000, first) + kWindowDays - 1)},
      {std::max(first, last - kWindowDays + 1), last}};
  std::sort(w.begin(), w.end());
  std::vector<std::pair<DayNumber, DayNumber>> merged;
  for (const auto& [a, b] : w) {
    if (!merged.empty() && a <= merged.back().second + 1) {
      merged.back().second = std::max(merged.back().second, b);
    } else {
      merged.push_back({a, b});
    }
  }
  return merged;
}

// Every day of every window: ICU's fields from the day are ours, our
// engine given ICU's fields comes back to the day, and ICU given the
// fields of the first and last day of each month comes back to it too.
TEST(IcuAgreement, EveryDayOfEachReckoning) {
  for (const Reckoning& r : Reckonings()) {
    SCOPED_TRACE(r.name);
    auto icu = IcuCalendar(r.icuLocale);
    ASSERT_TRUE(icu) << "ICU has no " << r.icuLocale;
    auto ours = r.make();
    auto back = r.make();
    int failures = 0;
    int64_t swept = 0;
    for (const auto& [from, to] : Windows(r.first, r.last)) {
      for (DayNumber n = from; n <= to && failures < kMaxFailures; ++n) {
        UErrorCode status = U_ZERO_ERROR;
        const IcuDate i = IcuFields(*icu, n, status);
        ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status) << " at " << DayLabel(n);
        ASSERT_TRUE(ours->SetDayNumber(n)) << DayLabel(n);
        ++swept;
        const bool same = i.time == MidnightOf(n) && i.era == r.icuEra && i.year == ours->year &&
                          i.month == ours->month && i.day == ours->day;
        if (!same) {
          ++failures;
          ADD_FAILURE() << DayLabel(n) << ": ours " << ours->day << "/" << ours->month << "/" << ours->year
                        << ", ICU " << i.day << "/" << i.month << "/" << i.year << " era " << i.era << " ("
                        << i.time / 86400000.0 + 2440588 << " as a Julian Day)";
          continue;
        }
        back->SetDate(i.day, i.month, i.year, 0, 0, 0);
        if (back->dayNumber != n) {
          ++failures;
          ADD_FAILURE() << DayLabel(n) << ": our SetDate gives " << DayLabel(back->dayNumber);
        }
        if (i.day == 1 || i.day == ours->DaysInMonth(i.month, i.year, 0, 0)) {
          const int32_t jd = IcuJulianDay(*icu, i.era, i.year, i.month, i.day, status);
          ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
          if (jd != n - JDOffset) {
            ++failures;
            ADD_FAILURE() << DayLabel(n) << ": ICU's fields to day gives Julian Day " << jd;
          }
        }
      }
    }
    // At least the window at each end, or the whole of a short range (a
    // sweep stopped by failures has said enough).
    if (failures == 0) {
      EXPECT_GE(swept, std::min<int64_t>(int64_t{r.last} - r.first + 1, int64_t{2} * kWindowDays));
    }
  }
}

// Before 1 Meskerem 1 E.E. ICU's "ethiopic" goes on in Amete Alem years,
// which our Amete Mihret engine leaves to the Amete Alem one: every day of
// a window before the epoch is that engine's date in ICU's era 0, and the
// last of them is 5 Pagume 5500 A.A.
TEST(IcuAgreement, IcuEthiopicBeforeAmeteMihretIsAmeteAlem) {
  auto icu = IcuCalendar("en@calendar=ethiopic");
  ASSERT_TRUE(icu);
  TCalEthAlem alem;
  TCalEth mihret;
  int failures = 0;
  for (DayNumber n = eth::kFirstDay - kWindowDays; n < eth::kFirstDay && failures < kMaxFailures; ++n) {
    UErrorCode status = U_ZERO_ERROR;
    const IcuDate i = IcuFields(*icu, n, status);
    ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    ASSERT_TRUE(alem.SetDayNumber(n)) << DayLabel(n);
    ASSERT_FALSE(mihret.SetDayNumber(n)) << DayLabel(n);
    if (i.era != 0 || i.year != alem.year || i.month != alem.month || i.day != alem.day) {
      ++failures;
      ADD_FAILURE() << DayLabel(n) << ": ours " << alem.ShortText() << ", ICU " << i.day << "/" << i.month
                    << "/" << i.year << " era " << i.era;
    }
  }
  alem.SetDayNumber(eth::kFirstDay - 1);
  EXPECT_EQ(alem.ShortText(), "05/13/5500 A.A.");
}

// The first day of some years both sides agree on, from published
// conversions, so that the sweep is not only two programs agreeing with
// each other: Ethiopian New Year (1 Meskerem) 2017 E.E. = 7517 A.A. was
// 11 September 2024, and so was 1 Thout 1741 E.D. (Nayrouz); Nowruz 1403
// A.P. was 20 March 2024.
TEST(IcuAgreement, NewYearsOf2024) {
  struct Case {
    const char* locale;
    int32_t era, year;
    int32_t julianDay;
  };
  // 11 September 2024 is Julian Day 2460565; 20 March 2024 is 2460390.
  const Case cases[] = {
      {"en@calendar=ethiopic", 1, 2017, 2460565},
      {"en@calendar=ethiopic-amete-alem", 0, 7517, 2460565},
      {"en@calendar=coptic", 1, 1741, 2460565},
      {"en@calendar=persian", 0, 1403, 2460390},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    auto icu = IcuCalendar(c.locale);
    ASSERT_TRUE(icu);
    UErrorCode status = U_ZERO_ERROR;
    EXPECT_EQ(IcuJulianDay(*icu, c.era, c.year, 1, 1, status), c.julianDay);
    EXPECT_TRUE(U_SUCCESS(status));
  }
  EXPECT_EQ(TCalEth(2460565 + JDOffset).year, 2017);
  EXPECT_EQ(TCalEthAlem(2460565 + JDOffset).year, 7517);
  EXPECT_EQ(TCalCop(2460565 + JDOffset).year, 1741);
  EXPECT_EQ(TCalPer(2460390 + JDOffset).year, 1403);
}

// Outside kArithmeticFirst..kArithmeticLast the astronomical Nowruz parts
// from ICU's arithmetic one, beginning with the years next to the span; the
// engine's years that ICU does place the same are counted, not assumed.
TEST(IcuAgreement, PersianPartsFromIcuOutsideTheArithmeticYears) {
  auto icu = IcuCalendar("en@calendar=persian");
  ASSERT_TRUE(icu);
  UErrorCode status = U_ZERO_ERROR;
  auto icuNowruz = [&](int32_t y) { return IcuJulianDay(*icu, 0, y, 1, 1, status); };
  for (const int32_t y : {per::kArithmeticFirst - 1, per::kArithmeticLast + 1}) {
    EXPECT_NE(icuNowruz(y), per::YearStartDay(y)) << y;
    // ICU's own day is the 33-year rule's, which the engine names apart.
    EXPECT_EQ(icuNowruz(y), per::ArithmeticNowruzDay(y)) << y;
  }
  int32_t differ = 0;
  for (int32_t y = per::kFirstYear; y <= per::kLastYear; ++y) {
    const bool same = icuNowruz(y) == per::YearStartDay(y);
    if (y >= per::kArithmeticFirst && y <= per::kArithmeticLast) {
      EXPECT_TRUE(same) << y;
    } else {
      differ += same ? 0 : 1;
    }
  }
  ASSERT_TRUE(U_SUCCESS(status));
  // Well over a hundred of the other years (142 on the present astronomy)
  // begin a day apart.
  EXPECT_GT(differ, 100);
  // And a day in such a year reads differently in the two.
  const DayNumber n = static_cast<DayNumber>(per::YearStartDay(per::kArithmeticLast + 1) + JDOffset);
  const TCalPer ours(n);
  const IcuDate i = IcuFields(*icu, n, status);
  ASSERT_TRUE(U_SUCCESS(status));
  EXPECT_NE(std::vector<int32_t>({i.day, i.month, i.year}),
            std::vector<int32_t>({ours.day, ours.month, ours.year}))
      << DayLabel(n);
}

}  // namespace
}  // namespace vardex
