// The equinox or solstice and the new or full moon that fall on the
// calendar's day (UT), with their hours GMT. Reads only the day number, so
// it works on an engine of any calendar.
#pragma once

#include "events/evbase.h"

namespace vardex {

class TCEvAstro : public TCEvBase {
 public:
  explicit TCEvAstro(TCalBase& calendar) : TCEvBase(calendar, 0) {}

  // "Vernal Equinox 07h GMT; Full Moon 23h GMT", either part alone, or
  // empty; empty outside Julian Days 1538799..3182030.
  std::string DayEvents() override;
};

// "Vernal Equinox", "Summer Solstice", "Autumn Equinox", "Winter Solstice"
// by quadrant 0..3; null outside.
const char* SeasonName(int32_t quadrant);

}  // namespace vardex
