// The typed date records reach each engine's SetDate with the fields in
// the places that engine reads them.
#include <gtest/gtest.h>

#include "cal/chinese.h"
#include "cal/gregorian.h"
#include "cal/historical.h"
#include "cal/julian.h"
#include "cal/mayan.h"
#include "cal/regnal.h"
#include "cal/roman.h"
#include "support/day_label.h"

namespace vardex {
namespace {

using testing::DayLabel;

// Today, fixed: 13 December 2026.
DayNumber Today() {
  TCalGreg g;
  g.Set(TCalDate{.day = 13, .month = 12, .year = 2026});
  return g.dayNumber;
}

TEST(TypedDate, GregorianAndEra) {
  TCalGreg typed;
  typed.Set(TCalDate{.day = 15, .month = 3, .year = 44, .bc = 1});
  TCalGreg loose;
  loose.SetDate(15, 3, 44, 0, 0, 1);
  EXPECT_EQ(typed.dayNumber, loose.dayNumber) << DayLabel(typed.dayNumber);
  EXPECT_EQ(typed.bc, 1);
}

TEST(TypedDate, JulianStyleYear) {
  // February 1751 numbered from 25 March is February 1752 from 1 January.
  TCalJul march;
  march.Set(TJulianDate{.day = 10, .month = 2, .year = 1751, .style = jul::kStyleMarch});
  TCalJul january;
  january.Set(TJulianDate{.day = 10, .month = 2, .year = 1752});
  EXPECT_EQ(march.dayNumber, january.dayNumber) << DayLabel(march.dayNumber);
  EXPECT_EQ(march.Style(), jul::kStyleMarch);
  EXPECT_EQ(january.Style(), jul::kStyleJanuary);
}

TEST(TypedDate, PlainRecordKeepsAJulianEngineInJanuaryStyle) {
  TCalJul j(0, jul::kStyleMarch);
  TCalBase& base = j;
  base.Set(TCalDate{.day = 10, .month = 2, .year = 1752});
  TCalJul january;
  january.SetDate(10, 2, 1752, jul::kStyleJanuary, 0, 0);
  EXPECT_EQ(j.dayNumber, january.dayNumber) << DayLabel(j.dayNumber);
  EXPECT_EQ(j.Style(), jul::kStyleJanuary);
}

TEST(TypedDate, HistoricalAcrossTheChange) {
  // 2 and 14 September 1752 are consecutive days in England.
  TCalJG before;
  before.Set(TCalDate{.day = 2, .month = 9, .year = 1752});
  TCalJG after;
  after.Set(TCalDate{.day = 14, .month = 9, .year = 1752});
  EXPECT_EQ(after.dayNumber, before.dayNumber + 1) << DayLabel(before.dayNumber);
}

TEST(TypedDate, EachRecordMatchesTheSixFields) {
  TCalRom r;
  r.Set(TRomanDate{.code = 12, .kind = 1, .month = 4, .year = 1700, .style = jul::kStyleMarch});
  TCalRom rLoose;
  rLoose.SetDate(12, 1, 4, 1700, jul::kStyleMarch, 0);
  EXPECT_EQ(r.dayNumber, rLoose.dayNumber) << DayLabel(r.dayNumber);

  TCalMay m;
  m.Set(TMayanDate{.round = {.tzolkinNumber = 4, .tzolkinName = 20, .haabMonth = 17, .haabDay = 8},
                   .cycle = 73});
  TCalMay mLoose;
  mLoose.SetDate(4, 20, 17, 8, 73, 0);
  EXPECT_EQ(m.dayNumber, mLoose.dayNumber) << DayLabel(m.dayNumber);

  TCalChi c;
  c.Set(TChineseDate{.day = 1, .position = 1, .year = 4636});
  TCalChi cLoose;
  cLoose.SetDate(1, 1, 4636, 0, 0, 0);
  EXPECT_EQ(c.dayNumber, cLoose.dayNumber) << DayLabel(c.dayNumber);

  TCalReg g(Today());
  g.Set(TRegnalDate{.day = 1, .month = 1, .regnalYear = 1, .reign = reg::kReignCount - 1});
  TCalReg gLoose(Today());
  gLoose.SetDate(1, 1, 1, reg::kReignCount - 1, 0, 0);
  EXPECT_EQ(g.dayNumber, gLoose.dayNumber) << DayLabel(g.dayNumber);
  EXPECT_EQ(g.reign, reg::kReignCount - 1);
}

}  // namespace
}  // namespace vardex
