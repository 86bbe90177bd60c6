// Dates as they were written in a place: read from the words typed (with
// the place's era and dual years) and written back, with the texts that
// say why a date names no day there. The command line, the dialogs and
// the report share them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "cal/places.h"

namespace vardex::formats {

// Russia's years as they are typed: from the Creation 5509 to 7208, then
// A.D. from 1700.
inline constexpr int32_t kFirstCreationYear = 5509;
inline constexpr int32_t kLastCreationYear = 7208;
inline constexpr int32_t kFirstRussianYearAD = 1700;

// The year typed, or the two of a dual year such as 1750/51, whose second
// number gives the last digits of the year after the first.
struct TPlaceYear {
  int32_t year = 0;
  int32_t dual = 0;  // 0 when single
};
// TInputError for anything else.
TPlaceYear ParsePlaceYear(const std::string& text);

// The place a code names (any case), or null.
const place::TPlace* FindPlaceCode(const std::string& code);

// What a date as written there names: one day, or two where the year's
// number repeated. `text` is the date as typed ("10 April 1564").
struct TPlaceReading {
  place::TDays days;
  std::string text;
  // "10 April 1564 (Julian)" and "10 April 1565 (Julian)" when two: each
  // day by the January count of its calendar.
  std::array<std::string, 2> dayTexts;
  // "on 10 April 1564 (Julian) and on 10 April 1565 (Julian)" when two.
  std::string bothDays;
};

// TInputError, naming the gap, the New Year or the era to write instead,
// where the date names no day there.
TPlaceReading ReadPlaceDate(const place::TPlace& where, int32_t day, int32_t month,
                            const std::string& yearText);

// "4 October 1582", "31 August 7000 A.M." as written there.
std::string WrittenText(const place::TWrittenDate& date);

// "4 October was followed by 15 October": the day and month of each side
// of a change, and the year too where the two differ.
std::string ChangeText(const place::TChange& change);

}  // namespace vardex::formats
