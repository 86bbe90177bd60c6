#include "formats/placedate.h"

#include "base/format.h"
#include "base/input.h"
#include "base/text.h"
#include "cal/gregorian.h"

namespace vardex::formats {

namespace {

using place::TEra;
using place::TPlace;
using place::TWrittenDate;

std::string MonthText(int32_t month) { return greg::MonthName(month); }

std::string DateText(int32_t day, int32_t month, const std::string& year, TEra era) {
  return Format("%d %s %s%s", day, MonthText(month).c_str(), year.c_str(),
                era == TEra::kCreation ? " A.M." : "");
}

// A day as the January count of its own calendar has it.
std::string JanuaryText(const TWrittenDate& w) {
  return Format("%d %s %d (%s)", w.day, MonthText(w.month).c_str(), w.januaryYear,
                place::CalendarName(w.calendar));
}

// Why a date that reads as a date names no day there.
[[noreturn]] void NoSuchDay(const TPlace& p, int32_t day, int32_t month, int32_t year, TEra era,
                            const std::string& text) {
  if (const auto gap = place::GapHolding(p, day, month, year, era))
    throw TInputError(Format("%s did not exist in %s: %s", text.c_str(), p.code, ChangeText(*gap).c_str()));
  // A date that no calendar has: 31 April, or 29 February of a common year.
  const int32_t januaryYear = era == TEra::kCreation ? year - place::kCreationOffset : year;
  bool someCalendar = false;
  for (const place::TCalendar c : {place::TCalendar::kJulian, place::TCalendar::kGregorian}) {
    const TCalDate back = place::DateOf(c, place::DayOf(c, day, month, januaryYear));
    someCalendar = someCalendar || (back.day == day && back.month == month);
  }
  if (!someCalendar) throw TInputError(Format("%s is not a date", text.c_str()));
  const place::TYearPeriod& rule = place::YearsOn(p, place::JulianDay(day, month, januaryYear));
  throw TInputError(Format("%s did not occur in %s, where the year then began on %s", text.c_str(), p.code,
                           place::NewYearName(rule.newYear)));
}

}  // namespace

TPlaceYear ParsePlaceYear(const std::string& text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string::npos) return {static_cast<int32_t>(ParseInteger(text, 1, 9999, "year")), 0};
  const std::string firstText = text.substr(0, slash), secondText = text.substr(slash + 1);
  if (!AllDigits(secondText) || secondText.size() > 4)
    throw TInputError("'" + Shown(text) + "' is not a year nor a dual year such as 1750/51");
  const int32_t first = static_cast<int32_t>(ParseInteger(firstText, 1, 9999, "year"));
  int32_t unit = 1;
  for (std::size_t i = 0; i < secondText.size(); ++i) unit *= 10;
  int32_t second = first - first % unit + static_cast<int32_t>(ParseInteger(secondText, 0, 9999, "year"));
  if (second < first) second += unit;
  if (second != first + 1)
    throw TInputError("'" + Shown(text) + "' is not a dual year: its two years must follow each other");
  return {first, second};
}

const TPlace* FindPlaceCode(const std::string& code) {
  const std::string folded = FoldName(code);
  return place::FindPlace(folded.c_str());
}

std::string ChangeText(const place::TChange& c) {
  const bool sameYear = c.lastOld.year == c.firstNew.year;
  const std::string last =
      sameYear ? Format("%d %s", c.lastOld.day, MonthText(c.lastOld.month).c_str()) : WrittenText(c.lastOld);
  const std::string first = sameYear ? Format("%d %s", c.firstNew.day, MonthText(c.firstNew.month).c_str())
                                     : WrittenText(c.firstNew);
  return last + " was followed by " + first;
}

std::string WrittenText(const TWrittenDate& date) {
  return DateText(date.day, date.month, std::to_string(date.year), date.era);
}

TPlaceReading ReadPlaceDate(const TPlace& where, int32_t day, int32_t month, const std::string& yearText) {
  const TPlaceYear year = ParsePlaceYear(yearText);
  TEra era = TEra::kChristian;
  const bool countsFromCreation = where.Years().front().era == TEra::kCreation;
  if (countsFromCreation && year.year >= kFirstCreationYear) {
    if (year.dual) throw TInputError("a year from the Creation has no dual form");
    if (year.year > kLastCreationYear)
      throw TInputError(Format("years from the Creation in %s run to %d; give later years A.D.", where.code,
                               kLastCreationYear));
    era = TEra::kCreation;
  } else if (countsFromCreation && year.year < kFirstRussianYearAD) {
    const TWrittenDate w = place::WrittenDate(where, place::JulianDay(day, month, year.year));
    // A year from the Creation below the first one read would be taken as
    // A.D.: such a day cannot be written there.
    if (w.year < kFirstCreationYear)
      throw TInputError(Format("%s counted its years from the Creation until %d, and read from the year %lld",
                               where.code, kFirstRussianYearAD - 1,
                               static_cast<long long>(kFirstCreationYear)));
    throw TInputError(Format("%s counted its years from the Creation until %d: write the year %d as %d A.M.",
                             where.code, kFirstRussianYearAD - 1, year.year, w.year));
  }

  TPlaceReading reading;
  reading.text = DateText(day, month, yearText, era);
  reading.days = year.dual ? place::DaysOfDual(where, day, month, year.year, year.dual)
                           : place::DaysOf(where, day, month, year.year, era);
  if (reading.days.count == 0) {
    if (year.dual) {
      for (const int32_t y : {year.year, year.dual}) {
        const place::TDays plain = place::DaysOf(where, day, month, y, era);
        if (plain.count > 0) {
          const TWrittenDate w = place::WrittenDate(where, plain.days[0]);
          throw TInputError(Format("%s does not agree: %s in %s fell in %d counted from 1 January",
                                   reading.text.c_str(), DateText(day, month, std::to_string(y), era).c_str(),
                                   where.code, w.januaryYear));
        }
      }
    }
    NoSuchDay(where, day, month, year.year, era, reading.text);
  }
  if (reading.days.count == 2) {
    for (std::size_t i = 0; i < 2; ++i)
      reading.dayTexts[i] = JanuaryText(place::WrittenDate(where, reading.days.days[i]));
    reading.bothDays = "on " + reading.dayTexts[0] + " and on " + reading.dayTexts[1];
  }
  return reading;
}

}  // namespace vardex::formats
