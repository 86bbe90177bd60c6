// A day written in one line in the forms other programs read: ISO 8601,
// EDTF, a GEDCOM 5.5.1 or 7.0 date value, a TEI <date> element and a
// Wikibase time value.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "cal/calbase.h"
#include "formats/gedcomdate.h"

namespace vardex::formats {

enum class TWriteAs : uint8_t { kIso, kEdtf, kGedcom, kGedcom7, kTei, kWikidata };

// The calendar of a GEDCOM or TEI date. kUsual is what those formats
// expect without being told: the Julian calendar before 15 October 1582,
// the Gregorian from then on.
enum class TWriteIn : uint8_t { kUsual, kGregorian, kJulian, kHebrew, kRepublican };

struct TWriteAsName {
  const char* name;  // as --as names it
  TWriteAs format;
};
inline constexpr std::array<TWriteAsName, 6> kWriteAsNames = {{
    {"iso", TWriteAs::kIso},
    {"edtf", TWriteAs::kEdtf},
    {"gedcom", TWriteAs::kGedcom},
    {"gedcom7", TWriteAs::kGedcom7},
    {"tei", TWriteAs::kTei},
    {"wikidata", TWriteAs::kWikidata},
}};

struct TWriteInName {
  const char* name;  // as --in names it
  TWriteIn calendar;
};
inline constexpr std::array<TWriteInName, 5> kWriteInNames = {{
    {"gregorian", TWriteIn::kGregorian},
    {"julian", TWriteIn::kJulian},
    {"hebrew", TWriteIn::kHebrew},
    {"jewish", TWriteIn::kHebrew},
    {"republican", TWriteIn::kRepublican},
}};

// Whether the format is written in a chosen calendar (GEDCOM and TEI).
constexpr bool TakesCalendar(TWriteAs format) {
  return format == TWriteAs::kGedcom || format == TWriteAs::kGedcom7 || format == TWriteAs::kTei;
}

// The first day of the Gregorian calendar, 15 October 1582.
inline constexpr DayNumber kFirstGregorianDay = 2299161 + JDOffset;

// "1751-02-21", "-0043-03-13", "+10000-01-01": IsoText.
// EDTF: the same for the years -9999 to 9999; a day of a later year is a
// TInputError, since EDTF writes a year of five digits only alone
// ("Y10000"), never with its month and day.
std::string EdtfText(DayNumber n);

// "21 FEB 1751", "@#DJULIAN@ 10 FEB 1582", "15 MAR 44 B.C.",
// "@#DHEBREW@ 1 TSH 5784", "@#DFRENCH R@ 1 VEND 2"; for 7.0 "JULIAN 10 FEB
// 1582", "15 MAR 44 BCE", "HEBREW 1 TSH 5784", "FRENCH_R 1 VEND 2".
std::string GedcomText(DayNumber n, TGedcomVersion version, TWriteIn in = TWriteIn::kUsual);

// <date calendar="#julian" when="1582-10-14">4 October 1582</date>: `when`
// in the proleptic Gregorian calendar as XML Schema 1.0 writes it (no year
// 0: 1 B.C. is -0001), the text in the chosen calendar.
std::string TeiDate(DayNumber n, TWriteIn in = TWriteIn::kUsual);

// {"time":"+1426-10-18T00:00:00Z",...,"calendarmodel":"http://www.wikidata.org/entity/Q1985786"}:
// the Julian date and model before 15 October 1582, the Gregorian ones from
// then on; B.C. years negative as Wikibase numbers them (44 B.C. is -0044).
std::string WikidataTime(DayNumber n);

// The day in `format`, without a line end. A day outside the program's
// range, or outside the chosen calendar (Hebrew before 1 Tishri A.M. 1,
// French Republican before 1 Vendémiaire an 1), is a TInputError naming it.
std::string WriteAs(DayNumber n, TWriteAs format, TWriteIn in = TWriteIn::kUsual);

}  // namespace vardex::formats
