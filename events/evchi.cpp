/*
 * Reports the solar-term text on the first call and whenever the returned term index changes.
 */
#include "events/evchi.h"

#include <algorithm>

namespace vardex {

std::string TCEvChi::DayEvents() {
  const DayNumber n = chinese_->dayNumber;
  if (n <= quietUntil_) return {};
  std::string text;
  const int32_t i = chinese_->SolarTermText(text);
  if (lastTerm_ == -1) {
    lastTerm_ = i;
    return text;
  }
  if (i == lastTerm_) return {};
  lastTerm_ = i;
  // Summed in 64 bits and capped, so a day near INT32_MAX cannot wrap.
  quietUntil_ = static_cast<DayNumber>(std::min<int64_t>(static_cast<int64_t>(n) + 12, INT32_MAX));
  return text;
}

}  // namespace vardex
