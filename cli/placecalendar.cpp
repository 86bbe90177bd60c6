#include "cli/placecalendar.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <sstream>

#include "base/format.h"
#include "base/input.h"
#include "cal/columns.h"
#include "cal/gregorian.h"
#include "cal/places.h"
#include "cli/args.h"
#include "cli/places.h"
#include "formats/json.h"
#include "host/memory/window.h"
#include "report/display.h"

namespace vardex::cli {

namespace {

using place::TEra;
using place::TPlace;
using place::TWrittenDate;

// The days the profiles are exact for.
constexpr DayNumber kFirstDay = place::JulianDay(1, 1, 1);
constexpr DayNumber kLastDay = place::GregorianDay(31, 12, 9999);

constexpr int kMonthsPerBand = 3;
constexpr int kWeeksPerMonth = 6;

// 1 for Sunday to 7 for Saturday.
int32_t WeekdayOf(DayNumber n) {
  const int64_t jd = static_cast<int64_t>(n) - JDOffset;
  return static_cast<int32_t>(((jd + 1) % 7 + 7) % 7) + 1;
}

struct TDay {
  DayNumber n;
  TWrittenDate written;
};

// A month as the year lived it: the days of one month of one January year.
struct TMonth {
  int32_t month;
  int32_t januaryYear;
  std::vector<TDay> days;
};

struct TPlaceYear {
  const TPlace* where;
  int32_t year;
  TEra era;
  std::vector<TMonth> months;
};

TPlaceYear ReadYear(const std::vector<std::string>& positional) {
  if (positional.size() != 2) throw TUsageError("'calendar place' expects PLACE YEAR");
  const TPlace& where = PlaceOption(positional[0]);
  const bool countsFromCreation = where.Years().front().era == TEra::kCreation;
  const int32_t year = static_cast<int32_t>(ParseInteger(positional[1], 1, 9999, "year"));
  TEra era = TEra::kChristian;
  if (countsFromCreation && year >= kFirstCreationYear) {
    if (year > kLastCreationYear)
      throw TUsageError(Format("years from the Creation in %s run to %d; give later years A.D.", where.code,
                               kLastCreationYear));
    era = TEra::kCreation;
  } else if (countsFromCreation && year < kFirstRussianYearAD) {
    throw TUsageError(Format("%s counted its years from the Creation until %d: give a year from %d to %d",
                             where.code, kFirstRussianYearAD - 1, kFirstCreationYear, kLastCreationYear));
  }

  // A year as numbered anywhere lies within the January years either side.
  const int32_t januaryYear = era == TEra::kCreation ? year - 5508 : year;
  const DayNumber from = std::max(kFirstDay, place::JulianDay(1, 1, januaryYear - 1));
  const DayNumber to = std::min(kLastDay, place::JulianDay(31, 12, januaryYear + 1));
  TPlaceYear out{&where, year, era, {}};
  for (DayNumber n = from; n <= to; ++n) {
    const TWrittenDate w = place::WrittenDate(where, n);
    if (w.year != year || w.era != era) continue;
    // A return to the Julian calendar wrote some dates twice: the month
    // starts over.
    if (out.months.empty() || out.months.back().month != w.month ||
        out.months.back().januaryYear != w.januaryYear || out.months.back().days.back().written.day >= w.day)
      out.months.push_back({w.month, w.januaryYear, {}});
    out.months.back().days.push_back({n, w});
  }
  if (out.months.empty())
    throw TUsageError(
        Format("%s never numbered a year %d%s", where.code, year, era == TEra::kCreation ? " A.M." : ""));
  // A year cut short by the first or the last day known is not shown as
  // if it had been short.
  const bool cutAtStart = out.months.front().days.front().n == kFirstDay &&
                          place::YearsOn(where, kFirstDay).newYear != place::TNewYear::kJanuary;
  const bool cutAtEnd = out.months.back().days.back().n == kLastDay &&
                        place::YearsOn(where, kLastDay).newYear != place::TNewYear::kJanuary;
  if (cutAtStart || cutAtEnd)
    throw TUsageError(Format("the year %d of %s runs outside A.D. 1 to 9999", year, where.code));
  return out;
}

std::string YearText(const TPlaceYear& y) {
  return Format("%d%s", y.year, y.era == TEra::kCreation ? " A.M." : "");
}

// "24 March 1750, 1751 counted from 1 January" where the two differ.
std::string EndText(const TWrittenDate& w) {
  std::string s = WrittenText(w);
  if (w.era == TEra::kChristian && w.januaryYear != w.year)
    s += Format(" (%d counted from 1 January)", w.januaryYear);
  return s;
}

std::string DayMonth(const TWrittenDate& w) { return Format("%d %s", w.day, greg::MonthName(w.month)); }

std::vector<std::string> Lines(const TPlaceYear& y) {
  const TWrittenDate& first = y.months.front().days.front().written;
  const TWrittenDate& last = y.months.back().days.back().written;
  std::string calendars;
  std::vector<std::string> changes;
  const TDay* previous = nullptr;
  for (const TMonth& m : y.months) {
    for (const TDay& d : m.days) {
      if (!previous || previous->written.calendar != d.written.calendar) {
        calendars +=
            (calendars.empty() ? "" : ", then the ") + std::string(place::CalendarName(d.written.calendar));
        if (previous)
          changes.push_back(DayMonth(previous->written) + " was followed by " + DayMonth(d.written));
      }
      previous = &d;
    }
  }
  std::vector<std::string> lines;
  lines.push_back(Format("The year %s ran from %s to %s; New Year's Day %s; the %s calendar",
                         YearText(y).c_str(), EndText(first).c_str(), EndText(last).c_str(),
                         DayMonth(first).c_str(), calendars.c_str()));
  for (const std::string& c : changes) lines.push_back(c);
  return lines;
}

std::string GridText(const TPlaceYear& y) {
  host::TMemoryWindow window;
  TDisplay display(window);
  display.AddLine(
      Format("Calendar of %s (%s) for the year %s", y.where->name, y.where->code, YearText(y).c_str()),
      TDisplay::kTitle);
  for (const std::string& line : Lines(y)) {
    display.AddLine({}, TDisplay::kTabbed);
    display.AddLine(line, TDisplay::kParagraph);
  }
  display.SetColumns(kMonthGridColumns.data());  // as the year calendars

  // Columns 1 to 18 hold the weeks of a band's three months; rows of seven
  // weekdays, one band after the other.
  const std::size_t bands = (y.months.size() + kMonthsPerBand - 1) / kMonthsPerBand;
  constexpr std::size_t kColumns = 1 + kMonthsPerBand * kWeeksPerMonth;
  std::vector<std::array<int32_t, kColumns>> grid(bands * 7, std::array<int32_t, kColumns>{});
  for (std::size_t i = 0; i < y.months.size(); ++i) {
    const std::size_t base = i % kMonthsPerBand * kWeeksPerMonth + 1;
    std::size_t column = base;
    for (const TDay& d : y.months[i].days) {
      const int32_t wd = WeekdayOf(d.n);
      if (wd == 1 && &d != &y.months[i].days.front()) ++column;
      // A month spans at most six weeks; a seventh has no cell.
      if (column < base + kWeeksPerMonth)
        grid[i / kMonthsPerBand * 7 + static_cast<std::size_t>(wd - 1)][column] = d.written.day;
    }
  }
  for (std::size_t row = 0; row < grid.size(); ++row) {
    if (row % 7 == 0) {
      display.AddLine({}, TDisplay::kTabbed);
      display.AddLine({}, TDisplay::kTabbed);
      std::string heading;
      for (std::size_t k = row / 7 * kMonthsPerBand;
           k < std::min(y.months.size(), row / 7 * kMonthsPerBand + 3); ++k)
        heading +=
            (heading.empty() ? "\t\t" : "\t\t\t\t\t\t\t") + std::string(greg::MonthName(y.months[k].month));
      display.AddLine(heading, TDisplay::kMonthHeading);
      display.AddLine({}, TDisplay::kTabbed);
    }
    std::string line = Format("%.3s", WeekdayNameOf(static_cast<int32_t>(row % 7) + 1, 0));
    for (std::size_t j = 1; j <= 24; ++j) {
      if ((j - 1) % 6 == 0) line += "    ";
      line += (j - 1) % 6 == 1 ? "\t\t" : "\t";
      if (j < kColumns && grid[row][j] >= 1) line += Format("%d", grid[row][j]);
    }
    display.AddLine(line, TDisplay::kTabbed);
  }
  display.Relayout();
  std::ostringstream saved;
  display.SaveText(saved);
  return saved.str();
}

std::string JsonText(const TPlaceYear& y) {
  nlohmann::ordered_json j;
  j["place"] = y.where->code;
  j["year"] = y.year;
  if (y.era == TEra::kCreation) j["era"] = place::EraName(y.era);
  j["newYear"] = WrittenText(y.months.front().days.front().written);
  j["months"] = nlohmann::ordered_json::array();
  for (const TMonth& m : y.months) {
    nlohmann::ordered_json month;
    month["name"] = greg::MonthName(m.month);
    month["year"] = m.januaryYear;
    month["days"] = nlohmann::ordered_json::array();
    for (const TDay& d : m.days)
      month["days"].push_back({{"day", d.written.day},
                               {"weekday", WeekdayNameOf(WeekdayOf(d.n), 0)},
                               {"julianDay", static_cast<int64_t>(d.n) - JDOffset}});
    j["months"].push_back(std::move(month));
  }
  return formats::DumpJson(j);
}

}  // namespace

std::string PlaceCalendarText(const std::vector<std::string>& positional, bool json) {
  const TPlaceYear y = ReadYear(positional);
  return json ? JsonText(y) : GridText(y);
}

}  // namespace vardex::cli
