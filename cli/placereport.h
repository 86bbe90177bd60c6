// The --place option of `today`, `convert` and `columns`: the day as it was
// written in one place, with its calendar, and the dual form archives give
// it where that place's reckoning was not the modern one.
#pragma once

#include <nlohmann/json.hpp>

#include "cal/places.h"
#include "report/placetext.h"

namespace vardex::cli {

// The "place" object of a JSON report.
nlohmann::ordered_json PlaceJson(const place::TPlace& where, DayNumber n);

}  // namespace vardex::cli
