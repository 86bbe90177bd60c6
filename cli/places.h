// `vardex places` and `vardex convert place`: the reckonings in force by
// place, listed from the profiles, and a date read as written there.
#pragma once

#include <string>
#include <vector>

#include "cal/places.h"
#include "cli/args.h"
#include "formats/placedate.h"

namespace vardex::cli {

// The profiles as `places` lists them, as text or one JSON array.
std::string PlacesText();
std::string PlacesJson();

using formats::kFirstCreationYear;
using formats::kFirstRussianYearAD;
using formats::kLastCreationYear;
using formats::WrittenText;

// The place a code names (any case); a TUsageError listing the codes when
// none has it.
const place::TPlace& PlaceOption(const std::string& code);

// PLACE DAY MONTH YEAR [--occurrence 1|2]: the day the date names there.
// TUsageError for an unknown place, a day that never existed there, or a
// date that occurred twice without --occurrence.
DayNumber ParsePlaceDate(const TArgs& args);

}  // namespace vardex::cli
