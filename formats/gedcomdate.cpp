#include "formats/gedcomdate.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/input.h"
#include "base/text.h"
#include "cal/gregorian.h"
#include "cal/jewish.h"
#include "cal/julian.h"
#include "cal/registry.h"
#include "cal/republican.h"

namespace vardex::formats {

namespace {

using C = TGedcomCalendar;
using V = TGedcomVersion;

constexpr std::array<std::string_view, 12> kGregorianMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                               "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
// In the Jewish engine's order of a leap year: ADR is its month 6 (Adar,
// Adar I in a leap year), ADS its month 7 (Adar II).
constexpr std::array<std::string_view, 13> kHebrewMonths = {"TSH", "CSH", "KSL", "TVT", "SHV", "ADR", "ADS",
                                                            "NSN", "IYR", "SVN", "TMZ", "AAV", "ELL"};
// Month 13: the complementary days.
constexpr std::array<std::string_view, 13> kFrenchMonths = {
    "VEND", "BRUM", "FRIM", "NIVO", "PLUV", "VENT", "GERM", "FLOR", "PRAI", "MESS", "THER", "FRUC", "COMP"};

// A calendar as 5.5.1 escapes it and as 7.0 names it ("" where 7.0 has no
// such calendar).
struct TCalendarCode {
  std::string_view escape;
  std::string_view word;
  C calendar;
};

constexpr std::array<TCalendarCode, 6> kCalendarCodes = {{
    {"@#DGREGORIAN@", "GREGORIAN", C::kGregorian},
    {"@#DJULIAN@", "JULIAN", C::kJulian},
    {"@#DHEBREW@", "HEBREW", C::kHebrew},
    {"@#DFRENCH R@", "FRENCH_R", C::kFrench},
    {"@#DROMAN@", "", C::kRoman},
    {"@#DUNKNOWN@", "", C::kUnknown},
}};

// Capitalised, for the sentences of notes and problems.
constexpr std::array<const char*, 6> kCalendarLabels = {"Gregorian",         "Julian", "Hebrew",
                                                        "French Republican", "Roman",  "unknown"};

const char* Label(C calendar) { return kCalendarLabels[static_cast<std::size_t>(calendar)]; }

// Compared without regard to ASCII case.
bool Same(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  return true;
}

bool HasLower(std::string_view s) {
  for (const char c : s)
    if (c >= 'a' && c <= 'z') return true;
  return false;
}

// 1-based position of `code` in `codes`, or 0.
template <std::size_t N>
int32_t IndexOf(std::string_view code, const std::array<std::string_view, N>& codes) {
  for (std::size_t i = 0; i < N; ++i)
    if (Same(code, codes[i])) return static_cast<int32_t>(i + 1);
  return 0;
}

// Years, days and the halves of a dual year are read only this long: more
// digits name no day of the program's range.
constexpr std::size_t kMaxDigits = 6;

int64_t SmallNumber(std::string_view digits) {
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  if (digits.size() > kMaxDigits) return 999999999;
  int64_t v = 0;
  for (const char c : digits) v = v * 10 + (c - '0');
  return v;
}

// The years beyond which no day lies in the program's range, for each
// calendar: its arithmetic is not asked about them.
constexpr int64_t kLastCommonEraYear = 10000;
constexpr int64_t kLastOwnEraYear = 20000;

// The first and last day one date of the value allows; none for a
// calendar that names no day.
struct TSpan {
  C calendar = C::kGregorian;
  bool named = false;  // false: the calendar names no day
  int64_t first = 0, last = 0;
};

// The range of days every reader keeps to, as day numbers.
constexpr int64_t kFirstDay = kFirstJulianDay + JDOffset;
constexpr int64_t kLastDay = kLastJulianDay + JDOffset;

class TReader {
 public:
  TReader(V version, DayNumber today) : version_(version), today_(today) {}

  TGedcomDate Read(std::string_view value);

 private:
  void Note(const std::string& text) { Add(notes_, text); }
  void Problem(const std::string& text) { Add(problems_, text); }
  void NotADate(const std::string& why) { Problem("not a GEDCOM date: " + why); }
  static void Add(std::vector<std::string>& list, const std::string& text) {
    for (const std::string& s : list)
      if (s == text) return;
    list.push_back(text);
  }
  bool Is551() const { return version_ == V::k551; }
  // A keyword or code as written; one in lower or mixed case is read as
  // its upper case, with a note.
  bool Code(std::string_view word, std::string_view code) {
    if (!Same(word, code)) return false;
    if (HasLower(word)) Note("codes in lower or mixed case read as upper case");
    return true;
  }
  // A form only the other version has.
  void OtherVersion(const std::string& what) {
    Problem(what + (Is551() ? " belongs to GEDCOM 7.0, not 5.5.1" : " belongs to GEDCOM 5.5.1, not 7.0"));
  }

  std::optional<TSpan> ReadDate(const std::vector<std::string_view>& words);
  std::optional<TSpan> CommonEraDays(bool julian, const std::string& text, int64_t day, int32_t month,
                                     int64_t year, bool bc, std::optional<int64_t> dualSecond);
  std::optional<TSpan> HebrewDays(const std::string& text, int64_t day, int32_t month, int64_t year);
  std::optional<TSpan> FrenchDays(const std::string& text, int64_t day, int32_t month, int64_t year);
  std::optional<TSpan> Checked(const std::string& text, TSpan span);

  V version_;
  DayNumber today_;
  std::vector<std::string> notes_, problems_;
};

std::string Joined(const std::vector<std::string_view>& words) {
  std::string text;
  for (const std::string_view w : words) text += (text.empty() ? "" : " ") + std::string(w);
  return text;
}

std::optional<TSpan> TReader::Checked(const std::string& text, TSpan span) {
  span.named = true;
  if (span.first < kFirstDay || span.first > kLastDay || span.last < kFirstDay || span.last > kLastDay) {
    Problem(Format("%s lies outside the days vardex reads (Julian Days %lld to %lld)", Shown(text).c_str(),
                   static_cast<long long>(kFirstJulianDay), static_cast<long long>(kLastJulianDay)));
    return std::nullopt;
  }
  return span;
}

// Gregorian and Julian. A dual year counts the year from 25 March: its
// first half is the year of a day from 25 March on, its second the year of
// a day from 1 January to 24 March.
std::optional<TSpan> TReader::CommonEraDays(bool julian, const std::string& text, int64_t day, int32_t month,
                                            int64_t year, bool bc, std::optional<int64_t> dualSecond) {
  if (year == 0) {
    Problem(Format("%s names year 0, which the %s calendar does not have", Shown(text).c_str(),
                   julian ? "Julian" : "Gregorian"));
    return std::nullopt;
  }
  TSpan span{julian ? C::kJulian : C::kGregorian};
  if (year > kLastCommonEraYear) return Checked(text, {span.calendar, true, kLastDay + 1, kLastDay + 1});
  TCalJul julianCal;
  TCalGreg gregorianCal;
  TCalGreg& cal = julian ? julianCal : gregorianCal;
  const auto dayOf = [&](int64_t d, int32_t m, int64_t y) {
    cal.SetDate(static_cast<int32_t>(d), m, static_cast<int32_t>(y), jul::kStyleJanuary, 0, bc ? 1 : 0);
    return int64_t{cal.dayNumber};
  };
  const auto length = [&](int32_t m, int64_t y) {
    return cal.DaysInMonth(m, static_cast<int32_t>(y), jul::kStyleJanuary, bc ? 1 : 0);
  };
  int64_t firstYear = year, lastYear = year;  // by the count from 1 January
  int32_t firstMonth = month ? month : 1, lastMonth = month ? month : 12;
  int64_t firstDay = day ? day : 1, lastDay = 0;  // 0: the month's last
  if (dualSecond) {
    if (bc) {
      Problem(
          Format("%s has a dual year before Christ, which the English count never had", Shown(text).c_str()));
      return std::nullopt;
    }
    if ((year + 1) % 100 != *dualSecond) {
      Problem(Format("the halves of the dual year in %s are not consecutive years", Shown(text).c_str()));
      return std::nullopt;
    }
    if (year % 100 == 99)
      Note(Format("the dual year %lld/%02lld read as %lld and %lld", static_cast<long long>(year),
                  static_cast<long long>(*dualSecond), static_cast<long long>(year),
                  static_cast<long long>(year + 1)));
    const bool early = month && (month < 3 || (month == 3 && (day == 0 || day <= 24)));
    if (!month) {
      // The whole year from 25 March.
      firstMonth = 3;
      firstDay = 25;
      lastYear = year + 1;
      lastMonth = 3;
      lastDay = 24;
    } else if (early) {
      firstYear = lastYear = year + 1;
      if (month == 3 && day == 0) lastDay = 24;
    } else {
      Note(Format("a dual year on a day after 24 March names one year: %s read in %lld", Shown(text).c_str(),
                  static_cast<long long>(year)));
    }
  }
  if (day > 0 && day > length(month, firstYear)) {
    Problem(Format("%s does not exist", Shown(text).c_str()));
    return std::nullopt;
  }
  if (lastDay == 0) lastDay = day ? day : length(lastMonth, lastYear);
  span.first = dayOf(firstDay, firstMonth, firstYear);
  span.last = dayOf(lastDay, lastMonth, lastYear);
  return Checked(text, span);
}

std::optional<TSpan> TReader::HebrewDays(const std::string& text, int64_t day, int32_t month, int64_t year) {
  if (year < 1) {
    Problem(Format("%s lies before the Hebrew calendar's first year", Shown(text).c_str()));
    return std::nullopt;
  }
  TSpan span{C::kHebrew};
  if (year > kLastOwnEraYear) return Checked(text, {C::kHebrew, true, kLastDay + 1, kLastDay + 1});
  const auto y = static_cast<int32_t>(year);
  if (!month) {
    span.first = jew::NewYear(y);
    span.last = jew::NewYear(y + 1) - 1;
    return Checked(text, span);
  }
  int32_t internal = month;
  if (!jew::IsLeapYear(y)) {
    if (internal == 7) {
      if (Is551()) {
        Problem(Format("%s does not exist: ADS, Adar II, falls only in leap years", Shown(text).c_str()));
        return std::nullopt;
      }
      internal = 6;  // 7.0's ADS is the one Adar of a common year
    } else if (internal == 6 && !Is551()) {
      Note(Format("ADR, Adar I, in the common year %d read as its one Adar", y));
    }
  }
  const int32_t display = jew::DisplayMonth(internal, y);
  const int32_t length = jew::DaysInMonth(display, y);
  if (day > length) {
    Problem(Format("%s does not exist", Shown(text).c_str()));
    return std::nullopt;
  }
  TCalJew cal;
  cal.SetDate(day ? static_cast<int32_t>(day) : 1, display, y, 0, 0, 0);
  span.first = cal.dayNumber;
  span.last = span.first + (day ? 0 : length - 1);
  return Checked(text, span);
}

std::optional<TSpan> TReader::FrenchDays(const std::string& text, int64_t day, int32_t month, int64_t year) {
  if (year < 1) {
    Problem(Format("%s lies before the French Republican calendar's first year", Shown(text).c_str()));
    return std::nullopt;
  }
  TSpan span{C::kFrench};
  if (year > kLastOwnEraYear) return Checked(text, {C::kFrench, true, kLastDay + 1, kLastDay + 1});
  const auto y = static_cast<int32_t>(year);
  TCalFrr cal;
  if (!month) {
    cal.SetDate(1, 1, y, 0, 0, 0);
    span.first = cal.dayNumber;
    cal.SetDate(1, 1, y + 1, 0, 0, 0);
    span.last = cal.dayNumber - 1;
    return Checked(text, span);
  }
  const int32_t length = cal.DaysInMonth(month, y, 0, 0);
  if (day > length) {
    Problem(Format("%s does not exist: the year %d has %d complementary days", Shown(text).c_str(), y,
                   cal.DaysInMonth(frr::kSansculottides, y, 0, 0)));
    return std::nullopt;
  }
  cal.SetDate(day ? static_cast<int32_t>(day) : 1, month, y, 0, 0, 0);
  span.first = cal.dayNumber;
  span.last = span.first + (day ? 0 : length - 1);
  return Checked(text, span);
}

// [CALENDAR] [[DAY] MONTH] YEAR [ERA]
std::optional<TSpan> TReader::ReadDate(const std::vector<std::string_view>& all) {
  std::size_t at = 0;
  std::optional<C> calendar;
  if (!all.empty() && all[0].size() >= 3 && Same(all[0].substr(0, 3), "@#D")) {
    std::string_view escape = all[0];
    std::string joined;
    if (Same(escape, "@#DFRENCH") && all.size() > 1 && Same(all[1], "R@")) {
      joined = std::string(all[0]) + " " + std::string(all[1]);
      escape = joined;
      ++at;
    }
    ++at;
    for (const TCalendarCode& c : kCalendarCodes)
      if (Code(escape, c.escape)) calendar = c.calendar;
    if (!calendar) {
      NotADate("'" + Shown(escape) + "' is not a calendar escape");
      return std::nullopt;
    }
    if (!Is551()) {
      OtherVersion("the calendar escape " +
                   std::string(kCalendarCodes[static_cast<std::size_t>(*calendar)].escape));
      return std::nullopt;
    }
  } else if (!all.empty() && !all[0].empty() && all[0][0] == '_' && !Is551()) {
    if (all.size() < 2) {
      NotADate("a calendar needs a date after it");
      return std::nullopt;
    }
    Note("the extension calendar " + Shown(all[0]) + " names no day vardex can read");
    return TSpan{C::kUnknown};
  } else if (!all.empty()) {
    for (const TCalendarCode& c : kCalendarCodes) {
      if (c.word.empty() || !Same(all[0], c.word)) continue;
      if (Is551()) {
        OtherVersion("the calendar name " + std::string(c.word));
        return std::nullopt;
      }
      Code(all[0], c.word);
      calendar = c.calendar;
      ++at;
    }
  }
  std::vector<std::string_view> words(all.begin() + static_cast<std::ptrdiff_t>(at), all.end());
  // The date as messages quote it: without its calendar.
  const std::string text = Joined(words);
  if (calendar == C::kRoman || calendar == C::kUnknown) {
    if (words.empty()) {
      NotADate("a calendar escape needs a date after it");
      return std::nullopt;
    }
    Note(Format("the %s calendar is not defined, so its dates name no day", Label(*calendar)));
    return TSpan{*calendar};
  }
  bool bc = false;
  if (!words.empty() && (Same(words.back(), "B.C.") || Same(words.back(), "BCE"))) {
    const bool old = Same(words.back(), "B.C.");
    if (old != Is551()) {
      OtherVersion(old ? "the era B.C." : "the era BCE");
      return std::nullopt;
    }
    Code(words.back(), old ? "B.C." : "BCE");
    bc = true;
    words.pop_back();
  }
  if (words.empty() || words.size() > 3) {
    NotADate(words.empty() ? "no year" : "'" + Shown(text) + "' has too many words for a date");
    return std::nullopt;
  }
  // The year, with the second half of a dual year.
  const std::string_view yearWord = words.back();
  const std::size_t slash = yearWord.find('/');
  const std::string_view yearDigits = yearWord.substr(0, slash);
  if (!AllDigits(yearDigits)) {
    const bool monthFirst = IndexOf(yearWord, kGregorianMonths) || IndexOf(yearWord, kHebrewMonths) ||
                            IndexOf(yearWord, kFrenchMonths);
    NotADate(monthFirst ? "'" + Shown(text) + "' has no year, so it is a phrase"
                        : "'" + Shown(yearWord) + "' is not a year");
    return std::nullopt;
  }
  const int64_t year = SmallNumber(yearDigits);
  std::optional<int64_t> dualSecond;
  if (slash != std::string_view::npos) {
    const std::string_view second = yearWord.substr(slash + 1);
    if (second.size() != 2 || !AllDigits(second)) {
      NotADate("the second half of a dual year is two digits");
      return std::nullopt;
    }
    if (!Is551()) {
      OtherVersion("the dual year " + Shown(yearWord));
      return std::nullopt;
    }
    dualSecond = SmallNumber(second);
  }
  int32_t month = 0;
  C monthCalendar = C::kGregorian;
  if (words.size() >= 2) {
    const std::string_view m = words[words.size() - 2];
    if ((month = IndexOf(m, kGregorianMonths))) {
      monthCalendar = C::kGregorian;
    } else if ((month = IndexOf(m, kHebrewMonths))) {
      monthCalendar = C::kHebrew;
    } else if ((month = IndexOf(m, kFrenchMonths))) {
      monthCalendar = C::kFrench;
    } else {
      NotADate("'" + Shown(m) + "' is not a month code");
      return std::nullopt;
    }
    Code(m, m);
  }
  int64_t day = 0;
  if (words.size() == 3) {
    if (!AllDigits(words[0])) {
      NotADate("'" + Shown(words[0]) + "' is not a day");
      return std::nullopt;
    }
    day = SmallNumber(words[0]);
    if (day == 0) {
      Problem(Format("%s does not exist", Shown(text).c_str()));
      return std::nullopt;
    }
  }
  C cal = calendar.value_or(C::kGregorian);
  if (calendar && month) {
    const bool fits =
        monthCalendar == C::kGregorian ? (cal == C::kGregorian || cal == C::kJulian) : monthCalendar == cal;
    if (!fits) {
      Problem(
          Format("%s is not a month of the %s calendar", Shown(words[words.size() - 2]).c_str(), Label(cal)));
      return std::nullopt;
    }
  } else if (!calendar && monthCalendar != C::kGregorian) {
    cal = monthCalendar;
    Note(Format("%s read in the %s calendar, which its month code names", Shown(text).c_str(), Label(cal)));
  }
  if (dualSecond && cal != C::kGregorian && cal != C::kJulian) {
    Problem(Format("the %s calendar has no dual years", Label(cal)));
    return std::nullopt;
  }
  if (dualSecond && !calendar) {
    cal = C::kJulian;
    Note("a dual year with no calendar escape is read as Julian, with the year from 25 March");
  }
  if (bc && cal != C::kGregorian && cal != C::kJulian) {
    Problem(Format("the %s calendar has no era before its first year", Label(cal)));
    return std::nullopt;
  }
  std::optional<TSpan> span;
  switch (cal) {
    case C::kHebrew:
      span = HebrewDays(text, day, month, year);
      break;
    case C::kFrench:
      span = FrenchDays(text, day, month, year);
      break;
    default:
      span = CommonEraDays(cal == C::kJulian, text, day, month, year, bc, dualSecond);
      break;
  }
  if (span && !calendar && cal == C::kGregorian) {
    TCalGreg reform;
    reform.Set(TCalDate{.day = 15, .month = 10, .year = 1582});
    if (span->first < reform.dayNumber)
      Note("likely Julian: a date before 15 October 1582 written with no calendar is read as Gregorian");
  }
  return span;
}

TGedcomDate TReader::Read(std::string_view value) {
  TGedcomDate result;
  const std::string_view trimmed = TrimBlanks(value);
  bool padded = trimmed.size() != value.size();
  for (std::size_t i = 0; i < trimmed.size(); ++i)
    if (trimmed[i] == '\t' || (trimmed[i] == ' ' && i + 1 < trimmed.size() && trimmed[i + 1] == ' '))
      padded = true;
  const auto finish = [&]() {
    if (padded) notes_.insert(notes_.begin(), "blank padding in the value ignored");
    for (const std::string& n : notes_) result.note += (result.note.empty() ? "" : "; ") + n;
    for (const std::string& p : problems_) result.problem += (result.problem.empty() ? "" : "; ") + p;
    if (!result.problem.empty()) result.earliest = result.latest = std::nullopt;
    return result;
  };
  const auto words = [](std::string_view text) {
    std::vector<std::string_view> list;
    std::size_t i = 0;
    while (i < text.size()) {
      if (text[i] == ' ' || text[i] == '\t') {
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
      list.push_back(text.substr(i, end - i));
      i = end;
    }
    return list;
  };

  if (trimmed.empty()) {
    if (Is551())
      NotADate("the value is empty");
    else
      Note("an empty value names no date");
    return finish();
  }
  // A phrase alone, or INT DATE (PHRASE).
  if (trimmed.front() == '(' || (trimmed.size() > 4 && Same(trimmed.substr(0, 4), "INT ")) ||
      Same(trimmed, "INT")) {
    const bool interpreted = trimmed.front() != '(';
    const std::size_t open = trimmed.find('(');
    if (!Is551()) {
      OtherVersion(interpreted ? "INT with a phrase" : "a date phrase in the value");
      return finish();
    }
    if (open == std::string_view::npos || trimmed.back() != ')') {
      NotADate(interpreted ? "INT needs a date and a phrase in parentheses" : "a phrase ends with ')'");
      return finish();
    }
    result.phrase = std::string(trimmed.substr(open + 1, trimmed.size() - open - 2));
    if (!interpreted) {
      result.qualifier = "phrase";
      return finish();
    }
    Code(trimmed.substr(0, 3), "INT");
    result.qualifier = "INT";
    const std::vector<std::string_view> date = words(trimmed.substr(3, open - 3));
    if (date.empty()) {
      NotADate("INT needs a date before its phrase");
      return finish();
    }
    if (const std::optional<TSpan> span = ReadDate(date)) {
      result.calendar = span->calendar;
      if (span->named) {
        result.earliest = static_cast<DayNumber>(span->first);
        result.latest = static_cast<DayNumber>(span->last);
      }
    }
    return finish();
  }
  const std::vector<std::string_view> list = words(trimmed);
  for (const std::string_view w : list) {
    if (w.find_first_of("()") != std::string_view::npos) {
      NotADate("parentheses belong to a phrase alone or after INT and its date");
      return finish();
    }
  }
  // The keyword before the first date, and the one between two dates.
  struct TForm {
    std::string_view first;
    std::string_view second;  // "" for a form of one date
  };
  constexpr std::array<TForm, 8> kForms = {{
      {"ABT", ""},
      {"CAL", ""},
      {"EST", ""},
      {"BEF", ""},
      {"AFT", ""},
      {"BET", "AND"},
      {"FROM", "TO"},
      {"TO", ""},
  }};
  const TForm* form = nullptr;
  for (const TForm& f : kForms)
    if (Same(list[0], f.first)) form = &f;
  std::vector<std::string_view> a, b;
  bool hasSecond = false;
  if (!form) {
    a = list;
  } else {
    Code(list[0], form->first);
    result.qualifier = std::string(form->first);
    std::size_t i = 1;
    for (; i < list.size(); ++i) {
      if (!form->second.empty() && Same(list[i], form->second)) break;
      a.push_back(list[i]);
    }
    if (i < list.size()) {
      Code(list[i], form->second);
      hasSecond = true;
      b.assign(list.begin() + static_cast<std::ptrdiff_t>(i) + 1, list.end());
    }
    if (form->first == "BET" && !hasSecond) {
      NotADate("BET needs AND and a second date");
      return finish();
    }
    if (a.empty() || (hasSecond && b.empty())) {
      NotADate(
          Format("%s needs a date after it", std::string(a.empty() ? form->first : form->second).c_str()));
      return finish();
    }
  }
  const std::optional<TSpan> first = ReadDate(a);
  std::optional<TSpan> second;
  if (hasSecond) second = ReadDate(b);
  if (!problems_.empty()) return finish();
  result.calendar = first->calendar;
  if (second && second->calendar != first->calendar)
    Note(Format("the two dates are in different calendars, %s and %s", Label(first->calendar),
                Label(second->calendar)));
  const std::string_view q = form ? form->first : "";
  // Each end: whether the value sets it, and the day.
  bool hasEarliest = first->named, hasLatest = first->named;
  int64_t earliest = first->first, latest = first->last;
  if (q == "BEF") {
    hasEarliest = false;
    latest = first->first - 1;
  } else if (q == "AFT") {
    earliest = first->last + 1;
    hasLatest = false;
  } else if (q == "TO") {
    hasEarliest = false;
  } else if (q == "FROM" || q == "BET") {
    hasLatest = second && second->named;
    latest = second ? second->last : 0;
  }
  if (second && first->named && second->named && first->first > second->last)
    Problem("the first date lies after the second");
  if ((hasEarliest && (earliest < kFirstDay || earliest > kLastDay)) ||
      (hasLatest && (latest < kFirstDay || latest > kLastDay)))
    Problem(Format("the value names no day inside the days vardex reads (Julian Days %lld to %lld)",
                   static_cast<long long>(kFirstJulianDay), static_cast<long long>(kLastJulianDay)));
  else if (hasEarliest && earliest > today_)
    Problem("the value names no day up to today: it lies in the future");
  if (hasEarliest) result.earliest = static_cast<DayNumber>(earliest);
  if (hasLatest) result.latest = static_cast<DayNumber>(latest);
  return finish();
}

}  // namespace

const char* GedcomCalendarName(TGedcomCalendar calendar) {
  constexpr std::array<const char*, 6> kNames = {"gregorian",         "julian", "hebrew",
                                                 "french republican", "roman",  "unknown"};
  const auto i = static_cast<std::size_t>(calendar);
  return i < kNames.size() ? kNames[i] : "unknown";
}

const char* GedcomCalendarLabel(TGedcomCalendar calendar) {
  const auto i = static_cast<std::size_t>(calendar);
  return i < kCalendarLabels.size() ? kCalendarLabels[i] : "unknown";
}

TGedcomDate ParseGedcomDate(std::string_view value, TGedcomVersion version, DayNumber today) {
  return TReader(version, today).Read(value);
}

std::string GedcomDayText(DayNumber day, TGedcomCalendar calendar) {
  if (calendar == C::kHebrew) {
    const TCalJew cal(day);
    if (cal.IsDefined()) return Format("%d %s %d", cal.day, jew::MonthName(cal.month), cal.year);
  } else if (calendar == C::kFrench) {
    const TCalFrr cal(day);
    if (cal.IsDefined()) return Format("%d %s %d", cal.day, frr::MonthName(cal.month), cal.year);
  }
  const TCalJul julian(day, jul::kStyleJanuary);
  const TCalGreg gregorian(day);
  const TCalGreg& cal = calendar == C::kJulian ? static_cast<const TCalGreg&>(julian) : gregorian;
  return Format("%d %s %d%s", cal.day, greg::MonthName(cal.month), cal.year, cal.bc ? " B.C." : "");
}

}  // namespace vardex::formats
