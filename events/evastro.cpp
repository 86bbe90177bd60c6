/*
 * Reports, for the calendar's day, the equinox or solstice and the new or full moon that the
 * astronomical calculator finds, each with its whole hour.
 */
#include "events/evastro.h"

#include <algorithm>
#include <array>

#include "astro/astrocalc.h"
#include "base/format.h"

namespace vardex {

const char* SeasonName(int32_t quadrant) {
  static constexpr std::array<const char*, 4> kNames = {"Vernal Equinox", "Summer Solstice", "Autumn Equinox",
                                                        "Winter Solstice"};
  if (quadrant < 0 || quadrant > 3) return nullptr;
  return kNames[static_cast<std::size_t>(quadrant)];
}

std::string TCEvAstro::DayEvents() {
  const TAstroCalc astro;
  // Days beyond 32 bits are outside the calculator's range anyway.
  const auto d = static_cast<int32_t>(
      std::clamp<int64_t>(static_cast<int64_t>(calendar->dayNumber) - JDOffset, INT32_MIN, INT32_MAX));
  double hour = 0;
  std::string season;
  const int32_t q = astro.SeasonOnDay(d, hour);
  if (q != -1) season = Format("%s %02dh GMT", SeasonName(q), static_cast<int>(hour));
  std::string moon;
  const int32_t p = astro.MoonPhaseOnDay(d, hour);
  // Phase 1 reads as Full; any other result except −1 reads as New.
  if (p != -1) moon = Format("%s Moon %02dh GMT", p == 1 ? "Full" : "New", static_cast<int>(hour));
  return JoinEventTexts(season, moon);
}

}  // namespace vardex
