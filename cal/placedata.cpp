// The place profiles. Each row: code, name, the calendars with the first
// day each was in force, the New Year's Day and year count with the first
// day of each, and where the facts come from. A change is written as the
// first day of the new reckoning; the day before it is the old one's last.
//
// Sources, cited by row:
//  [ES] Explanatory Supplement to the Astronomical Almanac (1961, repr.
//       1977), the table of the adoption of the Gregorian calendar.
//  [G]  H. Grotefend, Taschenbuch der Zeitrechnung des deutschen
//       Mittelalters und der Neuzeit (1898 and later editions).
//  [C]  A. Cappelli, Cronologia, cronografia e calendario perpetuo
//       (1906 and later editions): the Italian styles of the year.
//  [B]  J. J. Bond, Handy-book of Rules and Tables for Verifying Dates
//       (1866): the English and Scottish years.
//  [P]  E. Poulsen, The transition from Julian to Gregorian calendar,
//       Rundetaarn observatory, Copenhagen (weekday pairs of each change).
//  [W]  List of adoption dates of the Gregorian calendar by country,
//       Wikipedia (after Grotefend and Giry).
//  [H]  Calendars and time, Christiaan Huygens web, Huygens Institute
//       (KNAW): the changes of Holland, Zeeland and Brabant.
//  [K]  Kalcalc, appendix 1: the regions and their dates (grijsbaard.nl),
//       for the Dutch provinces and the city of Groningen.
//  [S]  Stranitsy istorii, 1492.09.14 (slovar.cc): the New Year moved to
//       1 September in 1492, and the decree of 20 December 7208.
//  [R]  Vremya utverzhdeniya grigorianskogo kalendarya (the adoption of
//       the Gregorian calendar), table at sci.aha.ru/ALL/a14.htm.
// Places whose dates these sources give differently (Romania, Serbia,
// Turkey) are left out until a source settles them. Where a row's source
// gives no New Year's Day, the year is counted from 1 January.
#include <array>

#include "cal/places.h"

namespace vardex::place {

namespace {

using enum TCalendar;
using enum TNewYear;
using enum TEra;

constexpr TCalendarPeriod kJulianAlways = {kAlways, kJulian};
constexpr TYearPeriod kJanuaryAlways = {kAlways, kJanuary, kChristian};

// A place that went from the Julian calendar to the Gregorian on one day
// and counted its years from 1 January throughout.
constexpr TPlace Reformed(const char* code, const char* name, DayNumber firstGregorian, const char* source) {
  return TPlace{.code = code,
                .name = name,
                .calendarPeriods = {kJulianAlways, TCalendarPeriod{firstGregorian, kGregorian}},
                .calendarCount = 2,
                .yearPeriods = {kJanuaryAlways},
                .yearCount = 1,
                .source = source};
}

// The Italian cities that took the reform with Rome but kept their own
// New Year's Day until `january`.
constexpr TPlace ItalianStyle(const char* code, const char* name, TNewYear style, DayNumber january,
                              const char* source) {
  return TPlace{
      .code = code,
      .name = name,
      .calendarPeriods = {kJulianAlways, TCalendarPeriod{GregorianDay(15, 10, 1582), kGregorian}},
      .calendarCount = 2,
      .yearPeriods = {TYearPeriod{kAlways, style, kChristian}, TYearPeriod{january, kJanuary, kChristian}},
      .yearCount = 2,
      .source = source};
}

// England's and Scotland's year: from 25 March until `january`.
constexpr TPlace British(const char* code, const char* name, DayNumber january, const char* source) {
  return TPlace{
      .code = code,
      .name = name,
      .calendarPeriods = {kJulianAlways, TCalendarPeriod{GregorianDay(14, 9, 1752), kGregorian}},
      .calendarCount = 2,
      .yearPeriods = {TYearPeriod{kAlways, kLadyDay, kChristian}, TYearPeriod{january, kJanuary, kChristian}},
      .yearCount = 2,
      .source = source};
}

constexpr std::array kPlaces = {
    // Thursday 4 October 1582, Friday 15 October: the bull's own days. [ES] [P]
    Reformed("rome", "Rome, the Papal States, Spain, Portugal, Poland-Lithuania", GregorianDay(15, 10, 1582),
             "Explanatory Supplement; Poulsen"),
    // 9 December 1582, 20 December; the edict of Roussillon (1564) moved
    // the New Year from Easter to 1 January from 1567. [ES] [G]
    TPlace{.code = "france",
           .name = "France",
           .calendarPeriods = {kJulianAlways, TCalendarPeriod{GregorianDay(20, 12, 1582), kGregorian}},
           .calendarCount = 2,
           .yearPeriods = {TYearPeriod{kAlways, kEaster, kChristian},
                           TYearPeriod{JulianDay(1, 1, 1567), kJanuary, kChristian}},
           .yearCount = 2,
           .source = "Explanatory Supplement; Grotefend"},
    // The Calendar Act 1750: 2 September 1752, 14 September; the year
    // 1751 ran from 25 March to 31 December. [B] [ES]
    British("britain", "Great Britain, Ireland and the colonies", JulianDay(1, 1, 1752),
            "Bond; Explanatory Supplement"),
    // Scotland counted from 1 January from 1600 (Privy Council, 1599). [B]
    British("scotland", "Scotland", JulianDay(1, 1, 1600), "Bond"),
    // 29 February 1700 left out; 29 and 30 February 1712 back to the
    // Julian; 17 February 1753, 1 March. [ES] [P] [W]
    TPlace{.code = "sweden",
           .name = "Sweden with Finland",
           .calendarPeriods = {kJulianAlways, TCalendarPeriod{JulianDay(29, 2, 1700), kSwedish},
                               TCalendarPeriod{JulianDay(1, 3, 1712), kJulian},
                               TCalendarPeriod{GregorianDay(1, 3, 1753), kGregorian}},
           .calendarCount = 4,
           .yearPeriods = {kJanuaryAlways},
           .yearCount = 1,
           .source = "Explanatory Supplement; Poulsen; Wikipedia list"},
    // Sunday 18 February 1700, Monday 1 March. [ES] [P]
    Reformed("denmark", "Denmark-Norway", GregorianDay(1, 3, 1700), "Explanatory Supplement; Poulsen"),
    Reformed("germany-protestant", "The Protestant states of Germany", GregorianDay(1, 3, 1700),
             "Explanatory Supplement; Poulsen"),
    // Years of the Creation from 1 March, from 1 September from 1492 by the
    // Moscow council of that year (the short year 7000 ended on 31 August),
    // to 31 December 7208; A.D. years from 1 January 1700 (Peter I's decree
    // of 20 December 7208); 31 January 1918, 14 February. [G] [ES] [S]
    TPlace{.code = "russia",
           .name = "Russia",
           .calendarPeriods = {kJulianAlways, TCalendarPeriod{GregorianDay(14, 2, 1918), kGregorian}},
           .calendarCount = 2,
           .yearPeriods = {TYearPeriod{kAlways, kMarch, kCreation},
                           TYearPeriod{JulianDay(1, 9, 1492), kSeptember, kCreation},
                           TYearPeriod{JulianDay(1, 1, 1700), kJanuary, kChristian}},
           .yearCount = 3,
           .source = "Grotefend; Explanatory Supplement; Stranitsy istorii"},
    // 15 February 1923, 1 March. [ES] [W]
    Reformed("greece", "Greece", GregorianDay(1, 3, 1923), "Explanatory Supplement; Wikipedia list"),
    // More veneto: the year from 1 March, until the Republic's end. [C]
    ItalianStyle("venice", "Venice", kMarch, GregorianDay(1, 1, 1798), "Cappelli"),
    // Stile fiorentino and stile pisano, both ended by the decree of 1749
    // from 1 January 1750. [C]
    ItalianStyle("florence", "Florence", kLadyDay, GregorianDay(1, 1, 1750), "Cappelli"),
    ItalianStyle("pisa", "Pisa", kLadyDayPisa, GregorianDay(1, 1, 1750), "Cappelli"),
    // Saturday 5 October 1583, Sunday 16 October. [P] [R]
    Reformed("bavaria", "Bavaria", GregorianDay(16, 10, 1583), "Poulsen; aha.ru table"),
    // 20 October 1583, 31 October. [W]
    Reformed("austria", "Lower and Upper Austria", GregorianDay(31, 10, 1583), "Wikipedia list"),
    // Saturday 11 January 1584, Sunday 22 January. [P]
    Reformed("switzerland-catholic", "The Catholic cantons of Switzerland", GregorianDay(22, 1, 1584),
             "Poulsen"),
    // Saturday 21 October 1587, Sunday 1 November. [P] [R]
    Reformed("hungary", "Hungary", GregorianDay(1, 11, 1587), "Poulsen; aha.ru table"),
    // Wednesday 22 August 1610, Thursday 2 September. [P] [R]; [W] gives 1612.
    Reformed("prussia", "The Duchy of Prussia", GregorianDay(2, 9, 1610), "Poulsen; aha.ru table"),
    // 14 December 1582, 25 December. [H] [K]
    Reformed("zeeland", "Zeeland and Brabant", GregorianDay(25, 12, 1582), "Huygens web; Kalcalc"),
    // 1 January 1583, 12 January. [H] [K]
    Reformed("holland", "Holland", GregorianDay(12, 1, 1583), "Huygens web; Kalcalc"),
    // Gregorian from 12 March 1583 (after Julian 1 March); back to the
    // Julian in 1594, 19 November (Gregorian) followed by 10 November, so
    // that nine dates came twice; Gregorian again with the province from
    // 12 January 1701. [K]
    TPlace{.code = "groningen",
           .name = "The city of Groningen",
           .calendarPeriods = {kJulianAlways, TCalendarPeriod{GregorianDay(12, 3, 1583), kGregorian},
                               TCalendarPeriod{GregorianDay(20, 11, 1594), kJulian},
                               TCalendarPeriod{GregorianDay(12, 1, 1701), kGregorian}},
           .calendarCount = 4,
           .yearPeriods = {kJanuaryAlways},
           .yearCount = 1,
           .source = "Kalcalc; Poulsen"},
    // Sunday 30 June 1700, Monday 12 July. [P] [K]
    Reformed("gelderland", "Gelderland", GregorianDay(12, 7, 1700), "Poulsen; Kalcalc"),
    // Saturday 30 November 1700, Sunday 12 December. [P] [K]
    Reformed("utrecht", "Utrecht and Overijssel", GregorianDay(12, 12, 1700), "Poulsen; Kalcalc"),
    // 30 April 1701, 12 May. [K] [W]
    Reformed("drenthe", "Drenthe", GregorianDay(12, 5, 1701), "Kalcalc; Wikipedia list"),
    // Tuesday 31 December 1700, Wednesday 12 January 1701. [P] [K]
    Reformed("friesland", "Friesland and the province of Groningen", GregorianDay(12, 1, 1701),
             "Poulsen; Kalcalc"),
    Reformed("switzerland-protestant", "Zurich, Bern, Basel, Schaffhausen and the Protestant cantons",
             GregorianDay(12, 1, 1701), "Poulsen"),
    // 31 March 1916, 14 April. [R]
    Reformed("bulgaria", "Bulgaria", GregorianDay(14, 4, 1916), "aha.ru table"),
};

}  // namespace

std::span<const TPlace> Places() { return kPlaces; }

}  // namespace vardex::place
