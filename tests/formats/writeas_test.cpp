// A day in one line in other programs' forms: a table of days in every
// form, the refusals, and every day of the range read back where the
// program has a reader of the form.
#include "formats/writeas.h"

#include <gtest/gtest.h>

#include <string>

#include "base/input.h"
#include "cal/registry.h"
#include "formats/iso.h"
#include "support/day_label.h"

namespace vardex::formats {
namespace {

using testing::DayLabel;

constexpr DayNumber Day(int64_t julianDay) { return static_cast<DayNumber>(julianDay + JDOffset); }

constexpr const char* kGregorianModel = "http://www.wikidata.org/entity/Q1985727";
constexpr const char* kJulianModel = "http://www.wikidata.org/entity/Q1985786";

std::string Wikidata(const std::string& time, const char* model) {
  return "{\"time\":\"" + time + "T00:00:00Z\",\"timezone\":0,\"before\":0,\"after\":0,\"precision\":11," +
         "\"calendarmodel\":\"" + model + "\"}";
}

struct TCase {
  const char* what;
  int64_t julianDay;
  TWriteIn in;
  const char *iso, *edtf, *gedcom, *gedcom7, *tei;
  std::string wikidata;
};

TEST(WriteAs, KnownDaysInEveryForm) {
  const TCase cases[] = {
      {"the last Julian day of Rome's change", 2299160, TWriteIn::kUsual, "1582-10-14", "1582-10-14",
       "@#DJULIAN@ 4 OCT 1582", "JULIAN 4 OCT 1582",
       "<date calendar=\"#julian\" when=\"1582-10-14\">4 October 1582</date>",
       Wikidata("+1582-10-04", kJulianModel)},
      {"the first Gregorian day", 2299161, TWriteIn::kUsual, "1582-10-15", "1582-10-15", "15 OCT 1582",
       "15 OCT 1582", "<date calendar=\"#gregorian\" when=\"1582-10-15\">15 October 1582</date>",
       Wikidata("+1582-10-15", kGregorianModel)},
      {"1 January A.D. 1, Julian", 1721424, TWriteIn::kUsual, "0000-12-30", "0000-12-30",
       "@#DJULIAN@ 1 JAN 1", "JULIAN 1 JAN 1",
       "<date calendar=\"#julian\" when=\"-0001-12-30\">1 January 1</date>",
       Wikidata("+0001-01-01", kJulianModel)},
      {"1 January A.D. 1, Gregorian", 1721426, TWriteIn::kGregorian, "0001-01-01", "0001-01-01", "1 JAN 1",
       "1 JAN 1", "<date calendar=\"#gregorian\" when=\"0001-01-01\">1 January 1</date>",
       Wikidata("+0001-01-03", kJulianModel)},
      {"the Ides of March, 44 B.C.", 1705426, TWriteIn::kUsual, "-0043-03-13", "-0043-03-13",
       "@#DJULIAN@ 15 MAR 44 B.C.", "JULIAN 15 MAR 44 BCE",
       "<date calendar=\"#julian\" when=\"-0044-03-13\">15 March 44 B.C.</date>",
       Wikidata("-0044-03-15", kJulianModel)},
      {"the Ides of March, Gregorian", 1705426, TWriteIn::kGregorian, "-0043-03-13", "-0043-03-13",
       "13 MAR 44 B.C.", "13 MAR 44 BCE",
       "<date calendar=\"#gregorian\" when=\"-0044-03-13\">13 March 44 B.C.</date>",
       Wikidata("-0044-03-15", kJulianModel)},
      {"21 February 1751 in the Julian calendar", 2360651, TWriteIn::kJulian, "1751-02-21", "1751-02-21",
       "@#DJULIAN@ 10 FEB 1751", "JULIAN 10 FEB 1751",
       "<date calendar=\"#julian\" when=\"1751-02-21\">10 February 1751</date>",
       Wikidata("+1751-02-21", kGregorianModel)},
      {"Purim of a leap year, in Adar II", 2460394, TWriteIn::kHebrew, "2024-03-24", "2024-03-24",
       "@#DHEBREW@ 14 ADS 5784", "HEBREW 14 ADS 5784",
       "<date calendar=\"#hebrew\" when=\"2024-03-24\">14 Veadar 5784</date>",
       Wikidata("+2024-03-24", kGregorianModel)},
      {"Purim Katan, in Adar I", 2460364, TWriteIn::kHebrew, "2024-02-23", "2024-02-23",
       "@#DHEBREW@ 14 ADR 5784", "HEBREW 14 ADR 5784",
       "<date calendar=\"#hebrew\" when=\"2024-02-23\">14 Adar 5784</date>",
       Wikidata("+2024-02-23", kGregorianModel)},
      {"Rosh Hashanah 5784", 2460204, TWriteIn::kHebrew, "2023-09-16", "2023-09-16", "@#DHEBREW@ 1 TSH 5784",
       "HEBREW 1 TSH 5784", "<date calendar=\"#hebrew\" when=\"2023-09-16\">1 Tishri 5784</date>",
       Wikidata("+2023-09-16", kGregorianModel)},
      {"1 Vendémiaire an 2", 2376205, TWriteIn::kRepublican, "1793-09-22", "1793-09-22",
       "@#DFRENCH R@ 1 VEND 2", "FRENCH_R 1 VEND 2",
       "<date calendar=\"#republican\" when=\"1793-09-22\">1 Vendémiaire an 2</date>",
       Wikidata("+1793-09-22", kGregorianModel)},
      {"the first complementary day of an 1", 2376200, TWriteIn::kRepublican, "1793-09-17", "1793-09-17",
       "@#DFRENCH R@ 1 COMP 1", "FRENCH_R 1 COMP 1",
       "<date calendar=\"#republican\" when=\"1793-09-17\">1 Sanculotide an 1</date>",
       Wikidata("+1793-09-17", kGregorianModel)},
      {"the first day of the Republic", 2375840, TWriteIn::kRepublican, "1792-09-22", "1792-09-22",
       "@#DFRENCH R@ 1 VEND 1", "FRENCH_R 1 VEND 1",
       "<date calendar=\"#republican\" when=\"1792-09-22\">1 Vendémiaire an 1</date>",
       Wikidata("+1792-09-22", kGregorianModel)},
      {"31 December 9999", 5373484, TWriteIn::kUsual, "9999-12-31", "9999-12-31", "31 DEC 9999",
       "31 DEC 9999", "<date calendar=\"#gregorian\" when=\"9999-12-31\">31 December 9999</date>",
       Wikidata("+9999-12-31", kGregorianModel)},
      {"the last day of the range", kLastJulianDay, TWriteIn::kUsual, "+10000-03-13", nullptr, "13 MAR 10000",
       "13 MAR 10000", "<date calendar=\"#gregorian\" when=\"10000-03-13\">13 March 10000</date>",
       Wikidata("+10000-03-13", kGregorianModel)},
      {"the first day of the range", kFirstJulianDay, TWriteIn::kUsual, "-9999-10-16", "-9999-10-16",
       "@#DJULIAN@ 1 JAN 9999 B.C.", "JULIAN 1 JAN 9999 BCE",
       "<date calendar=\"#julian\" when=\"-10000-10-16\">1 January 9999 B.C.</date>",
       Wikidata("-9999-01-01", kJulianModel)},
      {"the first day of the range, Gregorian", kFirstJulianDay, TWriteIn::kGregorian, "-9999-10-16",
       "-9999-10-16", "16 OCT 10000 B.C.", "16 OCT 10000 BCE",
       "<date calendar=\"#gregorian\" when=\"-10000-10-16\">16 October 10000 B.C.</date>",
       Wikidata("-9999-01-01", kJulianModel)},
      {"Wikidata's own example", 2242195, TWriteIn::kUsual, "1426-10-27", "1426-10-27",
       "@#DJULIAN@ 18 OCT 1426", "JULIAN 18 OCT 1426",
       "<date calendar=\"#julian\" when=\"1426-10-27\">18 October 1426</date>",
       Wikidata("+1426-10-18", kJulianModel)},
  };
  for (const TCase& c : cases) {
    const DayNumber n = Day(c.julianDay);
    SCOPED_TRACE(std::string(c.what) + ", " + DayLabel(n));
    EXPECT_EQ(WriteAs(n, TWriteAs::kIso, c.in), c.iso);
    if (c.edtf) {
      EXPECT_EQ(WriteAs(n, TWriteAs::kEdtf, c.in), c.edtf);
    } else {
      EXPECT_THROW(WriteAs(n, TWriteAs::kEdtf, c.in), TInputError);
    }
    EXPECT_EQ(WriteAs(n, TWriteAs::kGedcom, c.in), c.gedcom);
    EXPECT_EQ(WriteAs(n, TWriteAs::kGedcom7, c.in), c.gedcom7);
    EXPECT_EQ(WriteAs(n, TWriteAs::kTei, c.in), c.tei);
    EXPECT_EQ(WriteAs(n, TWriteAs::kWikidata, c.in), c.wikidata);
  }
}

// The message of the refusal of one day in one form.
std::string Refusal(int64_t julianDay, TWriteAs format, TWriteIn in) {
  try {
    WriteAs(Day(julianDay), format, in);
  } catch (const TInputError& e) {
    return e.what();
  }
  return "(written)";
}

TEST(WriteAs, DaysOutsideTheFormOrTheCalendarAreRefusedNamingThem) {
  EXPECT_EQ(Refusal(5373485, TWriteAs::kEdtf, TWriteIn::kUsual),
            "+10000-01-01 (Julian Day 5373485) lies in a year of five digits, which EDTF writes only alone "
            "(Y10000), never with a month and day");
  EXPECT_EQ(WriteAs(Day(5373484), TWriteAs::kEdtf), "9999-12-31");

  // The day before 1 Tishri A.M. 1, and 1 Tishri itself.
  const int64_t tishri1 = jew::kFirstDay - JDOffset;
  EXPECT_EQ(
      Refusal(tishri1 - 1, TWriteAs::kGedcom, TWriteIn::kHebrew),
      "-3760-09-06 (Julian Day 347997) lies before the Hebrew calendar, which begins on 1 Tishri A.M. 1 "
      "(7 October 3761 B.C., Julian)");
  EXPECT_EQ(WriteAs(Day(tishri1), TWriteAs::kGedcom7, TWriteIn::kHebrew), "HEBREW 1 TSH 1");
  EXPECT_EQ(Refusal(tishri1 - 1, TWriteAs::kTei, TWriteIn::kHebrew),
            Refusal(tishri1 - 1, TWriteAs::kGedcom, TWriteIn::kHebrew));

  EXPECT_EQ(Refusal(2375839, TWriteAs::kGedcom7, TWriteIn::kRepublican),
            "1792-09-21 (Julian Day 2375839) lies before the French Republican calendar, which begins on "
            "1 Vendémiaire an 1 (22 September 1792)");
  EXPECT_NE(Refusal(2375839, TWriteAs::kTei, TWriteIn::kRepublican).find("lies before the French Republican"),
            std::string::npos);

  // Outside the program's range, in any form.
  for (const TWriteAsName& f : kWriteAsNames) {
    EXPECT_NE(Refusal(kFirstJulianDay - 1, f.format, TWriteIn::kUsual).find("outside the accepted range"),
              std::string::npos)
        << f.name;
    EXPECT_NE(Refusal(kLastJulianDay + 1, f.format, TWriteIn::kUsual).find("outside the accepted range"),
              std::string::npos)
        << f.name;
  }
}

TEST(WriteAs, TheUsualCalendarChangesOn15October1582) {
  // Each form names its calendar on the day before the change, none on it.
  EXPECT_EQ(WriteAs(Day(2299160), TWriteAs::kGedcom).rfind("@#DJULIAN@ ", 0), 0u);
  EXPECT_EQ(WriteAs(Day(2299161), TWriteAs::kGedcom), "15 OCT 1582");
  EXPECT_EQ(WriteAs(Day(2299160), TWriteAs::kGedcom, TWriteIn::kGregorian), "14 OCT 1582");
  EXPECT_EQ(WriteAs(Day(2299161), TWriteAs::kGedcom, TWriteIn::kJulian), "@#DJULIAN@ 5 OCT 1582");
  EXPECT_EQ(WriteAs(Day(2299161), TWriteAs::kTei, TWriteIn::kJulian),
            "<date calendar=\"#julian\" when=\"1582-10-15\">5 October 1582</date>");
  // Forms without a calendar of their own ignore --in's choice.
  EXPECT_EQ(WriteAs(Day(2299160), TWriteAs::kWikidata, TWriteIn::kGregorian),
            WriteAs(Day(2299160), TWriteAs::kWikidata));
  EXPECT_EQ(WriteAs(Day(2299160), TWriteAs::kIso, TWriteIn::kHebrew), "1582-10-14");
}

// ISO and EDTF texts read back as the same day by the ISO reader, over the
// whole range.
TEST(WriteAs, EveryDayOfTheRangeReadsBack) {
  const DayNumber first = Day(kFirstJulianDay);
  const DayNumber last = Day(kLastJulianDay);
  for (DayNumber n = first; n <= last; ++n) {
    const std::string iso = WriteAs(n, TWriteAs::kIso);
    ASSERT_EQ(ParseIsoDay(iso), n) << DayLabel(n);
    if (n <= Day(5373484)) {
      ASSERT_EQ(ParseIsoDay(WriteAs(n, TWriteAs::kEdtf)), n) << DayLabel(n);
    }
  }
}

TEST(WriteAs, TeiWhenAndWikidataTimeMatchTheIsoDate) {
  // `when` is the ISO date with the B.C. years one further out; Wikidata's
  // time is it too from 15 October 1582, with a sign always.
  for (int64_t jd = kFirstJulianDay; jd <= kLastJulianDay; jd += 97) {
    const DayNumber n = Day(jd);
    const std::string iso = IsoText(n);
    const std::string tei = TeiDate(n, TWriteIn::kGregorian);
    const std::size_t at = tei.find("when=\"") + 6;
    const std::string when = tei.substr(at, tei.find('"', at) - at);
    const int64_t isoYear = std::stoll(iso.substr(0, iso.find('-', 1)));
    const int64_t whenYear = std::stoll(when.substr(0, when.find('-', 1)));
    ASSERT_EQ(whenYear, isoYear <= 0 ? isoYear - 1 : isoYear) << DayLabel(n) << " " << tei;
    ASSERT_EQ(when.substr(when.size() - 6), iso.substr(iso.size() - 6)) << DayLabel(n);
    if (n >= kFirstGregorianDay) {
      const std::string time = WikidataTime(n);
      ASSERT_EQ(time.substr(9, iso.size() + (iso[0] == '+' ? 0 : 1)), (iso[0] == '+' ? "" : "+") + iso)
          << DayLabel(n);
    }
  }
}

}  // namespace
}  // namespace vardex::formats
