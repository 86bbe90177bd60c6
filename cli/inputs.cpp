#include "cli/inputs.h"

#include "base/format.h"
#include "cal/gregorian.h"
#include "cal/julian.h"

namespace vardex::cli {

DayNumber CheckedDate(TCalBase& cal, TCalBase& probe, int32_t day, int32_t month, int32_t year, int32_t style,
                      int32_t a5, int32_t bc, const std::string& text) {
  cal.SetDate(day, month, year, style, a5, bc);
  const DayNumber n = cal.dayNumber;
  if (!probe.SetDayNumber(n))
    throw TUsageError(Format("%s lies outside the %s calendar", text.c_str(), cal.Name()));
  if (probe.day != cal.day || probe.month != cal.month || probe.year != cal.year || probe.bc != cal.bc)
    throw TUsageError(Format("%s is not a date of the %s calendar", text.c_str(), cal.Name()));
  return n;
}

namespace {

std::vector<const char*> GregorianMonthNames() {
  std::vector<const char*> names;
  for (int32_t m = 1; m <= 12; ++m) names.push_back(greg::MonthName(m));
  return names;
}

// A month as a number 1..count or a name from `names`.
int32_t ParseMonth(const std::string& text, const std::vector<const char*>& names) {
  if (const int m = MatchName(text, names, true)) return m;
  const bool numeric = !text.empty() && text.find_first_not_of("+-0123456789") == std::string::npos;
  if (!numeric) throw TUsageError("unknown month '" + text + "'");
  return static_cast<int32_t>(ParseInteger(text, 1, static_cast<int64_t>(names.size()), "month"));
}

void ExpectFields(const TArgs& args, std::size_t count, const char* usage) {
  if (args.positional.size() != count) throw TUsageError(Format("expected %s", usage));
}

template <typename Cal>
std::vector<DayNumber> ParseDayMonthYear(const TArgs& args, const TInputContext&) {
  ExpectFields(args, 3, "DAY MONTH YEAR");
  Cal cal;
  Cal probe;
  const auto names = GregorianMonthNames();
  const int32_t day = static_cast<int32_t>(ParseInteger(args.positional[0], 1, 31, "day"));
  const int32_t month = ParseMonth(args.positional[1], names);
  const int32_t year =
      static_cast<int32_t>(ParseInteger(args.positional[2], cal.FirstYear(), cal.LastYear(), "year"));
  const int32_t bc = args.Has("--bc") ? 1 : 0;
  const std::string text =
      Format("%d %s %d%s", day, names[static_cast<std::size_t>(month - 1)], year, bc ? " B.C." : "");
  return {CheckedDate(cal, probe, day, month, year, 1, 0, bc, text)};
}

std::vector<DayNumber> ParseJulianDays(const TArgs& args, const TInputContext&) {
  if (args.positional.empty()) throw TUsageError("expected one or more Julian Day numbers");
  std::vector<DayNumber> days;
  for (const std::string& field : args.positional)
    days.push_back(static_cast<DayNumber>(ParseInteger(field, kFirstJulianDay, kLastJulianDay, "Julian Day") +
                                          JDOffset));
  return days;
}

}  // namespace

const std::vector<TInputSpec>& InputSpecs() {
  static const std::vector<TInputSpec> specs = {
      {"gregorian", "DAY MONTH YEAR [--bc]", {{"--bc", false}}, false, ParseDayMonthYear<TCalGreg>},
      {"julian", "DAY MONTH YEAR [--bc]", {{"--bc", false}}, false, ParseDayMonthYear<TCalJul>},
      {"jd", "N... | -", {}, true, ParseJulianDays},
  };
  return specs;
}

const TInputSpec* FindInput(const std::string& name) {
  const std::string folded = FoldName(name);
  for (const TInputSpec& spec : InputSpecs())
    if (folded == spec.name) return &spec;
  return nullptr;
}

DayNumber ParseIsoDate(const std::string& text) {
  const bool shape = text.size() == 10 && text[4] == '-' && text[7] == '-';
  if (!shape) throw TUsageError("date '" + text + "' is not of the form YYYY-MM-DD");
  const int32_t year = static_cast<int32_t>(ParseInteger(text.substr(0, 4), 1, 9999, "year"));
  const int32_t month = static_cast<int32_t>(ParseInteger(text.substr(5, 2), 1, 12, "month"));
  const int32_t day = static_cast<int32_t>(ParseInteger(text.substr(8, 2), 1, 31, "day"));
  TCalGreg cal;
  TCalGreg probe;
  return CheckedDate(cal, probe, day, month, year, 1, 0, 0, text);
}

}  // namespace vardex::cli
