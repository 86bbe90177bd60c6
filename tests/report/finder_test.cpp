// The day finder: known days from published dates, each clue kind and each
// relation, the narrowing generators against a day-by-day walk of the same
// clue, and the refusals.
#include "report/finder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "astro/astrocalc.h"
#include "base/input.h"
#include "cal/historical.h"
#include "cal/jewish.h"
#include "cal/julian.h"
#include "cal/regnal.h"
#include "cal/tabular.h"
#include "events/ecclesiastical.h"
#include "events/festivals.h"
#include "support/day_label.h"

namespace vardex::finder {
namespace {

using testing::DayLabel;
using testing::GregorianDay;

constexpr DayNumber kToday = 5124000;  // in 2029: regnal years to then

DayNumber JulianDay(int32_t day, int32_t month, int32_t year) {
  TCalJul j;
  j.SetDate(day, month, year, 1, 0, 0);
  return j.dayNumber;
}

DayNumber IslamicDay(int32_t day, int32_t month, int32_t year) {
  TCalIsl isl;
  isl.SetDate(day, month, year, 0, 0, 0);
  return isl.dayNumber;
}

std::vector<DayNumber> Days(const std::vector<std::string>& clues, std::optional<int64_t> since = {},
                            std::optional<int64_t> until = {}, const std::string& in = "gregorian") {
  TFindRequest r;
  r.clues = clues;
  r.since = since;
  r.until = until;
  r.in = in;
  r.today = kToday;
  std::vector<DayNumber> days;
  for (const TFoundDay& d : Find(r)) days.push_back(d.day);
  return days;
}

std::vector<std::string> Labels(const std::vector<DayNumber>& days) {
  std::vector<std::string> labels;
  for (DayNumber n : days) labels.push_back(DayLabel(n));
  return labels;
}

// Published days, each found from its clues alone.
TEST(Finder, FindsTheDaysOfPublishedDates) {
  struct Case {
    const char* what;
    std::vector<std::string> clues;
    std::optional<int64_t> since, until;
    const char* in;
    std::vector<DayNumber> days;
  };
  const std::vector<Case> cases = {
      // The Templars were arrested on Friday 13 October 1307 (Julian).
      {"the arrest of the Templars",
       {"weekday=friday", "date=13 10", "year=1307"},
       {},
       {},
       "julian",
       {JulianDay(13, 10, 1307)}},
      {"Friday 13 October in the 1300s, Julian",
       {"weekday=vendredi", "date=13 October"},
       1300,
       1320,
       "julian",
       {JulianDay(13, 10, 1301), JulianDay(13, 10, 1307), JulianDay(13, 10, 1312), JulianDay(13, 10, 1318)}},
      // Gregorian Easter fell on 25 April in 1886, 1943 and 2038 between
      // 1800 and 2100 (e.g. the Astronomical Society of South Australia's
      // Easter Date tables).
      {"Easter on 25 April",
       {"feast=Easter Day", "date=25 April"},
       1800,
       2100,
       "gregorian",
       {GregorianDay(25, 4, 1886), GregorianDay(25, 4, 1943), GregorianDay(25, 4, 2038)}},
      // Henry VI's years begin on 1 September (accession 1 September 1422:
      // Cheney, Handbook of Dates); his fifth year holds 18 October 1426,
      // a Friday, and the Tuesday after it is 22 October.
      {"St Luke in 5 Henry VI",
       {"feast=St Luke", "regnal=Henry VI:5"},
       {},
       {},
       "gregorian",
       {JulianDay(18, 10, 1426)}},
      {"the Tuesday after St Luke in 5 Henry VI",
       {"weekday=tuesday", "after=St Luke", "regnal=Henry VI:5"},
       {},
       {},
       "gregorian",
       {JulianDay(22, 10, 1426)}},
      // Rosh Hashanah 5786 fell on 23 September 2025; the next full moon
      // was on 7 October 2025 at 03:48 UT (USNO phases of the moon).
      {"the full moon after the Jewish New Year",
       {"moon=full", "after=Jewish New Year"},
       2025,
       2025,
       "gregorian",
       {GregorianDay(7, 10, 2025)}},
      // 15 Nisan 5784 (Passover) was 23 April 2024.
      {"Passover 2024", {"feast=Passover"}, 2024, 2024, "gregorian", {GregorianDay(23, 4, 2024)}},
      {"15 Nisan 2024", {"jewish=15 Nisan"}, 2024, 2024, "gregorian", {GregorianDay(23, 4, 2024)}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Labels(Days(c.clues, c.since, c.until, c.in)), Labels(c.days)) << c.what;
}

// Each kind of clue once, in a year whose answers are known.
TEST(Finder, EachClueKindHolds) {
  struct Case {
    std::vector<std::string> clues;
    std::vector<DayNumber> days;
  };
  const std::vector<Case> cases = {
      {{"weekday=dies veneris", "day=13", "month=9"}, {GregorianDay(13, 9, 2024)}},
      {{"weekday=freitag", "day=13"}, {GregorianDay(13, 9, 2024), GregorianDay(13, 12, 2024)}},
      {{"date=29 2", "year=2024"}, {GregorianDay(29, 2, 2024)}},
      {{"julian=25 December"}, {GregorianDay(7, 1, 2024)}},
      // The tabular Islamic calendar's 1 Shawwal 1445 (the engine's day;
      // Eid al-Fitr was kept on 10 April 2024 in most places).
      {{"islamic=1 Shawwal"}, {IslamicDay(1, 10, 1445)}},
      {{"feast=Christmas Day"}, {GregorianDay(25, 12, 2024)}},
      {{"feast=Pascha"}, {GregorianDay(5, 5, 2024)}},
      {{"vigil=Christmas Day"}, {GregorianDay(24, 12, 2024)}},
      {{"morrow=Christmas Day"}, {GregorianDay(26, 12, 2024)}},
      {{"octave=Easter Day"}, {GregorianDay(7, 4, 2024)}},
      {{"before=Christmas Day", "weekday=sunday"}, {GregorianDay(22, 12, 2024)}},
      {{"regnal=Charles III:2", "date=1 1"}, {GregorianDay(1, 1, 2024)}},
      // The full moons of 2024 in March: 25 March 07:00 UT (USNO).
      {{"moon=full", "month=3"}, {GregorianDay(25, 3, 2024)}},
      {{"moon=new", "month=3"}, {GregorianDay(10, 3, 2024)}},
      // The March equinox of 2024 was on the 20th at 03:06 UT, the June
      // solstice on 20 June at 20:51 UT (USNO).
      {{"season=spring", "day=20"},
       {GregorianDay(20, 3, 2024), GregorianDay(20, 4, 2024), GregorianDay(20, 5, 2024)}},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& s : c.clues) shown += s + " ";
    EXPECT_EQ(Labels(Days(c.clues, 2024, 2024)), Labels(c.days)) << shown;
  }
}

// What each clue matched is said with the day.
TEST(Finder, NamesWhatEachClueMatched) {
  TFindRequest r;
  r.today = kToday;
  r.clues = {"weekday=tuesday", "after=St Luke", "regnal=Henry VI:5"};
  const std::vector<TFoundDay> days = Find(r);
  ASSERT_EQ(days.size(), 1u);
  ASSERT_EQ(days[0].clues.size(), 3u);
  EXPECT_EQ(days[0].clues[0].clue, "weekday=tuesday");
  EXPECT_EQ(days[0].clues[0].value, "Tuesday");
  EXPECT_EQ(days[0].clues[1].value, "4 days after Luke, Evangelist, St.");
  EXPECT_EQ(days[0].clues[2].value, "5 Henry VI");

  // Succoth 5762 fell on the full moon of 2 October 2001.
  r.clues = {"jewish=15 Tishri", "season=autumn", "moon=full"};
  r.since = 2001;
  r.until = 2001;
  const std::vector<TFoundDay> more = Find(r);
  ASSERT_EQ(more.size(), 1u);
  EXPECT_EQ(DayLabel(more[0].day), DayLabel(GregorianDay(2, 10, 2001)));
  EXPECT_NE(more[0].clues[0].value.find("Tishri"), std::string::npos) << more[0].clues[0].value;
  EXPECT_EQ(more[0].clues[1].value, "autumn");
  EXPECT_NE(more[0].clues[2].value.find("Full Moon"), std::string::npos) << more[0].clues[2].value;
}

// A month-long observance holds on each of its days.
TEST(Finder, RamadanHoldsOnEveryDayOfItsMonth) {
  const std::vector<DayNumber> days = Days({"feast=Ramadan"}, 2024, 2024);
  ASSERT_GE(days.size(), 29u);
  TCalIsl isl;
  for (DayNumber n : days) {
    ASSERT_TRUE(isl.SetDayNumber(n));
    EXPECT_EQ(isl.MonthInYear(), 9) << DayLabel(n);
  }
  const std::vector<DayNumber> firsts = Days({"islamic=1 Ramadan"}, 2024, 2024);
  ASSERT_EQ(firsts.size(), 1u);
  EXPECT_EQ(firsts[0], days.front());
  EXPECT_EQ(days.back() - days.front() + 1, static_cast<DayNumber>(days.size()));
}

// The English church's feasts found by rule agree with the year's own list,
// for every year it has one.
TEST(Finder, FeastsAgreeWithTheFestivalListEveryYear) {
  for (const char* name : {"Easter Day", "Luke, Evangelist, St.", "Corpus Christi", "Sunday: Advent 1",
                           "John the Baptist, Nativity of", "Christmas Day"}) {
    const std::vector<DayNumber> found = Days({std::string("feast=") + name});
    std::vector<DayNumber> listed;
    for (int32_t y = ecc::kFirstJulianYear; y <= 9999; ++y) {
      TCalJG cal;
      cal.SetDate(1, 1, y, 0, 0, 0);
      TCEvJG events(cal, 1);
      const std::vector<std::string> names = events.FestivalNames();
      const int32_t i = ecc::FindFestival(names, name);
      if (i >= 0) listed.push_back(events.FestivalDay(i, y));
    }
    EXPECT_EQ(found.size(), listed.size()) << name;
    EXPECT_EQ(found, listed) << name;
  }
}

// The generators give the days a walk of every day gives.
TEST(Finder, GeneratorsAgreeWithADayByDayWalk) {
  const TAstroCalc astro;
  const DayNumber first = GregorianDay(1, 1, 1990), last = GregorianDay(31, 12, 1999);
  std::vector<DayNumber> full, spring;
  for (DayNumber n = first; n <= last; ++n) {
    double hour = 0;
    if (astro.MoonPhaseOnDay(n - JDOffset, hour) == 1) full.push_back(n);
  }
  EXPECT_EQ(Labels(Days({"moon=full"}, 1990, 1999)), Labels(full));
  // Spring runs from the equinox's day to the day before the solstice's.
  bool in = false;
  for (DayNumber n = GregorianDay(1, 1, 1989); n <= last; ++n) {
    double hour = 0;
    const int32_t q = astro.SeasonOnDay(n - JDOffset, hour);
    if (q == 0) in = true;
    if (q == 1) in = false;
    if (in && n >= first) spring.push_back(n);
  }
  EXPECT_EQ(Days({"season=spring"}, 1990, 1999), spring);

  // A Jewish date with its leap-year month names, against the engine.
  std::vector<DayNumber> adar;
  TCalJew jew;
  for (DayNumber n = first; n <= last; ++n) {
    jew.SetDayNumber(n);
    const char* name = jew.MonthName(jew.MonthInYear(), jew.year);
    if (jew.day == 14 && std::string(name) == "Veadar") adar.push_back(n);
  }
  EXPECT_FALSE(adar.empty());
  EXPECT_EQ(Days({"jewish=14 Veadar"}, 1990, 1999), adar);
  // A regnal year against the regnal engine.
  std::vector<DayNumber> reign;
  for (DayNumber n = JulianDay(1, 1, 1426); n <= JulianDay(31, 12, 1427); ++n) {
    const TCalReg cal(n, kToday);
    if (cal.IsDefined() && cal.year == 5 && cal.Reign() == reg::FindReign("Henry VI")) reign.push_back(n);
  }
  EXPECT_EQ(Days({"regnal=Henry VI:5"}), reign);
}

TEST(Finder, NoAnswerAndContradictionsFindNothing) {
  EXPECT_TRUE(Days({"weekday=monday", "weekday=tuesday"}).empty());
  EXPECT_TRUE(Days({"date=30 2"}).empty());
  EXPECT_TRUE(Days({"feast=Christmas Day", "date=26 12"}, 1900, 2000).empty());
  EXPECT_TRUE(Days({"regnal=Henry VI:5", "year=1500"}).empty());
  EXPECT_TRUE(Days({"moon=full", "moon=new"}, 2000, 2010).empty());
}

TEST(Finder, BoundsKeepToTheirYears) {
  const std::vector<DayNumber> days = Days({"day=1", "month=1"}, 1999, 2001);
  EXPECT_EQ(Labels(days),
            Labels({GregorianDay(1, 1, 1999), GregorianDay(1, 1, 2000), GregorianDay(1, 1, 2001)}));
  // Years before the era count astronomically.
  EXPECT_EQ(Days({"day=1", "month=1"}, 0, 0).size(), 1u);
  // A Jewish year from 1 Tishri.
  const std::vector<DayNumber> year = Days({"day=1", "month=Tishri"}, 5785, 5785, "jewish");
  ASSERT_EQ(year.size(), 1u);
  EXPECT_EQ(DayLabel(year[0]), DayLabel(GregorianDay(3, 10, 2024)));
}

TEST(Finder, RefusesWhatItCannotRead) {
  struct Case {
    std::vector<std::string> clues;
    const char* words;  // the message holds these
  };
  const std::vector<Case> cases = {
      {{"weekday=fredag"}, "'weekday=fredag': unknown weekday"},
      {{"colour=red"}, "unknown key 'colour'"},
      {{"friday"}, "a clue is KEY=VALUE"},
      {{"date=13"}, "expected a day and a month"},
      {{"date=32 1"}, "day"},
      {{"jewish=1 Smarch"}, "unknown month 'Smarch'"},
      {{"regnal=Henry XII:5"}, "unknown reign"},
      {{"regnal=Henry VI"}, "expected REIGN:YEAR"},
      {{"moon=gibbous"}, "unknown phase"},
      {{"season=monsoon"}, "unknown season"},
      {{"feast=Nonesuch Day"}, "no feast is called"},
      {{"year=10001"}, "year"},
      {{"weekday="}, "the value is empty"},
  };
  for (const Case& c : cases) {
    try {
      Days(c.clues);
      ADD_FAILURE() << c.clues[0] << " was read";
    } catch (const TInputError& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find(c.words), std::string::npos) << m;
      EXPECT_NE(m.find(c.clues[0]), std::string::npos) << m;
    }
  }
  // An ambiguous feast lists what it may be.
  try {
    Days({"feast=St John"});
    ADD_FAILURE() << "St John was read";
  } catch (const TInputError& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("ambiguous"), std::string::npos) << m;
    EXPECT_NE(m.find("'John, Evangelist, St.'"), std::string::npos) << m;
    EXPECT_NE(m.find("'John the Baptist, Nativity of'"), std::string::npos) << m;
  }
  EXPECT_EQ(FeastCandidates("New Year").size(), 2u);
  EXPECT_EQ(FeastCandidates("Jewish New Year"),
            std::vector<std::string>{"Jewish: Rosh Hoshanah (Feast of Trumpets)"});
  EXPECT_THROW(Days({"day=1"}, 2001, 2000), TInputError);
  EXPECT_THROW(Days({"day=1"}, 10001), TInputError);
  EXPECT_THROW(Days({"day=1"}, {}, {}, "mayan"), TInputError);
  EXPECT_THROW(Days({}), TInputError);
}

}  // namespace
}  // namespace vardex::finder
