// `vardex calendar place PLACE YEAR`: a year as it was lived in a place,
// from its own New Year's Day to the day before the next, in month grids.
#pragma once

#include <string>
#include <vector>

namespace vardex::cli {

// PLACE YEAR, the year as numbered there (Russia: A.M. 5509-7208, or A.D.
// from 1700). The grid as text, or one JSON object; a TUsageError for an
// unknown place or a year never numbered there.
std::string PlaceCalendarText(const std::vector<std::string>& positional, bool json);

}  // namespace vardex::cli
