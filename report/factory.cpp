#include "report/factory.h"

#include "cal/bahai.h"
#include "cal/chinese.h"
#include "cal/gregorian.h"
#include "cal/historical.h"
#include "cal/jewish.h"
#include "cal/julian.h"
#include "cal/republican.h"
#include "cal/roman.h"
#include "cal/tabular.h"
#include "events/ecclesiastical.h"
#include "events/evchi.h"
#include "events/festivals.h"

namespace vardex {

std::unique_ptr<TCalBase> MakeCalendar(int32_t code) {
  switch (code) {
    case kCodeGregorian:
      return std::make_unique<TCalGreg>();
    case kCodeJulian:
      return std::make_unique<TCalJul>();
    case kCodeRoman:
      return std::make_unique<TCalRom>();
    case kCodeRepublican:
      return std::make_unique<TCalFrr>();
    case kCodeJewish:
      return std::make_unique<TCalJew>();
    case kCodeIslamic:
      return std::make_unique<TCalIsl>();
    case kCodeCoptic:
      return std::make_unique<TCalCop>();
    case kCodeSaka:
      return std::make_unique<TCalSak>();
    case kCodeChinese:
      return std::make_unique<TCalChi>();
    case kCodeBahai:
      return std::make_unique<TCalBah>();
    case kCodeEnglish:
      return std::make_unique<TCalJG>();
    default:
      return nullptr;
  }
}

std::unique_ptr<TCEvBase> MakeEvents(int32_t code, TCalBase& calendar) {
  switch (code) {
    case kCodeGregorian:
      return std::make_unique<TCEvGreg>(calendar, 0);
    case kCodeJulian:
      return std::make_unique<TCEvJul>(calendar, 0);
    case kCodeJewish:
      return std::make_unique<TCEvJew>(static_cast<TCalJew&>(calendar));
    case kCodeIslamic:
      return std::make_unique<TCEvIsl>(static_cast<TCalIsl&>(calendar));
    case kCodeChinese:
      return std::make_unique<TCEvChi>(static_cast<TCalChi&>(calendar));
    case kCodeBahai:
      return std::make_unique<TCEvBah>(static_cast<TCalBah&>(calendar));
    case kCodeEnglish:
      return std::make_unique<TCEvJG>(calendar, 0);
    default:
      return nullptr;
  }
}

}  // namespace vardex
