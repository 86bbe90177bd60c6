#include "events/evastro.h"

#include <gtest/gtest.h>

#include <climits>

#include "cal/chinese.h"
#include "cal/gregorian.h"
#include "support/day_label.h"

namespace vardex {
namespace {

using testing::DayLabel;

TEST(EvAstro, DayTexts) {
  struct Case {
    int32_t jd;
    const char* text;
  };
  const Case cases[] = {
      {2416926, "Vernal Equinox 07h GMT; Full Moon 05h GMT"},   // 21 March 1905
      {2422226, "Autumn Equinox 03h GMT; New Moon 05h GMT"},    // 24 September 1919
      {2416837, "Winter Solstice 06h GMT; Full Moon 18h GMT"},  // 22 December 1904
      {2451550, "New Moon 18h GMT"},                            // 6 January 2000
      {2451717, "Summer Solstice 02h GMT"},                     // 21 June 2000
      {2452436, "New Moon 24h GMT"},                            // after 23:30
      {2451545, ""},                                            // 1 January 2000
      {1538798, ""},                                            // outside the range
      {3182031, ""},
  };
  TCalGreg g;
  TCEvAstro events(g);
  for (const Case& c : cases) {
    g.SetDayNumber(c.jd + JDOffset);
    EXPECT_EQ(events.DayEvents(), c.text) << DayLabel(g.dayNumber);
  }
  EXPECT_EQ(events.YearEvents(true), "");
  for (DayNumber n : {INT32_MIN, 0, INT32_MAX}) {
    g.SetDayNumber(n);
    EXPECT_EQ(events.DayEvents(), "") << n;
  }
}

TEST(EvAstro, ReadsOnlyTheDayNumberOfAnyCalendar) {
  TCalChi chinese(2416926 + JDOffset);
  TCEvAstro events(chinese);
  EXPECT_EQ(events.DayEvents(), "Vernal Equinox 07h GMT; Full Moon 05h GMT");
}

TEST(EvAstro, SeasonNames) {
  EXPECT_STREQ(SeasonName(0), "Vernal Equinox");
  EXPECT_STREQ(SeasonName(1), "Summer Solstice");
  EXPECT_STREQ(SeasonName(2), "Autumn Equinox");
  EXPECT_STREQ(SeasonName(3), "Winter Solstice");
  EXPECT_EQ(SeasonName(4), nullptr);
  EXPECT_EQ(SeasonName(-1), nullptr);
}

}  // namespace
}  // namespace vardex
