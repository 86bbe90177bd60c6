#include "formats/edtf.h"

#include <algorithm>
#include <array>

#include "base/format.h"
#include "base/input.h"
#include "cal/registry.h"
#include "formats/iso.h"

namespace vardex::formats {

namespace {

// Sub-year groupings, codes 21-41 in place of a month. The EDTF text names
// them (21-24 the seasons "independent of location", 25-32 the seasons of
// each hemisphere, then quarters, quadrimesters and semesters) but fixes
// the months of no season; quarters, quadrimesters and semesters are read
// by their durations from January. The seasons are the meteorological ones,
// 21-24 those of the northern hemisphere: spring March to May, summer June
// to August, autumn September to November, winter December to February. A
// winter is that of the year named, running into the next year.
constexpr std::array<TEdtfGrouping, 21> kGroupings = {{
    // code, name, first month, months
    {21, "spring", 3, 3},
    {22, "summer", 6, 3},
    {23, "autumn", 9, 3},
    {24, "winter", 12, 3},
    {25, "spring (northern hemisphere)", 3, 3},
    {26, "summer (northern hemisphere)", 6, 3},
    {27, "autumn (northern hemisphere)", 9, 3},
    {28, "winter (northern hemisphere)", 12, 3},
    {29, "spring (southern hemisphere)", 9, 3},
    {30, "summer (southern hemisphere)", 12, 3},
    {31, "autumn (southern hemisphere)", 3, 3},
    {32, "winter (southern hemisphere)", 6, 3},
    {33, "first quarter", 1, 3},
    {34, "second quarter", 4, 3},
    {35, "third quarter", 7, 3},
    {36, "fourth quarter", 10, 3},
    {37, "first quadrimester", 1, 4},
    {38, "second quadrimester", 5, 4},
    {39, "third quadrimester", 9, 4},
    {40, "first semester", 1, 6},
    {41, "second semester", 7, 6},
}};

// Years are held exactly up to this, and past it as this: far beyond every
// day the program reckons, and safe to turn into days in 64 bits.
constexpr int64_t kHugeYear = 1'000'000'000'000'000;

constexpr int64_t kUnixEpochJD = 2440588;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsLeap(int64_t y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

int32_t MonthDays(int64_t y, int32_t m) {
  constexpr std::array<int32_t, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[static_cast<std::size_t>(m - 1)];
}

// Julian Day of a proleptic Gregorian date, astronomical years; counted
// from 1970 in 400-year eras so that any |y| up to kHugeYear is exact.
int64_t JulianDayOf(int64_t y, int32_t m, int32_t d) {
  y -= m <= 2 ? 1 : 0;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;                                   // year of the era, 0-399
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;  // day of the March year
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;           // day of the era
  return era * 146097 + doe - 719468 + kUnixEpochJD;
}

// Whether `value`, written with as many digits as the pattern has, fits
// the pattern of digits and 'X'.
bool Matches(std::string_view pattern, int64_t value) {
  for (std::size_t i = pattern.size(); i-- > 0; value /= 10)
    if (pattern[i] != 'X' && pattern[i] - '0' != value % 10) return false;
  return value == 0;
}

// The pattern with every X made `fill`, as a number.
int64_t Filled(std::string_view pattern, char fill) {
  int64_t v = 0;
  for (const char c : pattern) v = v * 10 + ((c == 'X' ? fill : c) - '0');
  return v;
}

int64_t Saturated(int64_t v, int64_t times, int64_t plus) {
  if (v > (kHugeYear - plus) / times) return kHugeYear;
  return v * times + plus;
}

class TReader {
 public:
  explicit TReader(std::string_view text) : whole(text) {}

  TEdtfValue Read();

 private:
  std::string_view whole;

  [[noreturn]] void Fail(std::size_t at, const char* why) const {
    throw TInputError(Format("'%s' is not EDTF: at character %zu, %s", Shown(whole).c_str(), at + 1, why));
  }
  [[noreturn]] void Refuse(const std::string& part, const char* why) const {
    throw TInputError(Format("'%s' %s", Shown(part).c_str(), why));
  }

  TEdtfQualifier Qualifier(std::size_t& at, std::size_t stop) const;
  std::string Pattern(std::size_t& at, std::size_t stop, std::size_t count, const char* what) const;
  void Time(TEdtfDate& date, std::size_t& at, std::size_t stop) const;
  TEdtfDate Date(std::size_t begin, std::size_t stop, bool timeAllowed) const;
  void Days(TEdtfDate& date, std::string_view yearDigits, bool negative, std::string_view month,
            std::string_view day) const;
  [[noreturn]] void Outside(const std::string& text, bool partly) const;
  void InRange(const std::string& text, int64_t first, int64_t last) const;
  TEdtfMember Member(std::size_t begin, std::size_t stop, bool first, bool last) const;
};

TEdtfQualifier TReader::Qualifier(std::size_t& at, std::size_t stop) const {
  TEdtfQualifier q;
  if (at < stop) {
    const char c = whole[at];
    q.uncertain = c == '?' || c == '%';
    q.approximate = c == '~' || c == '%';
    if (q.Any()) ++at;
  }
  return q;
}

std::string TReader::Pattern(std::size_t& at, std::size_t stop, std::size_t count, const char* what) const {
  std::string out;
  for (std::size_t i = 0; i < count; ++i, ++at) {
    if (at >= stop || !(IsDigit(whole[at]) || whole[at] == 'X'))
      Fail(at, Format("the %s needs %zu digits or X", what, count).c_str());
    out += whole[at];
  }
  return out;
}

void TReader::Time(TEdtfDate& date, std::size_t& at, std::size_t stop) const {
  const std::size_t start = at;
  ++at;  // 'T'
  auto two = [&](int hi, const char* what) {
    if (at + 2 > stop || !IsDigit(whole[at]) || !IsDigit(whole[at + 1]))
      Fail(at, Format("the %s needs two digits", what).c_str());
    if ((whole[at] - '0') * 10 + (whole[at + 1] - '0') > hi)
      Fail(at, Format("the %s is past %02d", what, hi).c_str());
    at += 2;
  };
  two(23, "hour");
  for (const char* what : {"minute", "second"}) {
    if (at >= stop || whole[at] != ':') Fail(at, "a time is written hh:mm:ss");
    ++at;
    two(59, what);
  }
  if (at < stop && whole[at] == 'Z') {
    ++at;
  } else if (at < stop && (whole[at] == '+' || whole[at] == '-')) {
    ++at;
    two(23, "zone hour");
    if (at < stop && whole[at] == ':') {
      ++at;
      two(59, "zone minute");
    }
  }
  date.time = std::string(whole.substr(start + 1, at - start - 1));
}

TEdtfDate TReader::Date(std::size_t begin, std::size_t stop, bool timeAllowed) const {
  TEdtfDate date;
  date.text = std::string(whole.substr(begin, stop - begin));
  std::size_t at = begin;
  int level = 0;
  bool qualifiedInside = false;  // a qualifier anywhere but at the very end
  auto qualify = [&](int parts, const TEdtfQualifier& q) {
    for (int p = 0; p < parts; ++p) {
      date.qualifiers[p].uncertain |= q.uncertain;
      date.qualifiers[p].approximate |= q.approximate;
    }
  };

  // The year.
  if (at >= stop) Fail(at, "a date is missing");
  const TEdtfQualifier yearLeft = Qualifier(at, stop);
  if (yearLeft.Any()) qualifiedInside = true;
  const std::size_t yearStart = at;
  bool negative = false;
  bool letterYear = false;
  std::string digits;  // the year's digits and X, without sign
  int64_t value = 0;
  int32_t valueDigits = 0;  // of the year's value, for significant digits
  if (at < stop && whole[at] == 'Y') {
    letterYear = true;
    ++at;
    if (at < stop && whole[at] == '-') {
      negative = true;
      ++at;
    }
    const std::size_t first = at;
    while (at < stop && IsDigit(whole[at])) value = Saturated(value, 10, whole[at++] - '0');
    if (at == first) Fail(at, "'Y' is followed by the digits of a year");
    std::size_t count = at - first;
    digits = std::string(whole.substr(first, count));
    // Leading zeros are no digits of the value.
    const std::size_t zeros = std::min(digits.find_first_not_of('0'), digits.size() - 1);
    if (at < stop && whole[at] == 'E') {
      ++at;
      const std::size_t e = at;
      int64_t exponent = 0;
      while (at < stop && IsDigit(whole[at]))
        exponent = std::min<int64_t>(exponent * 10 + (whole[at++] - '0'), 99);
      if (at == e) Fail(at, "'E' is followed by the digits of an exponent");
      for (int64_t i = 0; i < exponent; ++i) value = Saturated(value, 10, 0);
      count += static_cast<std::size_t>(exponent);
      level = 2;
    } else if (count - zeros <= 4) {
      Fail(first, "a year after 'Y' has more than four digits");
    } else {
      level = std::max(level, 1);
    }
    valueDigits = static_cast<int32_t>(std::min<std::size_t>(count - zeros, 99));
  } else {
    if (at < stop && whole[at] == '-') {
      negative = true;
      level = std::max(level, 1);
      ++at;
    }
    digits = Pattern(at, stop, 4, "year");
    if (at < stop && IsDigit(whole[at]))
      Fail(at, "a year of more than four digits is written with 'Y' (Y12345)");
    if (negative && digits == "0000") Fail(yearStart, "year zero takes no sign");
    valueDigits = 4;
  }
  if (at < stop && whole[at] == 'S') {
    ++at;
    const std::size_t s = at;
    int64_t significant = 0;
    while (at < stop && IsDigit(whole[at]))
      significant = std::min<int64_t>(significant * 10 + (whole[at++] - '0'), 99);
    if (at == s) Fail(at, "'S' is followed by a number of significant digits");
    if (digits.find('X') != std::string::npos) Fail(s - 1, "a year with X has no significant digits");
    if (significant < 1 || significant > valueDigits)
      Fail(s, Format("a year of %d digits has 1 to %d significant digits", valueDigits, valueDigits).c_str());
    date.significantDigits = static_cast<int32_t>(significant);
    level = 2;
  }
  date.year = std::string(whole.substr(yearStart, at - yearStart));
  const TEdtfQualifier yearRight = Qualifier(at, stop);
  qualify(1, yearLeft);
  qualify(1, yearRight);
  const bool yearAlone = letterYear || date.significantDigits != 0;

  // The month, a grouping in its place, and the day.
  std::string month, day;
  std::size_t monthAt = 0, dayAt = 0;
  TEdtfQualifier lastRight = yearRight;
  if (at < stop && whole[at] == '-') {
    if (yearAlone) Fail(at, "a year with 'Y' or 'S' stands alone");
    if (yearRight.Any()) qualifiedInside = true;
    ++at;
    const TEdtfQualifier left = Qualifier(at, stop);
    if (left.Any()) qualifiedInside = true;
    monthAt = at;
    month = Pattern(at, stop, 2, "month");
    lastRight = Qualifier(at, stop);
    date.qualifiers[1].uncertain |= left.uncertain;
    date.qualifiers[1].approximate |= left.approximate;
    qualify(2, lastRight);
    if (at < stop && whole[at] == '-') {
      if (lastRight.Any()) qualifiedInside = true;
      ++at;
      const TEdtfQualifier dayLeft = Qualifier(at, stop);
      if (dayLeft.Any()) qualifiedInside = true;
      dayAt = at;
      day = Pattern(at, stop, 2, "day");
      lastRight = Qualifier(at, stop);
      date.qualifiers[2].uncertain |= dayLeft.uncertain;
      date.qualifiers[2].approximate |= dayLeft.approximate;
      qualify(3, lastRight);
    }
  }
  if (lastRight.Any()) level = std::max(level, 1);
  if (qualifiedInside) level = 2;

  if (!month.empty() && month.find('X') == std::string::npos) {
    const int32_t m = static_cast<int32_t>(Filled(month, '0'));
    if (m >= 1 && m <= 12) {
      date.month = m;
    } else if (m >= 21 && m <= 41) {
      date.grouping = m;
      level = std::max(level, m <= 24 ? 1 : 2);
      if (!day.empty()) Fail(dayAt - 1, "a season or other grouping has no days");
    } else {
      Fail(monthAt, "the month is 01 to 12, or a grouping 21 to 41");
    }
  }
  if (!day.empty() && day.find('X') == std::string::npos) {
    const int64_t d = Filled(day, '0');
    if (d < 1 || d > 31) Fail(dayAt, "the day is 01 to 31");
  }
  date.precision = date.grouping    ? TEdtfPrecision::kGrouping
                   : !day.empty()   ? TEdtfPrecision::kDay
                   : !month.empty() ? TEdtfPrecision::kMonth
                                    : TEdtfPrecision::kYear;

  // Unspecified digits: level 1 when they are the last digits of a year
  // standing alone, or fill the month or day of a whole year wholly; level 2
  // anywhere else.
  date.unspecified[0] = digits.find('X') != std::string::npos;
  date.unspecified[1] = month.find('X') != std::string::npos;
  date.unspecified[2] = day.find('X') != std::string::npos;
  if (date.unspecified[0] || date.unspecified[1] || date.unspecified[2]) {
    const bool yearFromTheRight =
        !date.unspecified[0] ||
        (month.empty() && digits.find_first_not_of('X', digits.find('X')) == std::string::npos);
    const bool partsWhole = (!date.unspecified[1] || month == "XX") &&
                            (!date.unspecified[2] || day == "XX") &&
                            !(date.unspecified[1] && !day.empty() && !date.unspecified[2]);
    level = std::max(level, yearFromTheRight && partsWhole ? 1 : 2);
  }

  if (at < stop && whole[at] == 'T') {
    if (!timeAllowed) Fail(at, "a date of an interval or a set has no time");
    if (day.empty() || date.unspecified[0] || date.unspecified[1] || date.unspecified[2] || lastRight.Any() ||
        yearLeft.Any() || yearRight.Any() || level > 1 || negative)
      Fail(at, "a time follows only a whole day, as YYYY-MM-DDThh:mm:ss");
    Time(date, at, stop);
  }
  if (at != stop) Fail(at, "unexpected character");
  date.level = level;

  // The years the digits allow.
  int64_t lo = letterYear ? value : Filled(digits, '0');
  int64_t hi = letterYear ? value : Filled(digits, '9');
  if (date.significantDigits) {
    int64_t unit = 1;
    for (int32_t i = date.significantDigits; i < valueDigits && unit < kHugeYear; ++i) unit *= 10;
    lo = lo / unit * unit;
    hi = std::min(lo + unit - 1, kHugeYear);
  }
  date.firstYear = negative ? -hi : lo;
  date.lastYear = negative ? -lo : hi;
  Days(date, letterYear || date.significantDigits ? std::string_view() : std::string_view(digits), negative,
       month, day);
  return date;
}

void TReader::Outside(const std::string& text, bool partly) const {
  Refuse(text, Format("%s outside the days vardex reckons, %s to %s (Julian Days %lld to %lld)",
                      partly ? "reaches" : "lies",
                      IsoText(static_cast<DayNumber>(kFirstJulianDay + JDOffset)).c_str(),
                      IsoText(static_cast<DayNumber>(kLastJulianDay + JDOffset)).c_str(),
                      static_cast<long long>(kFirstJulianDay), static_cast<long long>(kLastJulianDay))
                   .c_str());
}

void TReader::InRange(const std::string& text, int64_t first, int64_t last) const {
  if (first < kFirstJulianDay || last > kLastJulianDay)
    Outside(text, last >= kFirstJulianDay && first <= kLastJulianDay);
}

// The first and last day among the years, months and days the digits allow.
void TReader::Days(TEdtfDate& date, std::string_view yearDigits, bool negative, std::string_view month,
                   std::string_view day) const {
  // Years far out are refused before any search: the range lies within
  // the years -9999 to 10000.
  constexpr int64_t kFirstYear = -9999, kLastYear = 10000;
  if (date.firstYear < kFirstYear || date.lastYear > kLastYear)
    Outside(date.text, date.lastYear >= kFirstYear && date.firstYear <= kLastYear);
  int64_t first = 0, last = 0;
  if (const TEdtfGrouping* g = EdtfGrouping(date.grouping)) {
    const int32_t end = g->firstMonth + g->months - 1;
    const int64_t endYear = date.lastYear + (end - 1) / 12;
    const int32_t endMonth = (end - 1) % 12 + 1;
    first = JulianDayOf(date.firstYear, g->firstMonth, 1);
    last = JulianDayOf(endYear, endMonth, MonthDays(endYear, endMonth));
  } else {
    auto yearFits = [&](int64_t y) {
      if (yearDigits.empty()) return true;
      if (negative ? y > 0 : y < 0) return false;
      return Matches(yearDigits, y < 0 ? -y : y);
    };
    // The first day the digits allow going forward from the first year, or
    // back from the last.
    auto find = [&](bool forward, int64_t& jd) {
      const int step = forward ? 1 : -1;
      for (int64_t y = forward ? date.firstYear : date.lastYear;
           forward ? y <= date.lastYear : y >= date.firstYear; y += step) {
        if (!yearFits(y)) continue;
        for (int32_t m = forward ? 1 : 12; m >= 1 && m <= 12; m += step) {
          if (!month.empty() && !Matches(month, m)) continue;
          for (int32_t d = forward ? 1 : MonthDays(y, m); d >= 1 && d <= MonthDays(y, m); d += step) {
            if (!day.empty() && !Matches(day, d)) continue;
            jd = JulianDayOf(y, m, d);
            return true;
          }
        }
      }
      return false;
    };
    if (!find(true, first) || !find(false, last)) Refuse(date.text, "names no day of the Gregorian calendar");
  }
  InRange(date.text, first, last);
  date.earliest = static_cast<DayNumber>(first + JDOffset);
  date.latest = static_cast<DayNumber>(last + JDOffset);
}

TEdtfMember TReader::Member(std::size_t begin, std::size_t stop, bool first, bool last) const {
  TEdtfMember member;
  member.text = std::string(whole.substr(begin, stop - begin));
  if (begin == stop) Fail(begin, "a member of a set is missing");
  const std::size_t dots = member.text.find("..");
  if (dots == std::string::npos) {
    member.from = Date(begin, stop, false);
    return member;
  }
  member.range = true;
  if (dots == 0 && !first) Fail(begin, "only the first member may be open at its start");
  if (dots + 2 == member.text.size() && !last)
    Fail(begin + dots, "only the last member may be open at its end");
  if (dots == 0 && dots + 2 == member.text.size()) Fail(begin, "a range needs a date at one end at least");
  if (dots > 0) member.from = Date(begin, begin + dots, false);
  if (dots + 2 < member.text.size()) member.to = Date(begin + dots + 2, stop, false);
  return member;
}

TEdtfValue TReader::Read() {
  TEdtfValue value;
  value.text = std::string(whole);
  if (whole.empty()) Fail(0, "the value is empty");
  if (whole[0] == '[' || whole[0] == '{') {
    const char close = whole[0] == '[' ? ']' : '}';
    value.kind = whole[0] == '[' ? TEdtfKind::kOneOf : TEdtfKind::kAllOf;
    if (whole.back() != close) Fail(whole.size() - 1, Format("a set ends with '%c'", close).c_str());
    std::size_t begin = 1;
    const std::size_t end = whole.size() - 1;
    if (begin >= end) Fail(begin, "a set has a member at least");
    while (begin <= end) {
      std::size_t comma = whole.find(',', begin);
      if (comma == std::string_view::npos || comma > end) comma = end;
      value.members.push_back(Member(begin, comma, begin == 1, comma == end));
      begin = comma + 1;
    }
    value.level = 2;
    bool openStart = false, openEnd = false;
    DayNumber earliest = 0, latest = 0;
    for (std::size_t i = 0; i < value.members.size(); ++i) {
      const TEdtfMember& m = value.members[i];
      const std::optional<TEdtfDate>& last = m.range ? m.to : m.from;
      if (m.from && last && m.from->earliest > last->latest) Refuse(m.text, "ends before it begins");
      openStart |= !m.from;
      openEnd |= !last;
      if (m.from) earliest = i == 0 ? m.from->earliest : std::min(earliest, m.from->earliest);
      if (last) latest = i == 0 ? last->latest : std::max(latest, last->latest);
    }
    value.earliestBound = openStart ? TEdtfBound::kOpen : TEdtfBound::kDay;
    value.latestBound = openEnd ? TEdtfBound::kOpen : TEdtfBound::kDay;
    if (!openStart) value.earliest = earliest;
    if (!openEnd) value.latest = latest;
    return value;
  }
  const std::size_t slash = whole.find('/');
  if (slash != std::string_view::npos) {
    if (whole.find('/', slash + 1) != std::string_view::npos)
      Fail(whole.find('/', slash + 1), "an interval has one '/'");
    value.kind = TEdtfKind::kInterval;
    auto end = [&](std::size_t begin, std::size_t stop, TEdtfBound& bound, std::optional<TEdtfDate>& date) {
      const std::string_view part = whole.substr(begin, stop - begin);
      if (part.empty()) {
        bound = TEdtfBound::kUnknown;
      } else if (part == "..") {
        bound = TEdtfBound::kOpen;
      } else {
        date = Date(begin, stop, false);
      }
    };
    end(0, slash, value.startBound, value.date);
    end(slash + 1, whole.size(), value.endBound, value.end);
    if (!value.date && !value.end) Fail(slash, "an interval needs a date at one end at least");
    value.level = std::max(value.date ? value.date->level : 1, value.end ? value.end->level : 1);
    if (value.date && value.end && value.date->earliest > value.end->latest)
      Refuse(value.text, "ends before it begins");
    value.earliestBound = value.startBound;
    value.latestBound = value.endBound;
    if (value.date) value.earliest = value.date->earliest;
    if (value.end) value.latest = value.end->latest;
    return value;
  }
  value.date = Date(0, whole.size(), true);
  value.level = value.date->level;
  value.earliest = value.date->earliest;
  value.latest = value.date->latest;
  return value;
}

}  // namespace

const TEdtfGrouping* EdtfGrouping(int32_t code) {
  for (const TEdtfGrouping& g : kGroupings)
    if (g.code == code) return &g;
  return nullptr;
}

const char* EdtfPartName(TEdtfPart part) {
  switch (part) {
    case TEdtfPart::kYear:
      return "year";
    case TEdtfPart::kMonth:
      return "month";
    case TEdtfPart::kDay:
      return "day";
  }
  return "";
}

TEdtfValue ParseEdtf(std::string_view text) { return TReader(text).Read(); }

}  // namespace vardex::formats
