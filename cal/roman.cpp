#include "cal/roman.h"

#include <array>
#include <climits>

#include "base/format.h"
#include "base/text.h"

namespace vardex {

namespace rom {

namespace {

// Count code 1..20 -> its text; index 0 unused.
constexpr std::array<const char*, 21> kCountNames = {
    nullptr, "XIX",  "XVIII", "XVII", "XVI", "XV", "XIV", "XIII",   "XII", "XI",     "X",
    "IX",    "VIII", "VII",   "VI",   "V",   "IV", "III", "Pridie", " ",   "Bis VI",
};

// Kind 0..3: accusative, nominative (on the day itself), abbreviation.
// Row 0 is the leap day's name in the reference-day list.
constexpr std::array<const char*, 4> kReferenceNames = {"Bis VI", "Kalendas", "Nonas", "Idus"};
constexpr std::array<const char*, 4> kReferenceNominatives = {nullptr, "Kalendae", "Nonae", "Idus"};
constexpr std::array<const char*, 4> kKindAbbreviations = {nullptr, "Kal.", "Non.", "Id. "};

// Months 1..12: accusative (after Kalendas, Nonas, Idus) and nominative,
// whose last two letters are "ae" or "es".
constexpr std::array<const char*, 12> kMonthNames = {
    "Ianuarias", "Februarias", "Martias",    "Aprilis",  "Maias",     "Iunias",
    "Iulias",    "Augustas",   "Septembris", "Octobris", "Novembris", "Decembris",
};
constexpr std::array<const char*, 12> kMonthNominatives = {
    "Ianuariae", "Februariae", "Martiae",    "Apriles",  "Maiae",     "Iuniae",
    "Iuliae",    "Augustae",   "Septembres", "Octobres", "Novembres", "Decembres",
};

// Months 1..12: the Nones fall on day a + 3, the Ides on a + 11; the
// Kalends offset k is the month's common-year length minus 18.
constexpr std::array<int32_t, 12> kNonesOffset = {2, 2, 4, 2, 4, 2, 4, 2, 2, 4, 2, 2};
constexpr std::array<int32_t, 12> kKalendsOffset = {13, 10, 13, 12, 13, 12, 13, 13, 12, 13, 12, 13};

// First count code by kind 1..3 and month 1..12 (for the Kalends the month
// the days fall in).
constexpr std::array<std::array<int32_t, 12>, 3> kFirstCountCodes = {{
    {1, 4, 3, 2, 3, 2, 3, 1, 2, 3, 2, 1},
    {16, 16, 14, 16, 14, 16, 14, 16, 16, 14, 16, 16},
    {12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12},
}};

// Digits 1..9 of each decimal place, ten-thousands first.
constexpr std::array<std::array<const char*, 9>, 5> kNumeralDigits = {{
    {"T", "TT", "TTT", "TY", "Y", "YT", "YTT", "YTTT", "TZ"},
    {"M", "MM", "MMM", "MP", "P", "PM", "PMM", "PMMM", "MT"},
    {"C", "CC", "CCC", "CD", "D", "DC", "DCC", "DCCC", "CM"},
    {"X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"},
    {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"},
}};

constexpr bool InMonthRange(int32_t m) { return m >= 1 && m <= 12; }
std::size_t MonthIndex(int32_t m) { return static_cast<std::size_t>(m - 1); }

// Value of a numeral letter the parser reads, 0 for anything else.
int32_t LetterValue(char c) {
  switch (c) {
    case 'T':
      return 10000;
    case 'P':
      return 5000;
    case 'M':
      return 1000;
    case 'D':
      return 500;
    case 'C':
      return 100;
    case 'L':
      return 50;
    case 'X':
      return 10;
    case 'V':
      return 5;
    case 'I':
      return 1;
    default:
      return 0;
  }
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  }
  return true;
}

// 1..99 from plain decimal digits, else 0.
int32_t SmallNumber(std::string_view text) {
  if (text.empty() || text.size() > 2) return 0;
  int32_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    v = v * 10 + (c - '0');
  }
  return v;
}

bool IsLeap(int32_t year) { return year % 4 == 0; }

}  // namespace

const char* CountName(int32_t code) {
  if (code < 1 || code > kBisSextum) return nullptr;
  return kCountNames[static_cast<std::size_t>(code)];
}

const char* ReferenceName(int32_t kind) {
  if (kind < 0 || kind > kIdes) return nullptr;
  return kReferenceNames[static_cast<std::size_t>(kind)];
}

const char* ReferenceNominative(int32_t kind) {
  if (kind < 0 || kind > kIdes) return nullptr;
  return kReferenceNominatives[static_cast<std::size_t>(kind)];
}

const char* KindAbbreviation(int32_t kind) {
  if (kind < 0 || kind > kIdes) return nullptr;
  return kKindAbbreviations[static_cast<std::size_t>(kind)];
}

const char* MonthName(int32_t month) {
  return InMonthRange(month) ? kMonthNames[MonthIndex(month)] : nullptr;
}

const char* MonthNominative(int32_t month) {
  return InMonthRange(month) ? kMonthNominatives[MonthIndex(month)] : nullptr;
}

int32_t FirstCountCode(int32_t kind, int32_t month) {
  if (kind < kKalends || kind > kIdes || !InMonthRange(month)) return 0;
  return kFirstCountCodes[static_cast<std::size_t>(kind - 1)][MonthIndex(month)];
}

Date FromJulian(int32_t day, int32_t M, int32_t Y) {
  if (!InMonthRange(M)) return {0, kKalends, M};
  // Widened: any int32 may arrive here.
  const int64_t D = day;
  const int64_t nones = kNonesOffset[MonthIndex(M)] + 3;
  const int64_t ides = nones + 8;
  int64_t code;
  int32_t kind;
  int32_t named = M;
  if (D == 1) {
    code = kReferenceDay;
    kind = kKalends;
  } else if (D <= nones) {
    code = D + 19 - nones;
    kind = kNones;
  } else if (D <= ides) {
    code = D + 19 - ides;
    kind = kIdes;
  } else {
    // Days after the Ides count to the next month's Kalends; December's
    // name January's Kalends without changing the year.
    code = D - kKalendsOffset[MonthIndex(M)];
    kind = kKalends;
    named = M % 12 + 1;
  }
  // The leap day repeats a.d. VI Kal. Mar.: 24 February is Bis VI and the
  // days after it count one less.
  if (IsLeap(Y) && M == 2) {
    if (D == 24) {
      code = kBisSextum;
    } else if (D > 24) {
      code -= 1;
    }
  }
  return {static_cast<int32_t>(code), kind, named};
}

JulianDayMonth ToJulian(int32_t code, int32_t kind, int32_t month, int32_t year) {
  // Any int32 may arrive here; widened so the sums cannot overflow.
  const int32_t M = (kind == kKalends && code != kReferenceDay)
                        ? static_cast<int32_t>((int64_t{month} + 10) % 12 + 1)
                        : month;
  if (!InMonthRange(M)) return {code, M};
  int64_t D;
  if (code == kBisSextum) {
    D = 24;
  } else if (kind == kKalends) {
    if (code == kReferenceDay) {
      D = 1;
    } else {
      D = kKalendsOffset[MonthIndex(M)] + int64_t{code};
      if (M == 2 && IsLeap(year) && D >= 24) D += 1;
    }
  } else {
    D = kNonesOffset[MonthIndex(M)] + int64_t{code} - 16;
    if (kind == kIdes) D += 8;
  }
  return {static_cast<int32_t>(D), M};
}

std::string FormatNumeral(int32_t value) {
  std::string out;
  if (value <= 0 || value > 99999) return out;
  int32_t place = 10000;
  for (const auto& digits : kNumeralDigits) {
    const int32_t d = (value / place) % 10;
    if (d != 0) out += digits[static_cast<std::size_t>(d - 1)];
    place /= 10;
  }
  return out;
}

int32_t ParseNumeral(std::string_view text) {
  // A letter before a larger one subtracts. Every letter of a run of equal
  // letters looks past the run to the same next letter, so a run is signed
  // as a whole; this keeps the work linear in the length of the text.
  int64_t sum = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const int64_t v = LetterValue(AsciiUpper(text[i]));
    if (v == 0) {
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < text.size() && LetterValue(AsciiUpper(text[end])) == v) ++end;
    const int64_t next = end < text.size() ? LetterValue(AsciiUpper(text[end])) : 0;
    const int64_t run = static_cast<int64_t>(end - i);
    sum += v < next ? -v * run : v * run;
    i = end;
  }
  // Only absurdly long texts reach the ends of int32.
  if (sum > INT32_MAX) return INT32_MAX;
  if (sum < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(sum);
}

int32_t CountCodeOfText(std::string_view text) {
  if (EqualNoCase(text, "Prid.") || EqualNoCase(text, "Prid")) return kPridie;
  const int32_t days = SmallNumber(text);
  if (days != 0) return (days >= 3 && days <= 19) ? 20 - days : 0;
  for (int32_t code = 1; code <= kBisSextum; ++code) {
    if (code != kReferenceDay && EqualNoCase(text, kCountNames[static_cast<std::size_t>(code)])) return code;
  }
  return 0;
}

int32_t KindOfText(std::string_view text) {
  static constexpr std::array<std::array<std::string_view, 4>, 3> kForms = {{
      {"Kal", "Kal.", "Kalendas", "Kalendae"},
      {"Non", "Non.", "Nonas", "Nonae"},
      {"Id", "Id.", "Idus", "Idibus"},
  }};
  for (std::size_t k = 0; k < kForms.size(); ++k) {
    for (std::string_view form : kForms[k]) {
      if (EqualNoCase(text, form)) return static_cast<int32_t>(k + 1);
    }
  }
  return 0;
}

int32_t MonthOfText(std::string_view text) {
  const int32_t number = SmallNumber(text);
  if (number != 0) return InMonthRange(number) ? number : 0;
  std::string latin(text);
  for (char& c : latin) {
    if (c == 'J' || c == 'j') c = 'I';
  }
  if (!latin.empty() && latin.back() == '.') latin.pop_back();
  for (int32_t m = 1; m <= 12; ++m) {
    const std::string_view name = kMonthNames[MonthIndex(m)];
    if (EqualNoCase(latin, name.substr(0, 3)) || EqualNoCase(latin, name) ||
        EqualNoCase(latin, kMonthNominatives[MonthIndex(m)])) {
      return m;
    }
  }
  return 0;
}

}  // namespace rom

TCalRom::TCalRom(DayNumber n, int32_t s) : TCalJul("A.D.") {
  style = s;
  TCalRom::SetDayNumber(n);
}

void TCalRom::SetDate(int32_t code, int32_t k, int32_t m, int32_t y, int32_t s, int32_t) {
  day = code;
  kind = k;
  month = m;
  year = y;
  bc = 0;
  style = s;
  if (style != jul::kStyleJanuary) {
    const jul::YearEra ye = ConvertStyleYear(jul::StyleDirection::kStyleToJanuary);
    // The Roman fields have no era: a year before A.D. 1 (never a Roman
    // date) is kept astronomically.
    year = static_cast<int32_t>(ye.bc ? 1 - int64_t{ye.year} : ye.year);
  }
  Recompute();
}

bool TCalRom::SetDayNumber(DayNumber n) {
  dayNumber = n;
  if (!IsDefined()) return false;
  const TCalJul j(n, jul::kStyleJanuary);
  const rom::Date r = rom::FromJulian(j.day, j.month, j.year);
  day = r.code;
  kind = r.kind;
  month = r.month;
  year = j.year;
  bc = 0;
  return true;
}

DayNumber TCalRom::YearStart(int32_t y, int32_t) const {
  TCalRom t;
  t.SetDate(rom::kReferenceDay, rom::kKalends, 1, y, jul::kStyleJanuary, 0);
  return t.dayNumber;
}

const char* TCalRom::MonthName(int32_t m, int32_t) const { return rom::MonthName(m); }

std::string TCalRom::YearText() const { return Format("%s A.D.", FormatNumeral(year).c_str()); }

std::string TCalRom::ShortText() const {
  const char* count = day == rom::kPridie ? "Prid." : rom::CountName(day);
  return Format("%s %.4s %.3s. %s A.D.", count, rom::KindAbbreviation(kind), rom::MonthName(month),
                FormatNumeral(year).c_str());
}

std::string TCalRom::DayMonthText() const {
  if (day == rom::kReferenceDay) {
    return Format("%s %s", rom::ReferenceNominative(kind), rom::MonthNominative(month));
  }
  if (day == rom::kPridie) {
    return Format("%s %s %s", rom::CountName(day), ReferenceDayName(kind), rom::MonthName(month));
  }
  return Format("Ante diem %s %s %s", rom::CountName(day), ReferenceDayName(kind), rom::MonthName(month));
}

std::string TCalRom::LongText() const {
  if (!IsDefined()) return "Roman dates before January 1st, 8 A.D. are not defined";
  return Format("%s %s Anno Domini, %s ab Urbe Condita", DayMonthText().c_str(), FormatNumeral(year).c_str(),
                FormatNumeral(AucYear()).c_str());
}

std::string TCalRom::YearDescription() const {
  const bool leap = TCalJul::IsLeapYear(year, 0);
  return Format("A.D. %s (%04d),  A.U.C. %s (%04d) - a %s year with %d days", FormatNumeral(year).c_str(),
                year, FormatNumeral(AucYear()).c_str(), AucYear(), leap ? "leap" : "common",
                leap ? 366 : 365);
}

const TColumn* TCalRom::AlmanacLayout() const { return kAlmanacRomanColumns.data(); }

std::string TCalRom::AlmanacRow() const {
  const bool itself = day == rom::kReferenceDay;
  return Format("\t%s\t%s\t%s\t%s", WeekdayName(DayOfWeek(), 1), rom::CountName(day),
                itself ? rom::ReferenceNominative(kind) : ReferenceDayName(kind),
                itself ? rom::MonthNominative(month) : rom::MonthName(month));
}

void TCalRom::Recompute() {
  const rom::JulianDayMonth dm = rom::ToJulian(day, kind, month, year);
  TCalJul j;
  j.day = dm.day;
  j.month = dm.month;
  j.year = year;
  j.bc = 0;
  j.Recompute();
  dayNumber = j.dayNumber;
}

std::string TCalRom::TabulationCell() const {
  return Format("\t%s\t%s\t%.3s.", rom::CountName(day), ReferenceDayName(kind), rom::MonthName(month));
}

void TCalRom::JulianDayMonth(int32_t& d, int32_t& m) const {
  const rom::JulianDayMonth dm = rom::ToJulian(day, kind, month, year);
  d = dm.day;
  m = dm.month;
}

int32_t TCalRom::AucYear() const { return static_cast<int32_t>(int64_t{year} + rom::kAucOffset); }

}  // namespace vardex
