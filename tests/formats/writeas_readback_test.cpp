// The lines of --as read back by the program's own readers of those forms:
// GEDCOM 5.5.1 and 7.0 dates in each calendar, and EDTF.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "cal/jewish.h"
#include "cal/registry.h"
#include "cal/republican.h"
#include "formats/edtf.h"
#include "formats/gedcomdate.h"
#include "formats/writeas.h"
#include "support/day_label.h"

namespace vardex::formats {
namespace {

using testing::DayLabel;

constexpr DayNumber kFirst = kFirstJulianDay + JDOffset;
constexpr DayNumber kLast = kLastJulianDay + JDOffset;

// The day a GEDCOM value names, or a message saying why it names none.
std::string GedcomReadBack(DayNumber n, TGedcomVersion version, TWriteIn in) {
  const std::string text = GedcomText(n, version, in);
  const TGedcomDate d = ParseGedcomDate(text, version, kLast);
  if (!d.problem.empty()) return text + ": " + d.problem;
  if (!d.earliest || !d.latest || *d.earliest != n || *d.latest != n) return text + ": another day";
  return "";
}

// Every day of the years around Rome's change of calendar, of the
// Republic's calendar and of a whole Hebrew leap cycle, and a day in 61
// over the program's range.
template <typename Check>
void ForTheDays(Check check) {
  const std::pair<int64_t, int64_t> spans[] = {
      {2297000, 2305000},  // 1577 to 1599
      {2375800, 2385000},  // 1792 to 1817
      {2458000, 2465000},  // 2017 to 2036
  };
  for (const auto& [from, to] : spans)
    for (int64_t jd = from; jd <= to; ++jd) check(static_cast<DayNumber>(jd + JDOffset));
  for (DayNumber n = kFirst; n <= kLast; n += 61) check(n);
  check(kLast);
}

TEST(WriteAsReadBack, GedcomDatesInEveryCalendar) {
  for (const TGedcomVersion version : {TGedcomVersion::k551, TGedcomVersion::k70}) {
    ForTheDays([&](DayNumber n) {
      for (const TWriteIn in : {TWriteIn::kUsual, TWriteIn::kGregorian, TWriteIn::kJulian}) {
        ASSERT_EQ(GedcomReadBack(n, version, in), "") << DayLabel(n);
      }
      if (n >= jew::kFirstDay) {
        ASSERT_EQ(GedcomReadBack(n, version, TWriteIn::kHebrew), "") << DayLabel(n);
      }
      if (n >= frr::kFirstDay) {
        ASSERT_EQ(GedcomReadBack(n, version, TWriteIn::kRepublican), "") << DayLabel(n);
      }
    });
  }
}

TEST(WriteAsReadBack, EdtfDays) {
  // Up to 31 December 9999: EDTF has no day of a year of five digits.
  for (DayNumber n = kFirst; n <= 5373484 + JDOffset; n += 3) {
    const std::string text = EdtfText(n);
    const TEdtfValue v = ParseEdtf(text);
    ASSERT_TRUE(v.earliest && v.latest) << text;
    ASSERT_EQ(*v.earliest, n) << text;
    ASSERT_EQ(*v.latest, n) << text;
  }
}

}  // namespace
}  // namespace vardex::formats
