#include "cli/inputs.h"

#include "base/format.h"
#include "cal/chinese.h"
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

// A name from a numbered table (1..count) or its number.
int32_t ParseNamed(const std::string& text, const char* (*name)(int32_t), int32_t count,
                   const std::string& what) {
  std::vector<const char*> names;
  for (int32_t i = 1; i <= count; ++i) names.push_back(name(i));
  if (const int k = MatchName(text, names, false)) return k;
  if (text.find_first_not_of("+-0123456789") != std::string::npos)
    throw TUsageError("unknown " + what + " '" + text + "'");
  return static_cast<int32_t>(ParseInteger(text, 1, count, what));
}

std::vector<DayNumber> ParseChinese(const TArgs& args, const TInputContext&) {
  const bool byGregorian = args.Has("--gregorian-year");
  const bool byCycle = args.Has("--cycle");
  if (byGregorian && byCycle) throw TUsageError("give the year once: --gregorian-year or --cycle");
  const std::size_t fields = byGregorian || byCycle ? 2 : 3;
  if (args.positional.size() != fields)
    throw TUsageError(fields == 3 ? "expected DAY MONTH YEAR" : "expected DAY MONTH");
  const int32_t day = static_cast<int32_t>(ParseInteger(args.positional[0], 1, 30, "day"));
  const int32_t month = static_cast<int32_t>(ParseInteger(args.positional[1], 1, 12, "month"));
  int32_t year;
  if (byGregorian) {
    year =
        static_cast<int32_t>(ParseInteger(*args.Value("--gregorian-year"), chi::kFirstYear - chi::kYearOffset,
                                          chi::kLastYear - chi::kYearOffset, "Gregorian year") +
                             chi::kYearOffset);
  } else if (byCycle) {
    const auto& v = args.flags.at("--cycle");
    const int32_t cycle = static_cast<int32_t>(
        ParseInteger(v[0], chi::CycleOf(chi::kFirstYear), chi::CycleOf(chi::kLastYear), "cycle"));
    const int32_t stem = ParseNamed(v[1], chi::StemName, 10, "stem");
    const int32_t branch = ParseNamed(v[2], chi::BranchName, 12, "branch");
    year = chi::YearOfCycle(cycle, stem, branch);
    if (year == 0)
      throw TUsageError(
          Format("stem %s and branch %s never meet: one is odd, the other even", v[1].c_str(), v[2].c_str()));
  } else {
    year = static_cast<int32_t>(ParseInteger(args.positional[2], chi::kFirstYear, chi::kLastYear, "year"));
  }
  const bool leap = args.Has("--leap");
  TCalChi cal;
  const int32_t pos = cal.PositionOf(year, month, leap);
  const std::string text = Format("day %d of %smonth %d of year %d", day, leap ? "leap " : "", month, year);
  if (pos == 0) {
    throw TUsageError(leap ? Format("Chinese year %d has no leap month %d", year, month)
                           : Format("Chinese year %d has no month %d", year, month));
  }
  cal.SetDate(day, pos, year, 0, 0, 0);
  const TCalChi back(cal.dayNumber);
  if (!back.IsDefined()) throw TUsageError(text + " lies outside the Chinese calendar");
  if (back.day != day || back.month != month || back.leap != (leap ? 1 : 0) || back.year != year)
    throw TUsageError(text + " is not a date of the Chinese calendar");
  return {cal.dayNumber};
}

}  // namespace

const std::vector<TInputSpec>& InputSpecs() {
  static const std::vector<TInputSpec> specs = {
      {"gregorian", "DAY MONTH YEAR [--bc]", {{"--bc", 0}}, false, ParseDayMonthYear<TCalGreg>},
      {"julian", "DAY MONTH YEAR [--bc]", {{"--bc", 0}}, false, ParseDayMonthYear<TCalJul>},
      {"chinese",
       "DAY MONTH (YEAR | --gregorian-year G | --cycle CYCLE STEM BRANCH) [--leap]",
       {{"--leap", 0}, {"--gregorian-year", 1}, {"--cycle", 3}},
       false,
       ParseChinese},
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
