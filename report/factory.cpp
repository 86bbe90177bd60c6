#include "report/factory.h"

#include "cal/gregorian.h"
#include "cal/julian.h"

namespace vardex {

std::unique_ptr<TCalBase> MakeCalendar(int32_t code) {
  switch (code) {
    case kCodeGregorian:
      return std::make_unique<TCalGreg>();
    case kCodeJulian:
      return std::make_unique<TCalJul>();
    default:
      return nullptr;
  }
}

std::unique_ptr<TCEvBase> MakeEvents(int32_t code, TCalBase& calendar) {
  (void)calendar;
  switch (code) {
    default:
      return nullptr;
  }
}

}  // namespace vardex
