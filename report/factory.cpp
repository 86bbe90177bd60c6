#include "report/factory.h"

#include "cal/chinese.h"
#include "cal/gregorian.h"
#include "cal/julian.h"
#include "events/evchi.h"

namespace vardex {

std::unique_ptr<TCalBase> MakeCalendar(int32_t code) {
  switch (code) {
    case kCodeGregorian:
      return std::make_unique<TCalGreg>();
    case kCodeJulian:
      return std::make_unique<TCalJul>();
    case kCodeChinese:
      return std::make_unique<TCalChi>();
    default:
      return nullptr;
  }
}

std::unique_ptr<TCEvBase> MakeEvents(int32_t code, TCalBase& calendar) {
  switch (code) {
    case kCodeChinese:
      return std::make_unique<TCEvChi>(static_cast<TCalChi&>(calendar));
    default:
      return nullptr;
  }
}

}  // namespace vardex
