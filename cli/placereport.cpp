#include "cli/placereport.h"

namespace vardex::cli {

nlohmann::ordered_json PlaceJson(const place::TPlace& where, DayNumber n) {
  nlohmann::ordered_json j;
  j["code"] = where.code;
  j["name"] = where.name;
  const std::optional<place::TWrittenDate> written = PlaceWrittenDate(where, n);
  if (!written) {
    for (const char* key : {"calendar", "day", "month", "year", "written", "dual"}) j[key] = nullptr;
    return j;
  }
  const place::TWrittenDate& w = *written;
  j["calendar"] = place::CalendarName(w.calendar);
  j["day"] = w.day;
  j["month"] = w.month;
  j["year"] = w.year;
  j["written"] = PlaceWritten(where, n);
  const std::optional<std::string> dual = PlaceDual(where, n);
  j["dual"] = dual ? nlohmann::ordered_json(*dual) : nlohmann::ordered_json(nullptr);
  return j;
}

}  // namespace vardex::cli
