// `vardex places` and `vardex convert place`: the reckonings in force by
// place, listed from the profiles, and a date read as written there.
#pragma once

#include <string>
#include <vector>

#include "cal/places.h"
#include "cli/args.h"

namespace vardex::cli {

// The profiles as `places` lists them, as text or one JSON array.
std::string PlacesText();
std::string PlacesJson();

// Russia's years as they are typed: from the Creation 5509 to 7208, then
// A.D. from 1700.
inline constexpr int32_t kFirstCreationYear = 5509;
inline constexpr int32_t kLastCreationYear = 7208;
inline constexpr int32_t kFirstRussianYearAD = 1700;

// The place a code names (any case); a TUsageError listing the codes when
// none has it.
const place::TPlace& PlaceOption(const std::string& code);

// PLACE DAY MONTH YEAR [--occurrence 1|2]: the day the date names there.
// TUsageError for an unknown place, a day that never existed there, or a
// date that occurred twice without --occurrence.
DayNumber ParsePlaceDate(const TArgs& args);

// "4 October 1582", "31 August 7000 A.M." as written there.
std::string WrittenText(const place::TWrittenDate& date);

}  // namespace vardex::cli
