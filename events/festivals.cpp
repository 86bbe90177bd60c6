#include "events/festivals.h"

#include "base/format.h"

namespace vardex {

namespace fest {

namespace {

bool Matches(const Festival& f, int32_t day, int32_t weekday) {
  constexpr int32_t kSunday = 1;
  constexpr int32_t kThursday = 5;
  constexpr int32_t kSaturday = 7;
  switch (f.rule) {
    case kSabbathToSunday:
      return (day == f.day && weekday != kSaturday) || (weekday == kSunday && day == f.day + 1);
    case kSabbathToThursday:
      return (day == f.day && weekday != kSaturday) || (weekday == kThursday && day == f.day - 2);
    default:
      return day == f.day;
  }
}

}  // namespace

const char* FestivalOn(std::span<const Festival> table, int32_t month, int32_t day, int32_t weekday) {
  for (const Festival& f : table) {
    if (f.month < month) continue;
    if (f.month > month) return nullptr;
    if (Matches(f, day, weekday)) return f.name;
  }
  return nullptr;
}

std::string Keviah(int32_t year) {
  if (year < 1 || year > jew::kLastExactYear) return {};
  const int64_t newYear = jew::NewYear(year);
  const int32_t type = jew::YearType(year);
  constexpr int32_t kNisan = 8;
  const int64_t passover = newYear + jew::kMonthStart[static_cast<std::size_t>(type)][kNisan] + 14;
  return Format("%d %c %d", WeekdayOf(static_cast<DayNumber>(newYear)),
                "draDRA"[static_cast<std::size_t>(type)], WeekdayOf(static_cast<DayNumber>(passover)));
}

}  // namespace fest

TCEvJew::TCEvJew(TCalJew& cal) : TCEvBase(cal, 0) {
  if (cal.IsDefined()) keviah_ = fest::Keviah(cal.year);
}

std::string TCEvJew::DayEvents() {
  if (!calendar->IsDefined()) return {};
  const char* name = fest::FestivalOn(fest::kJewish, calendar->month, calendar->day, calendar->DayOfWeek());
  return name ? name : "";
}

std::string TCEvJew::YearEvents(bool) {
  if (keviah_.empty()) return {};
  return Format("Kev'iah: %s", keviah_.c_str());
}

std::string TCEvIsl::DayEvents() {
  if (!calendar->IsDefined()) return {};
  const char* name =
      fest::FestivalOn(fest::kIslamic, calendar->MonthInYear(), calendar->day, calendar->DayOfWeek());
  return name ? name : "";
}

std::string TCEvBah::DayEvents() {
  if (!calendar->IsDefined()) return {};
  const char* name =
      fest::FestivalOn(fest::kBahai, calendar->MonthInYear(), calendar->day, calendar->DayOfWeek());
  return name ? name : "";
}

}  // namespace vardex
