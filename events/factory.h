// The event generators by calendar code, for the tabulations and the
// iCalendar writer; the engines come from the registry (MakeCalendar).
#pragma once

#include <cstdint>
#include <memory>

#include "cal/calbase.h"
#include "cal/registry.h"
#include "events/evbase.h"

namespace vardex {

// The event generator of a code on its engine, in day mode; none for a
// calendar without one.
std::unique_ptr<TCEvBase> MakeEvents(int32_t code, TCalBase& calendar);

}  // namespace vardex
