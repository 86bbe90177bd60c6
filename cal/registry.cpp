#include "cal/registry.h"

#include <string>

#include "base/input.h"
#include "base/text.h"

namespace vardex {

namespace {

constexpr bool RowsStandAtTheirIds() {
  for (std::size_t i = 0; i < kReckonings.size(); ++i)
    if (static_cast<std::size_t>(kReckonings[i].id) != i) return false;
  return true;
}
static_assert(RowsStandAtTheirIds(), "Reckoning(id) indexes the table by id");

}  // namespace

const TReckoningRow* FindReckoning(std::string_view name) {
  const std::string folded = FoldName(name);
  for (const TReckoningRow& row : kReckonings)
    if (folded == row.name) return &row;
  return nullptr;
}

DayNumber CheckedInRange(DayNumber day) {
  const int64_t jd = int64_t{day} - JDOffset;
  if (jd < kFirstJulianDay || jd > kLastJulianDay)
    ParseInteger(std::to_string(jd), kFirstJulianDay, kLastJulianDay, "Julian Day");  // throws
  return day;
}

std::unique_ptr<TCalBase> MakeCalendar(int32_t code) {
  const TReckoningRow* row = TabulatedRow(code);
  return row && row->make ? row->make() : nullptr;
}

}  // namespace vardex
