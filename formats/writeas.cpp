#include "formats/writeas.h"

#include "base/format.h"
#include "base/input.h"
#include "cal/gregorian.h"
#include "cal/jewish.h"
#include "cal/julian.h"
#include "cal/registry.h"
#include "cal/republican.h"
#include "formats/iso.h"

namespace vardex::formats {

namespace {

// GEDCOM's month codes: the Gregorian and Julian months, the Hebrew ones in
// the order of a leap year (ADR is Adar I there, ADS Adar II, as the engine
// holds them), and the French Republican ones with COMP for the
// complementary days.
constexpr std::array<const char*, 12> kGedcomMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                       "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr std::array<const char*, 13> kGedcomHebrewMonths = {"TSH", "CSH", "KSL", "TVT", "SHV", "ADR", "ADS",
                                                             "NSN", "IYR", "SVN", "TMZ", "AAV", "ELL"};
constexpr std::array<const char*, 13> kGedcomFrenchMonths = {
    "VEND", "BRUM", "FRIM", "NIVO", "PLUV", "VENT", "GERM", "FLOR", "PRAI", "MESS", "THER", "FRUC", "COMP"};

// Wikibase's calendar models, items of Wikidata.
constexpr const char* kGregorianModel = "http://www.wikidata.org/entity/Q1985727";
constexpr const char* kJulianModel = "http://www.wikidata.org/entity/Q1985786";

// The day named in a refusal: "-3760-09-06 (Julian Day 363521)".
std::string DayShown(DayNumber n) {
  return Format("%s (Julian Day %lld)", IsoText(n).c_str(), static_cast<long long>(n) - JDOffset);
}

// The day in the Julian calendar, the year from 1 January, or in the
// Gregorian.
TCalDate DateIn(DayNumber n, bool julian) {
  if (julian) {
    const TCalJul j(n, jul::kStyleJanuary);
    return {j.day, j.month, j.year, j.bc};
  }
  const TCalGreg g(n);
  return {g.day, g.month, g.year, g.bc};
}

// The calendar a date is written in, kUsual resolved.
TWriteIn CalendarOf(DayNumber n, TWriteIn in) {
  if (in != TWriteIn::kUsual) return in;
  return n < kFirstGregorianDay ? TWriteIn::kJulian : TWriteIn::kGregorian;
}

// The day in the Hebrew calendar; refused where the engine has no year.
TCalJew HebrewDay(DayNumber n) {
  if (n < jew::kFirstDay)
    throw TInputError(
        Format("%s lies before the Hebrew calendar, which begins on 1 Tishri A.M. 1 "
               "(7 October 3761 B.C., Julian)",
               DayShown(n).c_str()));
  if (n > jew::kLastExactDay)
    throw TInputError(Format("%s lies after the last day of the Hebrew calendar here", DayShown(n).c_str()));
  return TCalJew(n);
}

// The day in the French Republican calendar; refused outside its range.
TCalFrr RepublicanDay(DayNumber n) {
  if (n < frr::kFirstDay)
    throw TInputError(
        Format("%s lies before the French Republican calendar, which begins on "
               "1 Vendémiaire an 1 (22 September 1792)",
               DayShown(n).c_str()));
  if (n > frr::kLastExactDay)
    throw TInputError(
        Format("%s lies after the last day of the French Republican calendar here", DayShown(n).c_str()));
  return TCalFrr(n);
}

// The digits of |year|, at least `width` of them, after its sign: '-' for
// a negative year, `plus` for another.
void AppendYear(int64_t year, int width, const char* plus, std::string& out) {
  out += year < 0 ? "-" : plus;
  const std::string digits = std::to_string(year < 0 ? -year : year);
  if (static_cast<int>(digits.size()) < width)
    out.append(static_cast<std::size_t>(width) - digits.size(), '0');
  out += digits;
}

void AppendTwoDigits(int32_t value, std::string& out) {
  out += static_cast<char>('0' + value / 10);
  out += static_cast<char>('0' + value % 10);
}

// Text as XML holds it in an attribute or an element.
std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// XML Schema 1.0 dates, which TEI's `when` takes: proleptic Gregorian,
// B.C. years negative without a year 0, no '+' before a fifth digit.
std::string TeiWhen(DayNumber n) {
  const TCalGreg g(n);
  std::string out;
  AppendYear(g.bc ? -static_cast<int64_t>(g.year) : g.year, 4, "", out);
  out += '-';
  AppendTwoDigits(g.month, out);
  out += '-';
  AppendTwoDigits(g.day, out);
  return out;
}

}  // namespace

std::string EdtfText(DayNumber n) {
  const TCalGreg g(n);
  const int64_t year = greg::AstronomicalYear(g.year, g.bc);
  if (year > 9999 || year < -9999)
    throw TInputError(
        Format("%s lies in a year of five digits, which EDTF writes only alone (Y%lld), "
               "never with a month and day",
               DayShown(n).c_str(), static_cast<long long>(year)));
  return IsoText(n);
}

std::string GedcomText(DayNumber n, TGedcomVersion version, TWriteIn in) {
  const bool v7 = version == TGedcomVersion::k70;
  const TWriteIn calendar = CalendarOf(n, in);
  if (calendar == TWriteIn::kHebrew) {
    const TCalJew h = HebrewDay(n);
    return Format("%s %d %s %d", v7 ? "HEBREW" : "@#DHEBREW@", h.day,
                  kGedcomHebrewMonths[static_cast<std::size_t>(h.month - 1)], h.year);
  }
  if (calendar == TWriteIn::kRepublican) {
    const TCalFrr f = RepublicanDay(n);
    return Format("%s %d %s %d", v7 ? "FRENCH_R" : "@#DFRENCH R@", f.day,
                  kGedcomFrenchMonths[static_cast<std::size_t>(f.month - 1)], f.year);
  }
  const bool julian = calendar == TWriteIn::kJulian;
  const TCalDate d = DateIn(n, julian);
  // Gregorian is the calendar of a date that names none.
  const char* escape = !julian ? "" : v7 ? "JULIAN " : "@#DJULIAN@ ";
  const char* epoch = !d.bc ? "" : v7 ? " BCE" : " B.C.";
  return Format("%s%d %s %d%s", escape, d.day, kGedcomMonths[static_cast<std::size_t>(d.month - 1)], d.year,
                epoch);
}

std::string TeiDate(DayNumber n, TWriteIn in) {
  const TWriteIn calendar = CalendarOf(n, in);
  const char* id = "#gregorian";
  std::string shown;
  if (calendar == TWriteIn::kHebrew) {
    const TCalJew h = HebrewDay(n);
    id = "#hebrew";
    shown = Format("%d %s %d", h.day, jew::MonthName(h.month), h.year);
  } else if (calendar == TWriteIn::kRepublican) {
    const TCalFrr f = RepublicanDay(n);
    id = "#republican";
    shown = Format("%d %s an %d", f.day, frr::MonthName(f.month), f.year);
  } else {
    const bool julian = calendar == TWriteIn::kJulian;
    const TCalDate d = DateIn(n, julian);
    if (julian) id = "#julian";
    shown = Format("%d %s %d%s", d.day, greg::MonthName(d.month), d.year, d.bc ? " B.C." : "");
  }
  return Format("<date calendar=\"%s\" when=\"%s\">%s</date>", XmlEscaped(id).c_str(),
                XmlEscaped(TeiWhen(n)).c_str(), XmlEscaped(shown).c_str());
}

std::string WikidataTime(DayNumber n) {
  const bool julian = n < kFirstGregorianDay;
  const TCalDate g = DateIn(n, julian);
  std::string time;
  AppendYear(g.bc ? -static_cast<int64_t>(g.year) : g.year, 4, "+", time);
  time += '-';
  AppendTwoDigits(g.month, time);
  time += '-';
  AppendTwoDigits(g.day, time);
  time += "T00:00:00Z";
  return Format(
      "{\"time\":\"%s\",\"timezone\":0,\"before\":0,\"after\":0,\"precision\":11,\"calendarmodel\":\"%s\"}",
      time.c_str(), julian ? kJulianModel : kGregorianModel);
}

std::string WriteAs(DayNumber n, TWriteAs format, TWriteIn in) {
  CheckedInRange(n);
  switch (format) {
    case TWriteAs::kIso:
      return IsoText(n);
    case TWriteAs::kEdtf:
      return EdtfText(n);
    case TWriteAs::kGedcom:
      return GedcomText(n, TGedcomVersion::k551, in);
    case TWriteAs::kGedcom7:
      return GedcomText(n, TGedcomVersion::k70, in);
    case TWriteAs::kTei:
      return TeiDate(n, in);
    case TWriteAs::kWikidata:
      return WikidataTime(n);
  }
  return IsoText(n);
}

}  // namespace vardex::formats
