#include "cal/calbase.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "cal/gregorian.h"

namespace vardex {
namespace {

TEST(Weekday, DayNumberOfFirstJanuary2000IsSaturday) {
  EXPECT_EQ(WeekdayOf(5113122), 7);
  EXPECT_EQ(WeekdayOf(5113123), 1);
  EXPECT_EQ(TCalGreg(5113122).DayOfWeek(), 7);
}

TEST(Weekday, NamesInFiveLanguages) {
  TCalGreg g;
  EXPECT_STREQ(g.WeekdayName(5, 1), "Dies Iouis");
  EXPECT_STREQ(g.WeekdayName(7, 2), "Sabato");
  EXPECT_STREQ(g.WeekdayName(1, 3), "Dimanche");
  EXPECT_STREQ(g.WeekdayName(4, 4), "Mittwoch");
  const char* languages[] = {"English", "Latin", "Italian", "French", "German"};
  for (int k = 0; k < 5; ++k) EXPECT_STREQ(g.WeekdayName(0, k), languages[k]);
}

TEST(Weekday, NamesOutsideTheTableAreNull) {
  EXPECT_EQ(WeekdayNameOf(8, 0), nullptr);
  EXPECT_EQ(WeekdayNameOf(-1, 0), nullptr);
  EXPECT_EQ(WeekdayNameOf(1, 5), nullptr);
  EXPECT_EQ(WeekdayNameOf(INT_MIN, INT_MAX), nullptr);
}

TEST(OrdinalSuffix, Table) {
  struct Case {
    int n;
    const char* want;
  };
  const Case cases[] = {{1, "st"},   {2, "nd"},   {3, "rd"},       {4, "th"},      {11, "th"},  {12, "th"},
                        {13, "th"},  {21, "st"},  {22, "nd"},      {23, "rd"},     {30, "th"},  {31, "st"},
                        {101, "st"}, {111, "th"}, {112, "th"},     {113, "th"},    {121, "st"}, {0, "th"},
                        {-1, "th"},  {-21, "th"}, {INT_MIN, "th"}, {INT_MAX, "th"}};
  for (const Case& c : cases) EXPECT_STREQ(OrdinalSuffixOf(c.n), c.want) << c.n;
}

// The defaults of the interface, seen through an engine that overrides
// only what it must.
class TMinimal : public TCalBase {
 public:
  TMinimal() : TCalBase("X.E.") {}
  void SetDate(int32_t d, int32_t m, int32_t y, int32_t, int32_t, int32_t) override {
    day = d, month = m, year = y;
  }
  bool SetDayNumber(DayNumber n) override {
    dayNumber = n;
    return true;
  }
  const char* Name() const override { return "Minimal"; }
  std::string LongText() const override { return "long"; }
};

TEST(TCalBaseDefaults, AreThoseOfTheInterface) {
  TMinimal c;
  EXPECT_EQ(c.day, 0);
  EXPECT_EQ(c.month, 0);
  EXPECT_EQ(c.year, 0);
  EXPECT_EQ(c.dayNumber, 0);
  EXPECT_EQ(c.bc, 0);
  c.SetDate(3, 4, 800, 0, 0, 0);
  c.SetDayNumber(5113122);
  EXPECT_EQ(c.FirstYear(), 1);
  EXPECT_EQ(c.LastYear(), 9999);
  EXPECT_EQ(c.MonthInYear(), 4);
  EXPECT_EQ(c.DaysInMonth(2, 2000, 1, 0), 0);
  EXPECT_EQ(c.YearStart(2000, 0), 0);
  EXPECT_TRUE(c.IsDefined());
  EXPECT_FALSE(c.IsLeapYear(2000, 0));
  EXPECT_FALSE(c.IsJulianDay(5113122));
  EXPECT_FALSE(c.IsJulianDate(1, 1, 2000, 0));
  EXPECT_EQ(c.MonthName(1, 2000), nullptr);
  EXPECT_EQ(c.YearText(), "0800 X.E.");
  EXPECT_EQ(c.ShortText(), "03/04/0800 X.E.");
  EXPECT_EQ(c.DayMonthText(), "");
  EXPECT_EQ(c.YearDescription(), "");
  EXPECT_EQ(c.AlmanacRow(), "\tSat\t3\t");
  c.bc = 1;
  EXPECT_EQ(c.YearText(), "0800 B.C.");
  const TColumn* cols = c.AlmanacLayout();
  ASSERT_NE(cols, nullptr);
  int n = 0;
  while (cols[n].alignment != kAlignEnd) ++n;
  EXPECT_EQ(n, 8);
  c.NextDay();
  EXPECT_EQ(c.dayNumber, 5113123);
}

TEST(TCalBaseDefaults, NextDayAtTheTopOfTheCountWraps) {
  TMinimal c;
  c.SetDayNumber(INT32_MAX);
  c.NextDay();
  EXPECT_EQ(c.dayNumber, INT32_MIN);
}

TEST(AlmanacColumns, TablesEndWithTheEndRecordAndHoldNoPositions) {
  for (const auto* table : {&kAlmanacDefaultColumns, &kAlmanacRomanColumns, &kAlmanacRepublicanColumns}) {
    EXPECT_EQ(table->back().alignment, kAlignEnd);
    for (const TColumn& col : *table) {
      EXPECT_EQ(col.charPos, 0);
      EXPECT_EQ(col.pixelPos, 0);
    }
  }
  EXPECT_EQ(kAlmanacRomanColumns[5].alignment, kAlignLeft);
  EXPECT_EQ(kAlmanacRepublicanColumns[4].alignment, kAlignRight);
}

}  // namespace
}  // namespace vardex
