// The Chinese solar terms: names the term in force on the first day asked
// for, then each new term on the day (in China) on which it begins. Meant
// for days asked in increasing order, as the almanac does.
#pragma once

#include "cal/chinese.h"
#include "events/evbase.h"

namespace vardex {

class TCEvChi : public TCEvBase {
 public:
  explicit TCEvChi(TCalChi& calendar) : TCEvBase(calendar, 0), chinese_(&calendar) {}

  // "jieqi Lichun" on the first request and when a new term begins; empty
  // otherwise. After a change it stays silent for 12 days without looking,
  // since terms are at least 14 days apart.
  std::string DayEvents() override;

 private:
  TCalChi* chinese_;
  int32_t lastTerm_ = -1;
  DayNumber quietUntil_ = 0;
};

}  // namespace vardex
