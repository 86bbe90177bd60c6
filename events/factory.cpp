#include "events/factory.h"

#include "events/ecclesiastical.h"
#include "events/evchi.h"
#include "events/festivals.h"

namespace vardex {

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
