#include "events/orthodox.h"

#include <algorithm>

#include "cal/julian.h"
#include "events/ecclesiastical.h"

namespace vardex {

namespace orth {

namespace {

// Every feast has a row, in the order of its id, and every alias a name.
constexpr bool RulesInOrder() {
  for (std::size_t i = 0; i < kFeastRules.size(); ++i) {
    if (static_cast<std::size_t>(kFeastRules[i].id) != i || kFeastRules[i].name == nullptr) return false;
  }
  return std::all_of(kFeastAliases.begin(), kFeastAliases.end(), [](const FeastAlias& a) {
    return a.name != nullptr && static_cast<std::size_t>(a.id) < kFeastCount;
  });
}
static_assert(RulesInOrder());

DayNumber JulianDay(int32_t day, int32_t month, int32_t year) {
  TCalJul cal;
  cal.Set(TJulianDate{.day = day, .month = month, .year = year});
  return cal.dayNumber;
}

DayNumber DayOf(const FeastRule& rule, int32_t year, DayNumber pascha) {
  return rule.month == 0 ? pascha + rule.day : JulianDay(rule.day, rule.month, year);
}

bool Significant(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The same letters and digits in the same order, case aside; blanks,
// stops and every other character are passed over. A text with none
// names nothing.
bool SameName(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  bool any = false;
  for (;;) {
    while (i < a.size() && !Significant(a[i])) ++i;
    while (j < b.size() && !Significant(b[j])) ++j;
    if (i == a.size() || j == b.size()) return any && i == a.size() && j == b.size();
    if (Lower(a[i]) != Lower(b[j])) return false;
    any = true;
    ++i;
    ++j;
  }
}

}  // namespace

DayNumber Pascha(int32_t year) {
  if (!InRange(year)) return 0;
  // Easter as a day of March, counted on into April: from the last day of
  // February.
  return JulianDay(1, 3, year) - 1 + ecc::JulianEaster(year).marchDay;
}

const char* FeastName(FeastId id) {
  const auto i = static_cast<std::size_t>(id);
  return i < kFeastRules.size() ? kFeastRules[i].name : nullptr;
}

TFeast Feast(FeastId id, int32_t year) {
  const auto i = static_cast<std::size_t>(id);
  if (i >= kFeastRules.size()) return {nullptr, 0};
  const FeastRule& rule = kFeastRules[i];
  if (!InRange(year)) return {rule.name, 0};
  return {rule.name, DayOf(rule, year, rule.month == 0 ? Pascha(year) : 0)};
}

std::array<TFeast, kFeastCount> Feasts(int32_t year) {
  std::array<TFeast, kFeastCount> out{};
  const DayNumber pascha = Pascha(year);
  for (std::size_t i = 0; i < kFeastRules.size(); ++i) {
    const FeastRule& rule = kFeastRules[i];
    out[i] = {rule.name, InRange(year) ? DayOf(rule, year, pascha) : 0};
  }
  return out;
}

std::optional<FeastId> FindFeast(std::string_view name) {
  for (const FeastRule& rule : kFeastRules) {
    if (SameName(name, rule.name)) return rule.id;
  }
  for (const FeastAlias& alias : kFeastAliases) {
    if (SameName(name, alias.name)) return alias.id;
  }
  return std::nullopt;
}

}  // namespace orth

}  // namespace vardex
