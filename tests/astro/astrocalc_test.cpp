#include "astro/astrocalc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "cal/calbase.h"
#include "support/day_label.h"

namespace vardex {
namespace {

using testing::DayLabel;

std::string Jd(int32_t jd) { return DayLabel(jd + JDOffset); }

struct Event {
  int32_t kind;  // -1 none
  double hour;
  bool operator==(const Event&) const = default;
};

// The phase on a day found without the bracket: every half-lunation near
// the day, corrected by delta T for that day.
Event PhaseByScan(int32_t d) {
  const TAstroCalc astro;
  const auto n0 = static_cast<int32_t>(std::floor((d - 2415020.0) * 0.06773));
  for (int32_t n = n0 - 3; n <= n0 + 3; ++n) {
    const double t = astro.PhaseInstant(static_cast<float>(n) * 0.5f) - astro.DeltaT(d) + 0.5;
    if (std::floor(t) == d) return {n % 2 != 0 ? 1 : 0, std::floor((t - std::floor(t)) * 24 + 0.5)};
  }
  return {-1, 0};
}

// The season on a day found without the bracket: each quadrant solved from
// the start of the day.
Event SeasonByScan(int32_t d) {
  const TAstroCalc astro;
  for (int32_t q = 0; q < 4; ++q) {
    const double t = astro.SolveSunLongitude(q * 90 * kDegToRad, d - 0.5) + 0.5 - astro.DeltaT(d);
    if (std::floor(t) == d) return {q, std::floor((t - std::floor(t)) * 24 + 0.5)};
  }
  return {-1, 0};
}

Event Phase(int32_t d) {
  double hour = 0;
  const int32_t p = TAstroCalc().MoonPhaseOnDay(d, hour);
  return {p, p == -1 ? 0 : hour};
}

Event Season(int32_t d) {
  double hour = 0;
  const int32_t q = TAstroCalc().SeasonOnDay(d, hour);
  return {q, q == -1 ? 0 : hour};
}

TEST(AstroCalc, WorkedDays) {
  struct Case {
    int32_t jd;
    Event season, phase;
  };
  const Case cases[] = {
      {2451717, {1, 2}, {-1, 0}},   // 21 June 2000
      {2451810, {2, 17}, {-1, 0}},  // 22 September 2000
      {2451545, {-1, 0}, {-1, 0}},  // 1 January 2000
      {2451550, {-1, 0}, {0, 18}},  // 6 January 2000: new moon
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Season(c.jd), c.season) << Jd(c.jd);
    EXPECT_EQ(Phase(c.jd), c.phase) << Jd(c.jd);
  }
}

// Published instants (Julian Ephemeris Days); the short series agree
// within a quarter of an hour.
TEST(AstroCalc, SampleInstantsWithinAQuarterOfAnHour) {
  constexpr double kTolerance = 0.25 / 24;
  const TAstroCalc astro;
  EXPECT_NEAR(astro.PhaseInstant(0), 2415021.077, 0.001);  // new moon of 1 January 1900
  struct Sample {
    double computed, published;
  };
  const Sample samples[] = {
      {astro.PhaseInstant(1237), 2451550.2601},             // new moon 6 January 2000, 18:14 UT
      {astro.PhaseInstant(1237.5), 2451564.6958},           // full moon 21 January 2000, 04:40 UT
      {astro.PhaseInstant(954), 2443192.6512},              // new moon 18 February 1977, 3:37 TD
      {astro.SolveSunLongitude(0, 2451620), 2451623.8098},  // March equinox 2000
      {astro.SolveSunLongitude(90 * kDegToRad, 2451710), 2451716.5677},  // June solstice 2000
      {astro.SolveSunLongitude(180 * kDegToRad, 2451800), 2451810.2172},
      {astro.DecemberSolstice(2000), 2451900.0595},
  };
  for (const Sample& s : samples) EXPECT_NEAR(s.computed, s.published, kTolerance) << s.published;
}

TEST(AstroCalc, DeltaTAndLongitude) {
  const TAstroCalc astro;
  // One Julian century after the epoch: 0.41 + 1.2053 + 0.4992 minutes.
  EXPECT_NEAR(astro.DeltaT(2451545), 2.1145 / 1440, 1e-9);
  EXPECT_NEAR(astro.DeltaT(2415020), 0.41 / 1440, 1e-9);
  // The solver lands on the longitude asked for.
  const double t = astro.SolveSunLongitude(45 * kDegToRad, 2451600);
  EXPECT_NEAR(astro.SunLongitude(t), 45 * kDegToRad, 0.001 / 58);
  // Just after the March equinox the longitude is not reduced again and
  // can fall below zero; it stays within the aberration term.
  const double equinox = astro.SolveSunLongitude(0, 2451620);
  EXPECT_GT(astro.SunLongitude(equinox - 0.001), -0.011 * kDegToRad);
}

TEST(AstroCalc, NewMoonsBracketTheInstant) {
  const TAstroCalc astro;
  const double newMoon = astro.PhaseInstant(1236);
  EXPECT_EQ(astro.NextNewMoon(newMoon), newMoon);                   // at or after
  EXPECT_EQ(astro.PrevNewMoon(newMoon), astro.PhaseInstant(1235));  // strictly before
  EXPECT_EQ(astro.NextNewMoon(newMoon + 1e-6), astro.PhaseInstant(1237));
  EXPECT_EQ(astro.PrevNewMoon(newMoon + 1e-6), newMoon);
  // Far jumps in both directions land on the right lunation.
  EXPECT_EQ(astro.NextNewMoon(astro.PhaseInstant(-10000) - 1), astro.PhaseInstant(-10000));
  EXPECT_EQ(astro.PrevNewMoon(astro.PhaseInstant(20000) + 1), astro.PhaseInstant(20000));
  EXPECT_EQ(astro.NextNewMoon(newMoon - 1), newMoon);
}

TEST(AstroCalc, HalfPastElevenGivesHourTwentyFourOnTheSameDay) {
  // Both events fall after 23:30 GMT.
  EXPECT_EQ(Phase(2452436), (Event{0, 24})) << Jd(2452436);
  EXPECT_EQ(Phase(2452437).kind, -1);
  EXPECT_EQ(Season(2416016).hour, 24) << Jd(2416016);
  EXPECT_EQ(Season(2416017).kind, -1);
}

TEST(AstroCalc, ValidRangeEdges) {
  double hour = -7;
  for (int32_t outside : {TAstroCalc::kFirstDay - 1, TAstroCalc::kLastDay + 1, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(TAstroCalc().MoonPhaseOnDay(outside, hour), -1) << outside;
    EXPECT_EQ(TAstroCalc().SeasonOnDay(outside, hour), -1) << outside;
  }
  EXPECT_EQ(hour, -7);
  // The edge days themselves are computed; the first and last events
  // inside the range are found.
  for (int32_t d : {TAstroCalc::kFirstDay, TAstroCalc::kLastDay}) {
    EXPECT_EQ(Phase(d), PhaseByScan(d)) << Jd(d);
    EXPECT_EQ(Season(d), SeasonByScan(d)) << Jd(d);
  }
  EXPECT_EQ(Phase(1538804), (Event{1, 11}));
  EXPECT_EQ(Phase(3182018), (Event{0, 22}));
  EXPECT_EQ(Season(1538883), (Event{0, 19}));
  EXPECT_EQ(Season(3182020), (Event{3, 8}));
}

// Consecutive days through the brackets agree with a search that uses no
// bracket: one new or full moon every 14 or 15 days, four seasons a year.
TEST(AstroCalc, BracketsAgreeWithAPlainSearchDayByDay) {
  int32_t phases = 0;
  int32_t seasons = 0;
  for (int32_t d = 2415020; d < 2415020 + 100 * 365; ++d) {
    const Event p = Phase(d);
    const Event s = Season(d);
    ASSERT_EQ(p, PhaseByScan(d)) << Jd(d);
    ASSERT_EQ(s, SeasonByScan(d)) << Jd(d);
    phases += p.kind != -1;
    seasons += s.kind != -1;
  }
  EXPECT_NEAR(phases, 100 * 365 / 14.765, 2);
  EXPECT_NEAR(seasons, 400, 1);
}

// The days to ask for: far apart first, then near each other and back.
std::vector<int32_t> ScatteredDays() {
  std::vector<int32_t> days;
  for (int32_t d : {3100000, 1600000, 2451550, 2451545, 2000000, 2451560, 2451549, 2900000}) {
    for (int32_t i = 0; i < 40; ++i) days.push_back(d + (i % 2 ? i : -i));
  }
  return days;
}

struct Answers {
  std::vector<Event> phases, seasons;
  std::vector<double> next, prev;
};

Answers Ask(const std::vector<int32_t>& days) {
  const TAstroCalc astro;
  Answers a;
  for (int32_t d : days) {
    a.phases.push_back(Phase(d));
    a.seasons.push_back(Season(d));
    a.next.push_back(astro.NextNewMoon(d + 0.25));
    a.prev.push_back(astro.PrevNewMoon(d + 0.25));
  }
  return a;
}

TEST(AstroCalc, AnswersDoNotDependOnTheOrderOfQuestions) {
  const std::vector<int32_t> days = ScatteredDays();
  const Answers scattered = Ask(days);
  // Each day on its own, on a thread whose shared state is fresh.
  Answers fresh;
  for (int32_t d : days) {
    std::thread([&] {
      const Answers one = Ask({d});
      fresh.phases.push_back(one.phases[0]);
      fresh.seasons.push_back(one.seasons[0]);
      fresh.next.push_back(one.next[0]);
      fresh.prev.push_back(one.prev[0]);
    }).join();
  }
  for (std::size_t i = 0; i < days.size(); ++i) {
    EXPECT_EQ(scattered.phases[i], fresh.phases[i]) << Jd(days[i]);
    EXPECT_EQ(scattered.seasons[i], fresh.seasons[i]) << Jd(days[i]);
    EXPECT_EQ(scattered.next[i], fresh.next[i]) << Jd(days[i]);
    EXPECT_EQ(scattered.prev[i], fresh.prev[i]) << Jd(days[i]);
  }
}

TEST(AstroCalc, InstantsFarOutsideTheRangeStayDefined) {
  const TAstroCalc astro;
  for (double x : {1e300, -1e300, std::nan(""), HUGE_VAL}) {
    const double next = astro.NextNewMoon(x);
    const double prev = astro.PrevNewMoon(x);
    EXPECT_TRUE(std::isfinite(next) && std::isfinite(prev)) << x;
    EXPECT_LT(prev, next) << x;
    EXPECT_TRUE(std::isfinite(astro.SolveSunLongitude(1.0, x))) << x;
  }
  EXPECT_TRUE(std::isfinite(astro.DecemberSolstice(INT32_MAX)));
  EXPECT_TRUE(std::isfinite(astro.DecemberSolstice(INT32_MIN)));
}

}  // namespace
}  // namespace vardex
