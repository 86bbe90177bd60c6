#include "cli/inputs.h"

#include <memory>
#include <ostream>
#include <type_traits>

#include "base/format.h"
#include "cal/chinese.h"
#include "cal/ethiopic.h"
#include "cal/gregorian.h"
#include "cal/historical.h"
#include "cal/japanese.h"
#include "cal/julian.h"
#include "cal/mayan.h"
#include "cal/regnal.h"
#include "cal/roman.h"
#include "cal/umalqura.h"
#include "cli/places.h"
#include "events/ecclesiastical.h"
#include "events/orthodox.h"
#include "formats/dualdate.h"
#include "formats/edtf.h"
#include "formats/gedcomdate.h"
#include "formats/iso.h"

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
  if (!numeric) throw TUsageError("unknown month '" + Shown(text) + "'");
  return static_cast<int32_t>(ParseInteger(text, 1, static_cast<int64_t>(names.size()), "month"));
}

void ExpectFields(const TArgs& args, std::size_t count, const char* usage) {
  if (args.positional.size() != count) throw TUsageError(Format("expected %s", usage));
}

// The New Year's Day style in which a year was given, 1 unless said.
int32_t InputStyle(const TArgs& args) {
  const std::string* v = args.Value("--input-style");
  return v ? static_cast<int32_t>(ParseInteger(*v, 1, 4, "New Year's Day style")) : 1;
}

// Gregorian and Julian: the Julian year may be numbered in another style.
template <typename Cal>
std::vector<DayNumber> ParseDayMonthYear(const TReckoningRow&, const TArgs& args, const TInputContext&) {
  constexpr bool kGregorian = std::is_same_v<Cal, TCalGreg>;
  if (kGregorian && args.positional.size() == 1 && formats::LooksLikeIsoDate(args.positional[0])) {
    if (args.Has("--bc")) throw TUsageError("option '--bc' does not go with an ISO date: give a signed year");
    return {formats::ParseIsoDay(args.positional[0])};
  }
  // Archive forms, in one argument or several: 10/21 February 1750/51,
  // 21 February 1751 N.S. The marker or dual day wins over the calendar named.
  std::string joined;
  for (const std::string& field : args.positional) joined += (joined.empty() ? "" : " ") + field;
  if (formats::HasDualDateForm(joined)) {
    if (args.Has("--input-style"))
      throw TUsageError("option '--input-style' does not go with a dual date or O.S./N.S.");
    const formats::TDualDate date = formats::ParseDualDate(joined);
    const formats::TDualReading reading =
        kGregorian ? formats::TDualReading::kGregorian : formats::TDualReading::kJulian;
    // With a place, the year is the one it numbered from its own New Year.
    if (const std::string* code = args.Value("--place")) {
      if (args.Has("--bc"))
        throw TUsageError("option '--bc' does not go with a dual date or O.S./N.S. in a place");
      return {formats::DualDateDayIn(date, reading, PlaceOption(*code))};
    }
    return {formats::DualDateDay(date, reading, args.Has("--bc"))};
  }
  ExpectFields(args, 3, kGregorian ? "DAY MONTH YEAR or YYYY-MM-DD" : "DAY MONTH YEAR");
  Cal cal;
  const auto names = GregorianMonthNames();
  const int32_t day = static_cast<int32_t>(ParseInteger(args.positional[0], 1, 31, "day"));
  const int32_t month = ParseMonth(args.positional[1], names);
  const int32_t year =
      static_cast<int32_t>(ParseInteger(args.positional[2], cal.FirstYear(), cal.LastYear(), "year"));
  const int32_t bc = args.Has("--bc") ? 1 : 0;
  const int32_t style = InputStyle(args);
  const std::string text =
      Format("%d %s %d%s", day, names[static_cast<std::size_t>(month - 1)], year, bc ? " B.C." : "");
  if (style == 1) {
    Cal probe;
    return {CheckedDate(cal, probe, day, month, year, 1, 0, bc, text)};
  }
  TCalJul jul;
  jul.Set(TJulianDate{.day = day, .month = month, .year = year, .style = style, .bc = bc});
  const TCalJul back(jul.dayNumber, style);
  const jul::YearEra y = back.YearInStyle(style);
  if (back.day != day || back.month != month || y.year != year || y.bc != bc)
    throw TUsageError(Format("%s is not a date of the Julian calendar", text.c_str()));
  return {jul.dayNumber};
}

// A date of day, month and year in a calendar whose months are numbered
// in the year's own order (the Jewish display months) and named by
// MonthName(month, year).
std::vector<DayNumber> ParseOwnMonths(const TReckoningRow& row, const TArgs& args, const TInputContext&) {
  ExpectFields(args, 3, "DAY MONTH YEAR");
  // The Ethiopic years may be counted from the Creation instead, and the
  // Umm al-Qura calendar continued by the tabular one beyond its table.
  const bool ameteAlem = args.Has("--amete-alem");
  const bool tabular = row.id == TReckoning::kUmmAlQura && args.Has("--tabular");
  const auto make = [&]() -> std::unique_ptr<TCalBase> {
    if (ameteAlem) return std::make_unique<TCalEthAlem>();
    if (tabular) return std::make_unique<TCalUmq>(umq::Outside::kTabular);
    return row.make();
  };
  const std::unique_ptr<TCalBase> cal = make();
  const int32_t day = static_cast<int32_t>(ParseInteger(args.positional[0], 1, 31, "day"));
  if (row.id == TReckoning::kUmmAlQura && !tabular) {
    const int64_t y = ParseInteger(args.positional[2], umq::kTabularFirstYear, umq::kTabularLastYear, "year");
    if (y < cal->FirstYear() || y > cal->LastYear())
      throw TUsageError(
          Format("year %ld lies outside the Umm al-Qura table (%d-%d A.H.); --tabular reads it in "
                 "the tabular Islamic calendar",
                 static_cast<long>(y), cal->FirstYear(), cal->LastYear()));
  }
  const int32_t year =
      static_cast<int32_t>(ParseInteger(args.positional[2], cal->FirstYear(), cal->LastYear(), "year"));
  std::vector<const char*> names;
  for (int32_t m = 1; m <= 20; ++m) {
    const char* name = cal->MonthName(m, year);
    if (!name) break;
    names.push_back(name);
  }
  const int32_t month = ParseMonth(args.positional[1], names);
  const std::string text = Format("%d %s %d", day, names[static_cast<std::size_t>(month - 1)], year);
  cal->SetDate(day, month, year, 0, 0, 0);
  const DayNumber n = cal->dayNumber;
  const std::unique_ptr<TCalBase> probe = make();
  if (!probe->SetDayNumber(n)) {
    if (row.id == TReckoning::kUmmAlQura && !tabular)
      throw TUsageError(
          Format("%s lies outside the Umm al-Qura table (%d-%d A.H.); --tabular reads it in the "
                 "tabular Islamic calendar",
                 text.c_str(), umq::kFirstYear, umq::kLastYear));
    throw TUsageError(Format("%s lies outside the %s calendar", text.c_str(), cal->Name()));
  }
  if (probe->day != day || probe->MonthInYear() != month || probe->year != year)
    throw TUsageError(Format("%s is not a date of the %s calendar", text.c_str(), cal->Name()));
  return {n};
}

// [COUNT] KIND MONTH YEAR: COUNT as the report writes it (XV, or 15; Pridie;
// Bis VI), left out for the reference day itself.
std::vector<DayNumber> ParseRoman(const TReckoningRow& row, const TArgs& args, const TInputContext&) {
  const auto& p = args.positional;
  if (p.size() < 3) throw TUsageError("expected [COUNT] KIND MONTH YEAR");
  const std::size_t k = p.size() - 3;  // the words of the count
  int32_t code = rom::kReferenceDay;
  std::string countText;
  for (std::size_t i = 0; i < k; ++i) countText += (i ? " " : "") + p[i];
  if (k > 0) {
    code = rom::CountCodeOfText(countText);
    if (code == 0 || code == rom::kReferenceDay)
      throw TUsageError("unknown Roman count '" + Shown(countText) + "'");
  }
  const int32_t kind = rom::KindOfText(p[k]);
  if (kind == 0) throw TUsageError("unknown reference day '" + Shown(p[k]) + "' (Kal, Non or Id)");
  int32_t month = rom::MonthOfText(p[k + 1]);
  if (month == 0) month = MatchName(p[k + 1], GregorianMonthNames(), true);
  if (month == 0) throw TUsageError("unknown month '" + Shown(p[k + 1]) + "'");
  const std::string& yearText = p[k + 2];
  const bool auc = args.Has("--auc");
  const int64_t offset = auc ? rom::kAucOffset : 0;
  const int64_t firstYear = row.years.first + offset, lastYear = row.years.last + offset;
  int64_t year;
  if (yearText.find_first_not_of("+-0123456789") == std::string::npos) {
    year = ParseInteger(yearText, firstYear, lastYear, "year");
  } else {
    year = rom::ParseNumeral(yearText);
    if (year <= 0 || FoldName(yearText).find_first_not_of("ivxlcdmpt") != std::string::npos)
      throw TUsageError("year '" + Shown(yearText) + "' is not a number or a Roman numeral");
    ParseInteger(std::to_string(year), firstYear, lastYear, "year");
  }
  if (auc) year -= rom::kAucOffset;
  const int32_t style = InputStyle(args);
  TCalRom cal;
  cal.Set(TRomanDate{
      .code = code, .kind = kind, .month = month, .year = static_cast<int32_t>(year), .style = style});
  const TCalRom back(cal.dayNumber, style);
  const std::string text =
      Format("%s%s%s %s", countText.c_str(), countText.empty() ? "" : " ", p[k].c_str(), p[k + 1].c_str());
  if (!back.IsDefined() || back.day != code || back.kind != kind || back.month != month ||
      back.YearInStyle(style).year != year)
    throw TUsageError(
        Format("%s %lld is not a date of the Roman calendar", text.c_str(), static_cast<long long>(year)));
  return {cal.dayNumber};
}

int32_t ParseNamedFrom(const std::string& text, const char* (*name)(int32_t), int32_t lo, int32_t hi,
                       const std::string& what) {
  std::vector<const char*> names;
  for (int32_t i = lo; i <= hi; ++i) names.push_back(name(i));
  if (const int k = MatchName(text, names, false)) return lo + k - 1;
  if (text.find_first_not_of("+-0123456789") != std::string::npos)
    throw TUsageError("unknown " + what + " '" + Shown(text) + "'");
  return static_cast<int32_t>(ParseInteger(text, lo, hi, what));
}

// LONGCOUNT as 12.19.6.15.0 or 0.12.19.6.15.0, or a calendar round.
std::vector<DayNumber> ParseMayan(const TReckoningRow&, const TArgs& args, const TInputContext& context) {
  TCalMay cal;
  if (args.Has("--round")) {
    if (!args.positional.empty()) throw TUsageError("expected --round TRECENA VEINTENA HAABDAY HAABMONTH");
    const auto& v = args.flags.at("--round");
    may::RoundDate r{};
    r.tzolkinNumber = static_cast<int32_t>(ParseInteger(v[0], 1, 13, "trecena"));
    r.tzolkinName = ParseNamedFrom(v[1], may::TzolkinName, 1, 20, "veintena");
    r.haabMonth = ParseNamedFrom(v[3], may::HaabMonthName, 0, 18, "haab month");
    r.haabDay = static_cast<int32_t>(ParseInteger(v[2], 0, r.haabMonth == may::kUayeb ? 4 : 19, "haab day"));
    if (!may::OccursInRound(r)) {
      const may::RoundDate n = may::NearestRealRound(r);
      throw TUsageError(Format("%d %s never falls on %d %s; the nearest real date is %d %s %d %s",
                               r.tzolkinNumber, may::TzolkinName(r.tzolkinName), r.haabDay,
                               may::HaabMonthName(r.haabMonth), n.tzolkinNumber,
                               may::TzolkinName(n.tzolkinName), n.haabDay, may::HaabMonthName(n.haabMonth)));
    }
    if (const std::string* c = args.Value("--cycle")) {
      const int32_t cycle = static_cast<int32_t>(ParseInteger(*c, 0, 303, "cycle"));
      cal.Set(TMayanDate{.round = r, .cycle = cycle});
      return {cal.dayNumber};
    }
    const std::optional<DayNumber> day = may::LatestRoundDay(r, context.today);
    if (!day) throw TUsageError("that calendar round has not yet fallen since the start of the count");
    return {*day};
  }
  if (args.Has("--cycle")) throw TUsageError("option '--cycle' goes with --round");
  ExpectFields(args, 1, "LONGCOUNT (such as 12.19.6.15.0) or --round ...");
  std::vector<std::string> parts;
  std::string rest = args.positional[0];
  for (std::size_t dot; (dot = rest.find('.')) != std::string::npos; rest = rest.substr(dot + 1))
    parts.push_back(rest.substr(0, dot));
  parts.push_back(rest);
  if (parts.size() != 5 && parts.size() != 6)
    throw TUsageError("a Long Count has five or six numbers separated by dots");
  // Kin first: kin 0..19, uinal 0..17, tun, katun, baktun 0..19, pictun 0..1.
  constexpr std::array<int64_t, 6> kLimit = {19, 17, 19, 19, 19, 1};
  constexpr std::array<const char*, 6> kName = {"kin", "uinal", "tun", "katun", "baktun", "pictun"};
  std::array<int32_t, 6> digits{};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[parts.size() - 1 - i];
    digits[i] = static_cast<int32_t>(ParseInteger(part, 0, kLimit[i], kName[i]));
  }
  cal.SetLongCount(digits);
  return {cal.dayNumber};
}

// An ISO 8601 date, or an EDTF value of any level that names one day
// (1985-04-12~, Y-prefixed, a set of one). The ISO reader comes first, so
// what it reads keeps its day; a refusal is the ISO reader's unless the
// text holds what only EDTF writes.
DayNumber IsoOrEdtfDay(const std::string& field) {
  try {
    return formats::ParseIsoDay(field);
  } catch (const TInputError& isoError) {
    formats::TEdtfValue value;
    try {
      value = formats::ParseEdtf(field);
    } catch (const TInputError&) {
      if (field.find_first_of("?~%XYES/[]{}") == std::string::npos) throw isoError;
      throw;
    }
    if (value.earliest && value.latest && *value.earliest == *value.latest) return *value.earliest;
    auto end = [](std::optional<DayNumber> n, formats::TEdtfBound bound) {
      return n ? formats::IsoText(*n) : bound == formats::TEdtfBound::kOpen ? std::string("open") : "unknown";
    };
    throw TUsageError(Format("'%s' names the days %s to %s, not one day", Shown(field).c_str(),
                             end(value.earliest, value.earliestBound).c_str(),
                             end(value.latest, value.latestBound).c_str()));
  }
}

// ISO 8601 and EDTF dates, each a report.
std::vector<DayNumber> ParseIsoDates(const TReckoningRow&, const TArgs& args, const TInputContext&) {
  if (args.positional.empty()) throw TUsageError("expected one or more dates YYYY-MM-DD");
  std::vector<DayNumber> days;
  for (const std::string& field : args.positional) days.push_back(IsoOrEdtfDay(field));
  return days;
}

std::vector<DayNumber> ParseJulianDays(const TReckoningRow&, const TArgs& args, const TInputContext&) {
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
    throw TUsageError("unknown " + what + " '" + Shown(text) + "'");
  return static_cast<int32_t>(ParseInteger(text, 1, count, what));
}

std::vector<DayNumber> ParseChinese(const TReckoningRow&, const TArgs& args, const TInputContext&) {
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
  cal.Set(TChineseDate{.day = day, .position = pos, .year = year});
  const TCalChi back(cal.dayNumber);
  if (!back.IsDefined()) throw TUsageError(text + " lies outside the Chinese calendar");
  if (back.day != day || back.month != month || back.leap != (leap ? 1 : 0) || back.year != year)
    throw TUsageError(text + " is not a date of the Chinese calendar");
  return {cal.dayNumber};
}

// DAY MONTH REGNAL-YEAR REIGN: the regnal year a number or, for Philip and
// Mary, a pair such as "1 & 2"; the reign a name of one or more words or
// its index in the table.
std::vector<DayNumber> ParseRegnal(const TReckoningRow& row, const TArgs& args,
                                   const TInputContext& context) {
  const auto& p = args.positional;
  if (p.size() < 4) throw TUsageError("expected DAY MONTH REGNAL-YEAR REIGN");
  const int32_t day = static_cast<int32_t>(ParseInteger(p[0], 1, 31, "day"));
  const int32_t month = ParseMonth(p[1], GregorianMonthNames());
  std::string yearText = p[2];
  std::size_t at = 3;
  if (p.size() >= 6 && (p[3] == "&" || FoldName(p[3]) == "and")) {
    yearText += " & " + p[4];
    at = 5;
  }
  std::string reignText;
  for (std::size_t i = at; i < p.size(); ++i) reignText += (reignText.empty() ? "" : " ") + p[i];
  const int32_t reign = reg::FindReign(reignText);
  if (reign < 0) throw TUsageError("unknown reign '" + Shown(reignText) + "'");
  const char* reignName = reg::Reigns()[static_cast<std::size_t>(reign)].name;
  const int32_t regnalYear = reg::ParseRegnalYear(reign, yearText);
  if (regnalYear <= 0) throw TUsageError("'" + Shown(yearText) + "' is not a regnal year of " + reignName);

  std::optional<int32_t> calendarYear;
  if (const std::string* v = args.Value("--calendar-year"))
    calendarYear = static_cast<int32_t>(ParseInteger(*v, row.years.first, row.years.last, "calendar year"));
  TFixedYearChooser chooser(calendarYear);
  TCalReg in(context.today, &chooser);
  in.Set(TRegnalDate{.day = day, .month = month, .regnalYear = regnalYear, .reign = reign});
  const std::string text =
      Format("%d %s of year %s of %s", day, greg::MonthName(month), yearText.c_str(), reignName);
  if (chooser.asked &&
      (!calendarYear || (*calendarYear != chooser.askedYear && *calendarYear != chooser.askedYear + 1)))
    throw TUsageError(Format("%s falls in two calendar years, %d and %d; choose one with --calendar-year Y",
                             text.c_str(), chooser.askedYear, chooser.askedYear + 1));
  const TCalReg check(in.dayNumber, context.today);
  if (!check.IsDefined()) {
    throw TUsageError(in.dayNumber > context.today ? text + " lies after today"
                                                   : text + " lies outside the English regnal calendar");
  }
  if (check.Reign() != reign || check.year != regnalYear || check.day != day || check.month != month)
    throw TUsageError(text + " is not a day of that reign");
  if (calendarYear && !chooser.asked && TCalJG(in.dayNumber).year != *calendarYear)
    throw TUsageError(
        Format("%s falls in %d, not %d", text.c_str(), TCalJG(in.dayNumber).year, *calendarYear));
  return {in.dayNumber};
}

// DAY MONTH ERA-YEAR ERA: a Japanese date, the era by name.
std::vector<DayNumber> ParseJapanese(const TReckoningRow&, const TArgs& args, const TInputContext&) {
  const auto& p = args.positional;
  if (p.size() < 4) throw TUsageError("expected DAY MONTH ERA-YEAR ERA");
  const int32_t day = static_cast<int32_t>(ParseInteger(p[0], 1, 31, "day"));
  const int32_t month = ParseMonth(p[1], GregorianMonthNames());
  const int32_t eraYear = static_cast<int32_t>(ParseInteger(p[2], 1, 7981, "era year"));
  std::string eraText;
  for (std::size_t i = 3; i < p.size(); ++i) eraText += (eraText.empty() ? "" : " ") + p[i];
  const std::optional<int32_t> era = jap::FindEra(eraText);
  if (!era)
    throw TUsageError("unknown era '" + Shown(eraText) +
                      "'; the eras are Meiji, Taisho, Showa, Heisei and Reiwa");
  if (const char* problem = jap::DateProblem(day, month, eraYear, *era))
    throw TUsageError(
        Format("%d %s %d %s: %s", day, greg::MonthName(month), eraYear, jap::EraAsciiName(*era), problem));
  TCalJap cal;
  cal.Set({day, month, eraYear, *era});
  return {cal.dayNumber};
}

// NAME YEAR: a festival of the English church, found in that year's own
// list, whose day that year is reported; with --orthodox, a feast of the
// Orthodox church.
std::vector<DayNumber> ParseFestival(const TReckoningRow&, const TArgs& args, const TInputContext&) {
  const auto& p = args.positional;
  if (p.size() < 2) throw TUsageError("expected NAME YEAR");
  const int32_t year =
      static_cast<int32_t>(ParseInteger(p.back(), kFirstFestivalYear, kLastFestivalYear, "year"));
  std::string name;
  for (std::size_t i = 0; i + 1 < p.size(); ++i) name += (i ? " " : "") + p[i];
  if (args.Has("--orthodox")) {
    const std::optional<orth::FeastId> feast = orth::FindFeast(name);
    if (!feast) {
      std::string names;
      for (const orth::TFeast& f : orth::Feasts(year))
        names += (names.empty() ? "'" : ", '") + std::string(f.name) + "'";
      throw TUsageError(
          Format("unknown Orthodox feast '%s'; the feasts are %s", Shown(name).c_str(), names.c_str()));
    }
    return {orth::Feast(*feast, year).day};
  }
  TCalJG cal;
  cal.SetDate(1, 1, year, 0, 0, 0);
  TCEvJG events(cal, 1);
  const std::vector<std::string> names = events.FestivalNames();
  const int32_t i = ecc::FindFestival(names, name);
  if (i < 0) {
    std::string closest;
    for (const std::string& n : ecc::ClosestFestivalNames(names, name, 3))
      closest += (closest.empty() ? "'" : ", '") + n + "'";
    throw TUsageError(Format("unknown festival '%s' in %d; the closest are %s", Shown(name).c_str(), year,
                             closest.c_str()));
  }
  return {events.FestivalDay(i, year)};
}

// A GEDCOM DATE value, the words joined by single blanks: the day it names.
// Without --gedcom it is read as 5.5.1, and as 7.0 when only 7.0 reads it.
std::vector<DayNumber> ParseGedcomValue(const TReckoningRow&, const TArgs& args,
                                        const TInputContext& context) {
  std::string value;
  for (const std::string& field : args.positional) value += (value.empty() ? "" : " ") + field;
  if (value.empty()) throw TUsageError("expected a GEDCOM date value");
  using formats::TGedcomVersion;
  formats::TGedcomDate date;
  if (const std::string* v = args.Value("--gedcom")) {
    if (*v != "5.5.1" && *v != "7.0") throw TUsageError("option '--gedcom' takes 5.5.1 or 7.0");
    date = formats::ParseGedcomDate(value, *v == "7.0" ? TGedcomVersion::k70 : TGedcomVersion::k551,
                                    context.today);
  } else {
    date = formats::ParseGedcomDate(value, TGedcomVersion::k551, context.today);
    if (!date.problem.empty()) {
      formats::TGedcomDate later = formats::ParseGedcomDate(value, TGedcomVersion::k70, context.today);
      if (later.problem.empty()) date = later;
    }
  }
  const std::string quoted = "'" + Shown(value) + "'";
  if (!date.problem.empty()) throw TUsageError(quoted + ": " + date.problem);
  const char* calendar = formats::GedcomCalendarLabel(date.calendar);
  const auto dayText = [&](DayNumber day) { return formats::GedcomDayText(day, date.calendar); };
  if (!date.earliest && !date.latest) throw TUsageError(quoted + " names no day");
  if (!date.earliest)
    throw TUsageError(Format("%s names a span: any day to %s (%s)", quoted.c_str(),
                             dayText(*date.latest).c_str(), calendar));
  if (!date.latest)
    throw TUsageError(Format("%s names a span: any day from %s (%s)", quoted.c_str(),
                             dayText(*date.earliest).c_str(), calendar));
  if (*date.earliest != *date.latest)
    throw TUsageError(Format("%s names a span: %s to %s (%s)", quoted.c_str(),
                             dayText(*date.earliest).c_str(), dayText(*date.latest).c_str(), calendar));
  if (context.notes) {
    if (!date.note.empty()) *context.notes << "vardex: note: " << date.note << "\n";
    if (date.qualifier != "" && date.qualifier != "BET" && date.qualifier != "FROM")
      *context.notes << "vardex: note: " << date.qualifier
                     << " widens nothing: the report is of the day written\n";
  }
  return {*date.earliest};
}

}  // namespace

std::vector<std::string> FestivalNamesOf(int32_t year) {
  TCalJG cal;
  cal.SetDate(1, 1, year, 0, 0, 0);
  TCEvJG events(cal, 1);
  return events.FestivalNames();
}

namespace {

// How each input form is read: its own flags, whether each field is a date
// of its own, and its parser.
struct TFormReader {
  TInputForm form;
  std::vector<TFlagSpec> flags;
  bool eachFieldIsADate;
  std::vector<DayNumber> (*parse)(const TReckoningRow& row, const TArgs& args, const TInputContext& context);
};

const std::vector<TFormReader>& FormReaders() {
  static const std::vector<TFormReader> readers = {
      {TInputForm::kGregorian, {{"--bc", 0}}, false, ParseDayMonthYear<TCalGreg>},
      {TInputForm::kJulian, {{"--bc", 0}, {"--input-style", 1}}, false, ParseDayMonthYear<TCalJul>},
      {TInputForm::kRegnal, {{"--calendar-year", 1}}, false, ParseRegnal},
      {TInputForm::kRoman, {{"--auc", 0}, {"--input-style", 1}}, false, ParseRoman},
      {TInputForm::kOwnMonths, {}, false, ParseOwnMonths},
      {TInputForm::kMayan, {{"--round", 4}, {"--cycle", 1}}, false, ParseMayan},
      {TInputForm::kChinese, {{"--leap", 0}, {"--gregorian-year", 1}, {"--cycle", 3}}, false, ParseChinese},
      {TInputForm::kJapanese, {}, false, ParseJapanese},
      {TInputForm::kFestival, {{"--orthodox", 0}}, false, ParseFestival},
      {TInputForm::kJulianDays, {}, true, ParseJulianDays},
      {TInputForm::kIsoDates, {}, true, ParseIsoDates},
  };
  return readers;
}

}  // namespace

const std::vector<TInputReader>& InputReaders() {
  static const std::vector<TInputReader> inputTable = [] {
    std::vector<TInputReader> table;
    for (const TReckoning id : kConvertOrder) {
      const TReckoningRow& row = Reckoning(id);
      for (const TFormReader& reader : FormReaders()) {
        if (reader.form != row.form) continue;
        std::vector<TFlagSpec> flags = reader.flags;
        if (row.id == TReckoning::kEthiopic) flags.push_back({"--amete-alem", 0});
        table.push_back({&row, row.name, row.usage, flags, reader.eachFieldIsADate, reader.parse});
      }
    }
    // A date as written in a place: the reckonings in force there, not one
    // of the registry's; its reports are those of the day it names.
    table.push_back({&Reckoning(TReckoning::kEnglish),
                     "place",
                     "PLACE DAY MONTH YEAR (see vardex places)",
                     {{"--occurrence", 1}},
                     false,
                     [](const TReckoningRow&, const TArgs& args, const TInputContext&) {
                       return std::vector<DayNumber>{ParsePlaceDate(args)};
                     }});
    // A GEDCOM date value, read in the calendar it names.
    table.push_back({&Reckoning(TReckoning::kGregorian),
                     "gedcom",
                     "VALUE [--gedcom 5.5.1|7.0] (a GEDCOM DATE value naming one day)",
                     {{"--gedcom", 1}},
                     false,
                     ParseGedcomValue});
    return table;
  }();
  return inputTable;
}

std::vector<DayNumber> TInputReader::Parse(const TArgs& args, const TInputContext& context) const {
  std::vector<DayNumber> days = parse(*row, args, context);
  for (const DayNumber day : days) CheckedInRange(day);
  return days;
}

const TInputReader* FindInput(const std::string& name) {
  const std::string folded = FoldName(name);
  for (const TInputReader& reckoning : InputReaders())
    if (folded == reckoning.name) return &reckoning;
  return nullptr;
}

DayNumber ParseIsoDate(const std::string& text) { return formats::ParseIsoDay(text, 1, 9999); }

}  // namespace vardex::cli
