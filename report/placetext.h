// The day as it was written in one place, with its calendar, and the dual
// form archives give it where that place's reckoning was not the modern
// one: the block a report gains when a place is chosen, and its parts.
#pragma once

#include <optional>
#include <string>

#include "cal/places.h"

namespace vardex {

// The day as written there; none outside A.D. 1 to 9999 of both
// calendars, where no place has a profile, and where a year there would
// be numbered 0 (France before Easter of A.D. 1).
std::optional<place::TWrittenDate> PlaceWrittenDate(const place::TPlace& where, DayNumber n);

// "10 February 1750", "1 September 7208 A.M."; empty where there is none.
std::string PlaceWritten(const place::TPlace& where, DayNumber n);

// "10/21 February 1750/51": the day Julian/Gregorian where the calendars
// differ, the year as numbered there and from 1 January where those differ.
// None where the reckoning there is the modern one, or the form would add
// nothing to the date as written.
std::optional<std::string> PlaceDual(const place::TPlace& where, DayNumber n);

// The report's block: a heading, the date with its calendar and New Year,
// the dual form when there is one, and a blank line.
std::string PlaceBlock(const place::TPlace& where, DayNumber n);

// The block placed after the report's first one, the Julian Day number's.
std::string WithPlaceBlock(const std::string& report, const std::string& block);

}  // namespace vardex
