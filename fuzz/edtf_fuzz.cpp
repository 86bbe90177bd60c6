// The EDTF reader: any text is a value or a refusal, and a value accepted
// has its earliest day no later than its latest, both within the program's
// days, each date within its own, and sets and intervals bounded by theirs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "base/input.h"
#include "cal/registry.h"
#include "formats/edtf.h"

namespace {

using vardex::DayNumber;
using vardex::JDOffset;

void CheckDay(DayNumber n) {
  const int64_t jd = int64_t{n} - JDOffset;
  if (jd < vardex::kFirstJulianDay || jd > vardex::kLastJulianDay) std::abort();
}

// A date holds its own days; the value's bounds come from its first
// date's earliest day and its last date's latest.
void CheckDate(const vardex::formats::TEdtfDate& d, const vardex::formats::TEdtfValue& v) {
  CheckDay(d.earliest);
  CheckDay(d.latest);
  if (d.earliest > d.latest || d.firstYear > d.lastYear || d.level > v.level) std::abort();
}

void CheckBounds(const std::optional<vardex::formats::TEdtfDate>& first,
                 const std::optional<vardex::formats::TEdtfDate>& last, const vardex::formats::TEdtfValue& v,
                 bool exact) {
  if (first && v.earliest && (exact ? first->earliest != *v.earliest : first->earliest < *v.earliest))
    std::abort();
  if (last && v.latest && (exact ? last->latest != *v.latest : last->latest > *v.latest)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vardex::formats;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TEdtfValue v;
  try {
    v = ParseEdtf(text);
  } catch (const vardex::TInputError&) {
    return 0;
  }
  if (v.level < 0 || v.level > 2) std::abort();
  if (v.earliest.has_value() != (v.earliestBound == TEdtfBound::kDay)) std::abort();
  if (v.latest.has_value() != (v.latestBound == TEdtfBound::kDay)) std::abort();
  if (v.earliest) CheckDay(*v.earliest);
  if (v.latest) CheckDay(*v.latest);
  if (v.earliest && v.latest && *v.earliest > *v.latest) std::abort();
  if (v.date) CheckDate(*v.date, v);
  if (v.end) CheckDate(*v.end, v);
  if (v.kind == TEdtfKind::kDate) CheckBounds(v.date, v.date, v, true);
  if (v.kind == TEdtfKind::kInterval) CheckBounds(v.date, v.end, v, true);
  for (const TEdtfMember& m : v.members) {
    if (m.from) CheckDate(*m.from, v);
    if (m.to) CheckDate(*m.to, v);
    if (!m.range && !m.from) std::abort();
    CheckBounds(m.from, m.range ? m.to : m.from, v, false);
  }
  return 0;
}
