#include "formats/dualdate.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "base/format.h"
#include "base/input.h"
#include "cal/gregorian.h"
#include "cal/julian.h"
#include "formats/placedate.h"

namespace vardex::formats {

namespace {

// Four words and a marker or two are all a date holds; more is refused
// before anything is read.
constexpr std::size_t kMaxWords = 6;

struct TWords {
  std::array<std::string_view, kMaxWords> word{};
  std::size_t count = 0;
  bool tooMany = false;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

TWords SplitWords(std::string_view text) {
  TWords w;
  std::size_t i = 0;
  while (i < text.size()) {
    if (IsBlank(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    if (w.count == kMaxWords) {
      w.tooMany = true;
      return w;
    }
    w.word[w.count++] = text.substr(i, end - i);
    i = end;
  }
  return w;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// "O.S.", "OS", "o.s.", "(O.S.)" and the same for N.S.
TStyleMarker MarkerOf(std::string_view word) {
  if (word.size() >= 2 && word.front() == '(' && word.back() == ')') word = word.substr(1, word.size() - 2);
  std::array<char, 2> letters{};
  std::size_t n = 0;
  for (const char c : word) {
    if (c == '.') continue;
    if (n == letters.size()) return TStyleMarker::kNone;
    letters[n++] = Lower(c);
  }
  if (n != 2 || letters[1] != 's') return TStyleMarker::kNone;
  if (letters[0] == 'o') return TStyleMarker::kOldStyle;
  if (letters[0] == 'n') return TStyleMarker::kNewStyle;
  return TStyleMarker::kNone;
}

bool IsDigits(std::string_view s) {
  if (s.empty()) return false;
  for (const char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// A whole number of at most `maxDigits` digits (leading zeros aside), or -1.
int32_t SmallNumber(std::string_view s) {
  if (!IsDigits(s)) return -1;
  while (s.size() > 1 && s.front() == '0') s.remove_prefix(1);
  if (s.size() > 5) return -1;
  int32_t v = 0;
  for (const char c : s) v = v * 10 + (c - '0');
  return v;
}

int32_t NumberIn(std::string_view s, int32_t lo, int32_t hi, const char* what) {
  const int32_t v = SmallNumber(s);
  if (!IsDigits(s)) throw TInputError(Format("%s '%s' is not a number", what, Shown(s).c_str()));
  if (v < lo || v > hi)
    throw TInputError(Format("%s %s is outside the accepted range %d to %d", what, Shown(s).c_str(), lo, hi));
  return v;
}

// 1..12 from a number or an English month name: whole, or its first three
// letters or more ("Sept."), in any case, with or without a dot.
int32_t MonthOf(std::string_view word) {
  std::string_view w = word;
  if (w.size() > 1 && w.back() == '.') w.remove_suffix(1);
  if (IsDigits(w)) return NumberIn(w, 1, 12, "month");
  if (w.size() >= 3) {
    for (int32_t m = 1; m <= 12; ++m) {
      const std::string_view name = greg::MonthName(m);
      if (w.size() > name.size()) continue;
      bool same = true;
      for (std::size_t i = 0; i < w.size() && same; ++i) same = Lower(w[i]) == Lower(name[i]);
      if (same) return m;
    }
  }
  throw TInputError("unknown month '" + Shown(word) + "'");
}

// Splits "A/B" at its one '/'; `second` is empty when there is none.
void SplitSlash(std::string_view word, std::string_view& first, std::string_view& second, bool& slashed) {
  const std::size_t slash = word.find('/');
  slashed = slash != std::string_view::npos;
  first = word.substr(0, slash);
  second = slashed ? word.substr(slash + 1) : std::string_view();
}

void ReadDay(std::string_view word, TDualDate& d) {
  std::string_view first, second;
  bool slashed = false;
  SplitSlash(word, first, second, slashed);
  d.day = NumberIn(first, 1, 31, "day");
  if (slashed) d.gregorianDay = NumberIn(second, 1, 31, "Gregorian day");
}

void ReadYear(std::string_view word, TDualDate& d) {
  std::string_view first, second;
  bool slashed = false;
  SplitSlash(word, first, second, slashed);
  d.year = NumberIn(first, 1, 9999, "year");
  d.januaryYear = d.year;
  if (!slashed) return;
  const std::string shown = Shown(word);
  if (!IsDigits(second) || second.size() > first.size() || second.size() > 4)
    throw TInputError(Format("dual year '%s' is not a year and the last digits of the next, such as 1750/51",
                             shown.c_str()));
  // The second part replaces as many trailing digits of the first, and
  // carries over a decade or century: 1699/700 and 1699/00 are 1700.
  int32_t scale = 1;
  for (std::size_t i = 0; i < second.size(); ++i) scale *= 10;
  int32_t next = d.year / scale * scale + SmallNumber(second);
  if (next <= d.year && second.size() < first.size()) next += scale;
  if (next != d.year + 1)
    throw TInputError(Format("dual year %s does not name two years that follow each other (%d and %d)",
                             shown.c_str(), d.year, next));
  d.januaryYear = next;
  d.dualYear = true;
}

const char* MarkerText(TStyleMarker m) { return m == TStyleMarker::kOldStyle ? "O.S." : "N.S."; }

}  // namespace

bool HasDualDateForm(std::string_view text) {
  if (text.find('/') != std::string_view::npos) return true;
  const TWords w = SplitWords(text);
  for (std::size_t i = 0; i < w.count; ++i)
    if (MarkerOf(w.word[i]) != TStyleMarker::kNone) return true;
  return false;
}

TDualDate ParseDualDate(std::string_view text) {
  TWords w = SplitWords(text);
  TDualDate d;
  if (!w.tooMany) {
    while (w.count > 0) {
      const TStyleMarker m = MarkerOf(w.word[w.count - 1]);
      if (m == TStyleMarker::kNone) break;
      if (d.marker != TStyleMarker::kNone && d.marker != m)
        throw TInputError("O.S. and N.S. together: a date is one or the other");
      d.marker = m;
      --w.count;
    }
  }
  if (w.tooMany || w.count != 3) {
    for (std::size_t i = 0; i < w.count; ++i)
      if (MarkerOf(w.word[i]) != TStyleMarker::kNone)
        throw TInputError(Format("%s goes after the year", MarkerText(MarkerOf(w.word[i]))));
    throw TInputError("expected DAY MONTH YEAR, such as 10/21 February 1750/51 or 21 February 1751 N.S.");
  }
  ReadDay(w.word[0], d);
  d.month = MonthOf(w.word[1]);
  ReadYear(w.word[2], d);
  if (d.gregorianDay != 0 && d.marker != TStyleMarker::kNone)
    throw TInputError(Format("a dual day gives both reckonings: %s does not go with %d/%d",
                             MarkerText(d.marker), d.day, d.gregorianDay));
  if (d.dualYear && !(d.month < 3 || (d.month == 3 && d.day <= 24)))
    throw TInputError(Format("dual year %d/%d is written only from 1 January to 24 March, not on %d %s",
                             d.year, d.januaryYear, d.day, greg::MonthName(d.month)));
  return d;
}

namespace {

// A dual day and O.S. are Julian, N.S. is Gregorian, and any other date is
// read as `reading` says.
bool ReadsJulian(const TDualDate& date, TDualReading reading) {
  if (date.gregorianDay != 0) return true;
  if (date.marker != TStyleMarker::kNone) return date.marker == TStyleMarker::kOldStyle;
  return reading == TDualReading::kJulian;
}

// The Gregorian half of a dual day names the same day, or the date is
// refused naming both.
void CheckGregorianHalf(const TDualDate& date, DayNumber n, const std::string& written) {
  if (date.gregorianDay == 0) return;
  const TCalGreg g(n);
  if (g.day != date.gregorianDay)
    throw TInputError(Format("%s (Julian) is %d %s %d (Gregorian), not %d", written.c_str(), g.day,
                             greg::MonthName(g.month), g.year, date.gregorianDay));
}

}  // namespace

DayNumber DualDateDay(const TDualDate& date, TDualReading reading, bool bc) {
  const bool dual = date.gregorianDay != 0 || date.dualYear;
  if (bc && dual) throw TInputError("a dual day or year is never before Christ: leave out --bc");
  const int32_t era = bc ? 1 : 0;
  const bool julian = ReadsJulian(date, reading);

  const char* name = julian ? "Julian" : "Gregorian";
  const auto written = [&] {
    return Format("%d %s %d%s", date.day, greg::MonthName(date.month), date.januaryYear, era ? " B.C." : "");
  };
  DayNumber n;
  bool exists;
  if (julian) {
    TCalJul cal;
    cal.Set(TJulianDate{.day = date.day, .month = date.month, .year = date.januaryYear, .bc = era});
    n = cal.dayNumber;
    const TCalJul back(n, jul::kStyleJanuary);
    exists = back.IsDefined() && back.day == date.day && back.month == date.month &&
             back.year == date.januaryYear && back.bc == era;
  } else {
    TCalGreg cal;
    cal.SetDate(date.day, date.month, date.januaryYear, 0, 0, era);
    n = cal.dayNumber;
    const TCalGreg back(n);
    exists = back.IsDefined() && back.day == date.day && back.month == date.month &&
             back.year == date.januaryYear && back.bc == era;
  }
  if (!exists) throw TInputError(Format("%s is not a date of the %s calendar", written().c_str(), name));
  CheckGregorianHalf(date, n, written());
  return n;
}

DayNumber DualDateDayIn(const TDualDate& date, TDualReading reading, const place::TPlace& where) {
  const bool julian = ReadsJulian(date, reading);
  const place::TCalendar calendar = julian ? place::TCalendar::kJulian : place::TCalendar::kGregorian;
  const char* name = julian ? "Julian" : "Gregorian";
  std::string typed =
      date.gregorianDay ? Format("%d/%d", date.day, date.gregorianDay) : std::to_string(date.day);
  typed += Format(" %s %d", greg::MonthName(date.month), date.year);
  // As archives shorten it: 1750/51, 1699/1700.
  if (date.dualYear)
    typed += date.year / 100 == date.januaryYear / 100 ? Format("/%02d", date.januaryYear % 100)
                                                       : Format("/%d", date.januaryYear);
  if (date.marker != TStyleMarker::kNone) typed += Format(" %s", MarkerText(date.marker));

  // A place that counted from the Creation reads its years of that count
  // as such, as `convert place` does, never as A.D. years of the same number.
  const place::TEra era = where.Years().front().era == place::TEra::kCreation &&
                                  date.year >= kFirstCreationYear && date.year <= kLastCreationYear
                              ? place::TEra::kCreation
                              : place::TEra::kChristian;
  const int32_t base = era == place::TEra::kCreation ? date.year - place::kCreationOffset : date.year;
  // The January year lies within one of the year as numbered there; each
  // candidate is kept when the place numbered it so.
  std::array<DayNumber, 2> found{};
  std::size_t count = 0;
  bool someDate = false;
  std::optional<place::TYearPeriod> rule;
  for (int32_t januaryYear = base - 1; januaryYear <= base + 1; ++januaryYear) {
    if (januaryYear < 1 || januaryYear > 9999 || (date.dualYear && januaryYear != date.januaryYear)) continue;
    const DayNumber n = place::DayOf(calendar, date.day, date.month, januaryYear);
    const TCalDate back = place::DateOf(calendar, n);
    if (back.day != date.day || back.month != date.month || back.year != januaryYear) continue;
    someDate = true;
    const place::TYearPeriod& r = place::YearsOn(where, n);
    if (!rule) rule = r;
    if (r.era != era || place::YearAsNumbered(r, date.day, date.month, januaryYear) != date.year) continue;
    if (count < found.size()) found[count++] = n;
  }
  if (!someDate) throw TInputError(Format("%s is not a date of the %s calendar", typed.c_str(), name));
  if (count == 0)
    throw TInputError(Format("%s was not written so in %s, where the year then began on %s", typed.c_str(),
                             where.code, place::NewYearName(rule->newYear)));
  if (count == 2) {
    const auto text = [&](DayNumber n) {
      const TCalDate d = place::DateOf(calendar, n);
      return Format("%d %s %d (%s)", d.day, greg::MonthName(d.month), d.year, name);
    };
    throw TInputError(Format("%s occurred twice in %s: on %s and on %s", typed.c_str(), where.code,
                             text(found[0]).c_str(), text(found[1]).c_str()));
  }
  CheckGregorianHalf(date, found[0], typed);
  return found[0];
}

}  // namespace vardex::formats
