#include "report/placetext.h"

#include <cstdlib>

#include "base/format.h"
#include "cal/gregorian.h"
#include "formats/placedate.h"

namespace vardex {

namespace {

using formats::WrittenText;
using place::TEra;
using place::TPlace;
using place::TWrittenDate;

// The profiles hold for the years A.D. 1 to 9999 of both calendars, so
// that neither half of a dual form is a year 0.
constexpr DayNumber kFirstDay = place::GregorianDay(1, 1, 1);
constexpr DayNumber kLastDay = place::GregorianDay(31, 12, 9999);

}  // namespace

std::optional<TWrittenDate> PlaceWrittenDate(const TPlace& where, DayNumber n) {
  if (n < kFirstDay || n > kLastDay) return std::nullopt;
  const TWrittenDate w = place::WrittenDate(where, n);
  if (w.year < 1) return std::nullopt;
  return w;
}

namespace {

// The reckoning is the modern one: Gregorian days, years from 1 January A.D.
bool Modern(const TPlace& where, DayNumber n) {
  const place::TYearPeriod& years = place::YearsOn(where, n);
  return place::CalendarOn(where, n).calendar == place::TCalendar::kGregorian &&
         years.newYear == place::TNewYear::kJanuary && years.era == TEra::kChristian;
}

// "Julian, New Year on 25 March": the rule's day without its "after
// 1 January", which says only how the count runs.
std::string ReckoningText(const TPlace& where, DayNumber n) {
  const std::string newYear = place::NewYearName(place::YearsOn(where, n).newYear);
  return Format("%s, New Year on %s", place::CalendarName(place::CalendarOn(where, n).calendar),
                newYear.substr(0, newYear.find(',')).c_str());
}

// "1750/51" as archives shorten a year that follows in the same century;
// other pairs are written out.
std::string DualYear(int32_t first, int32_t second) {
  if (std::abs(first - second) == 1 && first / 100 == second / 100)
    return Format("%d/%02d", first, second % 100);
  return Format("%d/%d", first, second);
}

}  // namespace

std::string PlaceWritten(const TPlace& where, DayNumber n) {
  const std::optional<TWrittenDate> w = PlaceWrittenDate(where, n);
  return w ? WrittenText(*w) : std::string();
}

std::optional<std::string> PlaceDual(const TPlace& where, DayNumber n) {
  const std::optional<TWrittenDate> written = PlaceWrittenDate(where, n);
  if (!written || Modern(where, n)) return std::nullopt;
  const TWrittenDate& w = *written;
  const TCalDate g = place::GregorianDateOf(n);
  const bool dayDiffers = w.day != g.day || w.month != g.month;
  const bool yearDiffers = w.year != g.year || w.era != TEra::kChristian;
  if (!dayDiffers && !yearDiffers) return std::nullopt;
  std::string text;
  if (w.month == g.month) {
    text = dayDiffers ? Format("%d/%d %s", w.day, g.day, greg::MonthName(w.month))
                      : Format("%d %s", w.day, greg::MonthName(w.month));
  } else {
    text = Format("%d %s/%d %s", w.day, greg::MonthName(w.month), g.day, greg::MonthName(g.month));
  }
  // A year from the Creation is named as such beside the one A.D.
  if (w.era == TEra::kCreation) return text + Format(" %d A.M./%d", w.year, g.year);
  return text + " " + (yearDiffers ? DualYear(w.year, g.year) : std::to_string(w.year));
}

std::string PlaceBlock(const TPlace& where, DayNumber n) {
  std::string block = Format("As written in %s (%s):\n", where.name, where.code);
  if (!PlaceWrittenDate(where, n))
    return block + "        none: the places' dates run from A.D. 1 to 9999\n\n";
  block += "        " + PlaceWritten(where, n) + " (" + ReckoningText(where, n) + ")\n";
  if (const std::optional<std::string> dual = PlaceDual(where, n)) block += "        " + *dual + "\n";
  return block + "\n";
}

std::string WithPlaceBlock(const std::string& report, const std::string& block) {
  const std::size_t end = report.find("\n\n");
  if (end == std::string::npos) return report + block;
  std::string text = report;
  text.insert(end + 2, block);
  return text;
}

}  // namespace vardex
