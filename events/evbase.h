// The base of every event generator: the events of the day its calendar
// stands on, and a summary of that calendar's year.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cal/calbase.h"

namespace vardex {

class TCEvBase {
 public:
  // The calendar is not owned: its creator deletes it after the generator.
  // listMode 0 gives texts per day; 1 keeps the festival list instead.
  TCEvBase(TCalBase& calendar, uint8_t listMode) : calendar(&calendar), listMode(listMode) {}
  TCEvBase(const TCEvBase&) = delete;
  TCEvBase& operator=(const TCEvBase&) = delete;

  virtual ~TCEvBase() = default;
  // The events of the calendar's current day; empty when it has none.
  virtual std::string DayEvents() = 0;
  // A summary line for the calendar's year; empty when there is none.
  virtual std::string YearEvents(bool longForm);

  // first, then "; " when both are non-empty, then second.
  static std::string JoinEventTexts(std::string_view first, std::string_view second);

 protected:
  TCalBase* calendar;
  uint8_t listMode;
};

}  // namespace vardex
