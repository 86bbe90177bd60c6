// The engines and event generators of the tabulations, by calendar code.
#pragma once

#include <cstdint>
#include <memory>

#include "cal/calbase.h"
#include "events/evbase.h"

namespace vardex {

// Codes of the year-and-calendar choice, in the order of its buttons.
enum TCalendarCode : int32_t {
  kCodeGregorian = 0,
  kCodeJulian = 1,
  kCodeRoman = 2,
  kCodeRepublican = 3,
  kCodeJewish = 4,
  kCodeIslamic = 5,
  kCodeCoptic = 6,
  kCodeSaka = 7,
  kCodeChinese = 8,
  kCodeBahai = 9,
  kCodeEnglish = 20,
};

// The calendars a year can be tabulated in, with the years offered:
// each keeps its own year in the chooser, under its settings key.
struct TTabulationCalendar {
  int32_t code;
  const char* text;  // as the chooser labels it
  const char* key;   // settings key of its remembered year
  int32_t firstYear;
  int32_t lastYear;
};

inline constexpr TTabulationCalendar kTabulationCalendars[] = {
    {kCodeGregorian, "Gregorian", "Gregorian", 1583, 9999},
    {kCodeJulian, "Julian", "Julian", 325, 9999},
    {kCodeRoman, "Roman", "Roman", 8, 9999},
    {kCodeRepublican, "Republican", "Republican", 1, 9999},
    {kCodeJewish, "Jewish", "Jewish", 1, 9999},
    {kCodeIslamic, "Islamic", "Islamic", 1, 9999},
    {kCodeCoptic, "Coptic", "Coptic", 1, 9999},
    {kCodeSaka, "Saka", "Saka", 1, 9999},
    {kCodeChinese, "Chinese", "Chinese", 4261, 6600},
    {kCodeBahai, "Bahá’í", "Bahai", 1, 8155},
};

// The engine of a code, made with no day set; none for a code without one.
std::unique_ptr<TCalBase> MakeCalendar(int32_t code);

// The event generator of a code on its engine, in day mode; none for a
// calendar without one.
std::unique_ptr<TCEvBase> MakeEvents(int32_t code, TCalBase& calendar);

}  // namespace vardex
