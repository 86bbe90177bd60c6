/*
 * Converts between day numbers and English regnal dates, and lists a reign's regnal years and
 * their days. Dates pass between the two forms as yyyymmdd codes: CodeOfDay and DayOfCode bridge
 * day numbers through TCalJG, and kReigns, searched by code, gives each day its reign.
 * SetDayNumber and SetDate are inverses built on one rule: a regnal year runs from one
 * anniversary's code to the next, the code plus 10000. The special field picks the exceptions,
 * which are tables of periods, a period lent to another reign, and George II's moved anniversary.
 * RegnalYears and MonthRanges apply the same rules to whole spans, while FirstDayOfReign and
 * ReignSummary reuse SetDayNumber and so move this object's current day.
 */
#include "cal/regnal.h"

#include <algorithm>
#include <limits>

#include "base/alert.h"
#include "base/format.h"
#include "base/text.h"
#include "cal/historical.h"

namespace vardex {

namespace reg {

namespace {

// The record that closes a table of regnal years.
constexpr Period kEndPeriod = {0, 99999999, 0, 0};

// Reign indices the texts single out.
constexpr int32_t kHenryVI = 14;
constexpr int32_t kCommonwealth = 27;
constexpr int32_t kInterregnum = 30;

// John's regnal years run from Ascension Day to the eve of the next.
constexpr std::array<Period, 19> kJohnYears = {{
    {11990527, 12000517, 1, 6},
    {12000518, 12010502, 2, 6},
    {12010503, 12020522, 3, 6},
    {12020523, 12030514, 4, 6},
    {12030515, 12040602, 5, 6},
    {12040603, 12050518, 6, 6},
    {12050519, 12060510, 7, 6},
    {12060511, 12070530, 8, 6},
    {12070531, 12080514, 9, 6},
    {12080515, 12090506, 10, 6},
    {12090507, 12100526, 11, 6},
    {12100527, 12110511, 12, 6},
    {12110512, 12120502, 13, 6},
    {12120503, 12130522, 14, 6},
    {12130523, 12140507, 15, 6},
    {12140508, 12150527, 16, 6},
    {12150528, 12160518, 17, 6},
    {12160519, 12161027, 18, 6},
    kEndPeriod,
}};

// Mary's years until her marriage; her second began on 6 July 1554.
constexpr std::array<Period, 3> kMaryYears = {{
    {15530719, 15540705, 1, 22},
    {15540706, 15540724, 2, 22},
    kEndPeriod,
}};

// Philip and Mary: Philip's years began on 25 July, Mary's on 6 July, so
// the pair changes twice a year. Record n is year pair n.
constexpr std::array<Period, 10> kPhilipAndMaryYears = {{
    {15540725, 15550705, 1, 23},
    {15550706, 15550724, 2, 23},
    {15550725, 15560705, 3, 23},
    {15560706, 15560724, 4, 23},
    {15560725, 15570705, 5, 23},
    {15570706, 15570724, 6, 23},
    {15570725, 15580705, 7, 23},
    {15580706, 15580724, 8, 23},
    {15580725, 15581116, 9, 23},
    kEndPeriod,
}};

// Henry VI's return: his 49th year, within Edward IV's reign.
constexpr std::array<Period, 1> kReadeption = {{{14701003, 14710410, 49, 14}}};
// Charles II dated his reign from his father's death; the Restoration falls
// in his 12th year, within the Commonwealth's span.
constexpr std::array<Period, 1> kRestoration = {{{16600529, 16610129, 12, 28}}};
// William III alone after Mary's death, before his own 7th year began.
constexpr std::array<Period, 1> kWilliamAlone = {{{16941228, 16950212, 6, 32}}};

// The empty period list of reigns with no exceptions; RegnalYears and SetDate test for it with
// empty().
constexpr std::span<const Period> kNone;

// start, end, first regnal year, name, sovereign, special, periods; the end
// record closes the table.
constexpr std::array<Reign, kReignCount + 1> kReigns = {{
    {10661225, 10870909, 1, "William I", kKing, kPlain, kNone},
    {10870926, 11000802, 1, "William II", kKing, kPlain, kNone},
    {11000805, 11351201, 1, "Henry I", kKing, kPlain, kNone},
    {11351222, 11541025, 1, "Stephen", kKing, kPlain, kNone},
    {11541219, 11890706, 1, "Henry II", kKing, kPlain, kNone},
    {11890903, 11990406, 1, "Richard I", kKing, kPlain, kNone},
    {11990527, 12161019, 1, "John", kKing, kYearsByTable, kJohnYears},
    {12161028, 12721116, 1, "Henry III", kKing, kPlain, kNone},
    {12721120, 13070707, 1, "Edward I", kKing, kPlain, kNone},
    {13070708, 13270120, 1, "Edward II", kKing, kPlain, kNone},
    {13270125, 13770621, 1, "Edward III", kKing, kPlain, kNone},
    {13770622, 13990929, 1, "Richard II", kKing, kPlain, kNone},
    {13990930, 14130320, 1, "Henry IV", kKing, kPlain, kNone},
    {14130321, 14220831, 1, "Henry V", kKing, kPlain, kNone},
    {14220901, 14710521, 1, "Henry VI", kKing, kPlain, kReadeption},
    {14610304, 14830409, 1, "Edward IV", kKing, kOverlap, kReadeption},
    {14830409, 14830625, 1, "Edward V", kKing, kPlain, kNone},
    {14830626, 14850822, 1, "Richard III", kKing, kPlain, kNone},
    {14850822, 15090421, 1, "Henry VII", kKing, kPlain, kNone},
    {15090422, 15470128, 1, "Henry VIII", kKing, kPlain, kNone},
    {15470128, 15530706, 1, "Edward VI", kKing, kPlain, kNone},
    {15530706, 15530719, 1, "Jane", kQueen, kPlain, kNone},
    {15530719, 15540724, 1, "Mary", kQueen, kYearsByTable, kMaryYears},
    {15540725, 15581117, 1, "Philip & Mary", kJointPair, kYearsByTable, kPhilipAndMaryYears},
    {15581117, 16030324, 1, "Elizabeth I", kQueen, kPlain, kNone},
    {16030324, 16250327, 1, "James I", kKing, kPlain, kNone},
    {16250327, 16490130, 1, "Charles I", kKing, kPlain, kNone},
    {16490131, 16600528, 1, "Commonwealth", kNoSovereign, kOverlap, kRestoration},
    {16610130, 16850206, 13, "Charles II", kKing, kPlain, kRestoration},
    {16850206, 16881211, 1, "James II", kKing, kPlain, kNone},
    {16881212, 16890212, 1, "Interregnum", kNoSovereign, kPlain, kNone},
    {16890213, 16941227, 1, "William & Mary", kJoint, kOverlap, kWilliamAlone},
    {16950213, 17020308, 7, "William III", kKing, kPlain, kWilliamAlone},
    {17020308, 17140801, 1, "Anne", kQueen, kPlain, kNone},
    {17140801, 17270611, 1, "George I", kKing, kPlain, kNone},
    {17270611, 17601025, 1, "George II", kKing, kAnniversaryMoved, kNone},
    {17601025, 18200129, 1, "George III", kKing, kPlain, kNone},
    {18200129, 18300626, 1, "George IV", kKing, kPlain, kNone},
    {18300626, 18370620, 1, "William IV", kKing, kPlain, kNone},
    {18370620, 19010122, 1, "Victoria", kQueen, kPlain, kNone},
    {19010122, 19100506, 1, "Edward VII", kKing, kPlain, kNone},
    {19100506, 19360120, 1, "George V", kKing, kPlain, kNone},
    {19360120, 19361211, 1, "Edward VIII", kKing, kPlain, kNone},
    {19361211, 19520206, 1, "George VI", kKing, kPlain, kNone},
    {19520206, 20220908, 1, "Elizabeth II", kQueen, kPlain, kNone},
    {20220908, 20501231, 1, "Charles III", kKing, kPlain, kNone},
    {99999998, 99999999, 0, "dummy", kNoSovereign, kPlain, kNone},
}};

// Entry 0 is null so that a pair number indexes directly. ParseRegnalYear matches input against
// these short forms, so changing them changes what it accepts.
constexpr std::array<const char*, kYearPairs + 1> kPairShort = {
    nullptr, "1 & 2", "1 & 3", "2 & 3", "2 & 4", "3 & 4", "3 & 5", "4 & 5", "4 & 6", "5 & 6",
};
constexpr std::array<const char*, kYearPairs + 1> kPairLong = {
    nullptr,     "1st & 2nd", "1st & 3rd", "2nd & 3rd", "2nd & 4th",
    "3rd & 4th", "3rd & 5th", "4th & 5th", "4th & 6th", "5th & 6th",
};

// Only start and end are compared, since the closing record spans every possible code and no real
// period does.
bool IsEndPeriod(const Period& p) { return p.start == kEndPeriod.start && p.end == kEndPeriod.end; }

// Saturates instead of wrapping, so year arithmetic done in int64 never comes back as a wrong
// int32.
int32_t ClampToInt32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Lower case, single spaces, "&" a word of its own and "and" read as "&".
std::string Canonical(std::string_view text) {
  std::string out;
  std::string word;
  // flush ends a word and turns a word that is exactly "and" into "&". For example, "Philip and
  // MARY" and "philip&mary" both become "philip & mary", which is how FindReign matches "Philip &
  // Mary".
  auto flush = [&] {
    if (word.empty()) return;
    if (word == "and") word = "&";
    if (!out.empty()) out += ' ';
    out += word;
    word.clear();
  };
  for (char c : text) {
    // An '&' always stands as a word of its own, even inside a word, so "1&2" and "1 & 2" compare
    // equal.
    if (c == '&') {
      flush();
      word = "&";
      flush();
    } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
      flush();
    } else {
      word += AsciiLower(c);
    }
  }
  flush();
  return out;
}

// The value of a text of 1 to 9 decimal digits, or -1.
int32_t DigitsValue(std::string_view text) {
  // At most nine digits keeps v below 10^9, inside int32; signs, inner spaces and empty text give
  // -1.
  if (text.empty() || text.size() > 9) return -1;
  int32_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

// Unlike Canonical, this does not treat vertical tab or form feed as space.
std::string_view Trimmed(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

// The year is made astronomical (1 B.C. becomes 0), and the code is built in int64 and then
// clamped, so extreme day numbers saturate instead of overflowing.
DateCode CodeOf(const TCalJG& jg) {
  const int64_t y = greg::AstronomicalYear(jg.year, jg.bc);
  return ClampToInt32(y * 10000 + int64_t{jg.MonthInYear()} * 100 + jg.day);
}

// TCalJG decides which side of the calendar change the date lies on; RegnalYears uses this to find
// George II's year that spans the change.
bool IsJulianCode(DateCode c) { return TCalJG().IsJulianDate(CodeDay(c), CodeMonth(c), CodeYear(c), 0); }

}  // namespace

// Leaves out the closing dummy record, so callers see only real reigns.
std::span<const Reign> Reigns() { return std::span<const Reign>(kReigns).first(kReignCount); }

const Reign& ReignAt(int32_t reign) {
  // An index out of range gets the dummy record, whose start is 99999998, so callers always have a
  // record to read.
  if (reign < 0 || reign >= kReignCount) return kReigns[kEndRecord];
  return kReigns[reign];
}

DateCode CodeOfDay(DayNumber n) { return CodeOf(TCalJG(n)); }

// Every code is read with years beginning on 1 January, the reckoning the regnal codes use.
DayNumber DayOfCode(DateCode c) {
  TCalJG jg;
  jg.SetDate(CodeDay(c), CodeMonth(c), CodeYear(c), jul::kStyleJanuary, 0, 0);
  return jg.dayNumber;
}

DateCode DayBefore(DateCode c) {
  const DayNumber n = DayOfCode(c);
  // Going through the day number crosses month and year ends correctly. The limit check keeps n -
  // 1 from overflowing, so the lowest day number is its own predecessor.
  return CodeOfDay(n == std::numeric_limits<DayNumber>::min() ? n : n - 1);
}

DateCode DayAfter(DateCode c) {
  const DayNumber n = DayOfCode(c);
  return CodeOfDay(n == std::numeric_limits<DayNumber>::max() ? n : n + 1);
}

const char* YearPairShort(int32_t pair) {
  return pair >= 1 && pair <= kYearPairs ? kPairShort[pair] : nullptr;
}
const char* YearPairLong(int32_t pair) { return pair >= 1 && pair <= kYearPairs ? kPairLong[pair] : nullptr; }

int32_t FindReign(std::string_view text) {
  const int32_t index = DigitsValue(Trimmed(text));
  // Digits are taken as an index: "27" gives the Commonwealth, while "46" or more gives -1 without
  // trying any name.
  if (index >= 0) return index < kReignCount ? index : -1;
  const std::string wanted = Canonical(text);
  for (int32_t r = 0; r < kReignCount; ++r) {
    if (Canonical(kReigns[r].name) == wanted) return r;
  }
  return -1;
}

int32_t ParseRegnalYear(int32_t reign, std::string_view text) {
  if (reign < 0 || reign >= kReignCount) return 0;
  // For Philip and Mary only a pair is accepted: "1 and 3" becomes "1 & 3" and gives 2, while a
  // plain "3" gives 0.
  if (kReigns[reign].sovereign == kJointPair) {
    const std::string wanted = Canonical(text);
    for (int32_t pair = 1; pair <= kYearPairs; ++pair) {
      if (Canonical(kPairShort[pair]) == wanted) return pair;
    }
    return 0;
  }
  // DigitsValue's -1 for unreadable text becomes 0, the value meaning no year.
  return std::max(DigitsValue(Trimmed(text)), 0);
}

// Positions count from 1: for John, 1 June 1200 lies in the second record and gives 2. The closing
// record matches every code, so reaching it means no real period holds the day.
int32_t TablePosition(std::span<const Period> periods, DateCode c, int32_t reign) {
  size_t i = 0;
  while (i < periods.size() && !(periods[i].start <= c && c <= periods[i].end)) ++i;
  if (i == periods.size() || IsEndPeriod(periods[i])) {
    throw TXError(Format("Search extra failed for date %ld, reign %d", static_cast<long>(c), reign));
  }
  return static_cast<int32_t>(i) + 1;
}

std::vector<YearSpan> RegnalYears(int32_t reign, DateCode today) {
  std::vector<YearSpan> years;
  if (reign < 0 || reign >= kReignCount) return years;
  const Reign& r = kReigns[reign];
  // limit stops the walk at the next reign's first day or at today; last caps the final year's end
  // at the reign's recorded last day or at today.
  const DateCode limit = std::min(kReigns[reign + 1].start, today);
  const DateCode last = std::min(r.end, today);
  // Henry VI, Charles II and William III: a year that lies outside the
  // count from the accession, placed before or after it by its number.
  const Period* own = r.special == kPlain && !r.periods.empty() ? &r.periods[0] : nullptr;
  // Charles II's 12th and William III's 6th come before their first counted years (13 and 7), so
  // they lead the list.
  if (own && own->regnalYear < r.firstYear) years.push_back({own->regnalYear, own->start, own->end});

  DateCode b = r.start;
  int32_t year = r.firstYear;
  size_t p = 0;  // the current record of a table of regnal years
  while (b < limit) {
    // Adding 10000 to a code moves it one calendar year. For example, 14220901 becomes 14230901,
    // and its eve, 14230831, ends Henry VI's first year.
    const DateCode f = DayBefore(b + 10000);  // the eve of the next anniversary
    if (r.special == kYearsByTable) {
      // Table reigns take each year's days straight from its record. year stays equal to the
      // record's position because all three table reigns have firstYear 1.
      if (p >= r.periods.size() || IsEndPeriod(r.periods[p])) break;
      years.push_back({year, r.periods[p].start, r.periods[p].end});
      ++p;
      // Moving b to the next record's start keeps the walk going until the closing record breaks
      // it or b reaches limit.
      b = p < r.periods.size() && !IsEndPeriod(r.periods[p]) ? r.periods[p].start : b + 10000;
    } else if (r.special == kOverlap && !r.periods.empty()) {
      // Days of the other reign's period are not this reign's.
      const Period& q = r.periods[0];
      // Example: Edward IV's 10th year (4 March 1470 to 3 March 1471) meets the readeption, which
      // starts on 3 October 1470, so that year ends on 2 October. His 11th year starts on 11 April
      // 1471, the day after the readeption ends. A year lying wholly inside the period gets no
      // entry, though its number is still used up.
      if (q.end < b || f < q.start) {
        years.push_back({year, b, std::min(last, f)});
      } else if (q.start < b && q.end < f) {
        years.push_back({year, DayAfter(q.end), std::min(last, f)});
      } else if (b < q.start) {
        years.push_back({year, b, DayBefore(q.start)});
      }
      b += 10000;
    } else if (r.special == kAnniversaryMoved && IsJulianCode(b) && !IsJulianCode(f)) {
      // The year that spans the calendar change ends eleven days later and
      // the next begins on the new anniversary.
      years.push_back({year, b, std::min(last, f + 11)});
      // For the 26th year, b = 17520611 is Julian and f = 17530610 is not. So the year ends on
      // 17530621 (the 11 is added to the day digits), and b jumps to 17530622, the anniversary
      // SetDayNumber also uses from then on.
      b += 10011;
    } else {
      years.push_back({year, b, std::min(last, f)});
      b += 10000;
    }
    // year advances even when no span was pushed, so numbers stay tied to anniversaries.
    ++year;
  }
  // Henry VI's 49th lies beyond the 39 years counted up to Edward IV's accession, so it is
  // appended last.
  if (own && own->regnalYear >= year) years.push_back({own->regnalYear, own->start, own->end});
  return years;
}

// Walks the calendar months from span.first to span.last and marks the days of each month that
// fall in the span.
std::array<MonthRange, 13> MonthRanges(const YearSpan& span) {
  std::array<MonthRange, 13> months{};
  const int32_t fm = CodeMonth(span.first), fd = CodeDay(span.first), fy = CodeYear(span.first);
  const int32_t lm = CodeMonth(span.last), ld = CodeDay(span.last), ly = CodeYear(span.last);
  TCalJG jg;
  int32_t m = fm;
  int32_t j = fy;
  // A regnal year touches at most thirteen months; the bound keeps a
  // malformed span from running on.
  for (int walked = 0; walked < 48 && m >= 1 && m <= 12 && (j < ly || (j == ly && m <= lm)); ++walked) {
    MonthRange e;
    e.present = true;
    e.from = 1;
    e.to = jg.DaysInMonth(m, j, 0, 0);
    // A span that starts and ends in the same month number needs special handling. Within one
    // calendar year the month is simply fd..ld. Across two years, as for 25 July 1554 to 5 July
    // 1555, the month becomes 1..5 plus 25..31. When the two parts meet, as for 11 June to 10
    // June, the whole month is left present.
    if (m == fm && m == lm) {
      if (fd <= ld && fy == j && ly == j) {
        e.from = fd;
        e.to = ld;
      } else if (ld + 1 < fd) {
        e.second = true;
        e.secondFrom = fd;
        e.secondTo = e.to;
        e.to = ld;
      }
    } else if (m == fm) {
      e.from = fd;
    } else if (m == lm) {
      e.to = ld;
    }
    // This is applied last, so it always ends the first range on the 2nd and starts the second
    // range on the 14th. The second range keeps whatever end was computed above.
    if (j == 1752 && m == 9) {
      // 3 to 13 September 1752 never happened in England.
      e.second = true;
      e.secondFrom = 14;
      e.secondTo = e.to;
      e.to = 2;
    }
    // Entries are indexed by month number, so a month visited in two calendar years holds what the
    // later visit wrote.
    months[m] = e;
    if (++m > 12) {
      m = 1;
      ++j;
    }
  }
  return months;
}

}  // namespace reg

// The answer is used only if it is one of the two years offered. The int64 comparison keeps year +
// 1 from overflowing at the int32 maximum.
int32_t TFixedYearChooser::ChooseYear(int32_t year) {
  asked = true;
  askedYear = year;
  if (answer && (*answer == year || int64_t{*answer} == int64_t{year} + 1)) return *answer;
  return year;
}

// Starts with no day set; lastDay bounds IsDefined, so days after today are refused.
TCalReg::TCalReg(DayNumber todayDayNumber, TYearChooser* chooser)
    : TCalBase(""), yearChooser(chooser), lastDay(todayDayNumber) {}

// Calls this class's SetDayNumber by name. For an n outside firstDay..today it only stores
// dayNumber.
TCalReg::TCalReg(DayNumber n, DayNumber todayDayNumber) : TCalReg(todayDayNumber, nullptr) {
  TCalReg::SetDayNumber(n);
}

// On a day outside firstDay..lastDay only dayNumber is stored and false is returned; day, month,
// year and reign keep their old values.
bool TCalReg::SetDayNumber(DayNumber n) {
  dayNumber = n;
  if (!IsDefined()) return false;
  const TCalJG jg(n);
  day = jg.day;
  month = jg.MonthInYear();
  const reg::DateCode c = reg::CodeOf(jg);

  int32_t r = 0;
  while (r + 1 < reg::kReignCount && reg::ReignAt(r + 1).start <= c) ++r;
  const reg::Reign& rec = reg::ReignAt(r);
  int64_t start = rec.start;
  int32_t first = rec.firstYear;
  // Each case sets start and first so that the year formula below gives the right number.
  switch (rec.special) {
    case reg::kYearsByTable:
      // With start equal to c the division gives 0, so the table position alone is the year.
      start = c;
      first = reg::TablePosition(rec.periods, c, r);
      break;
    case reg::kOverlap:
      // A day inside the lent period goes to that period's reign and year. A readeption day in
      // Edward IV's span becomes Henry VI's 49th, and a day from 29 May 1660 to 29 January 1661 in
      // the Commonwealth's span becomes Charles II's 12th.
      if (!rec.periods.empty() && rec.periods[0].start <= c && c <= rec.periods[0].end) {
        r = rec.periods[0].reign;
        start = c;
        first = rec.periods[0].regnalYear;
      }
      break;
    case reg::kAnniversaryMoved:
      // George II's anniversary moves from 11 June to 22 June.
      if (!jg.IsJulianDay(n)) start += 11;
      break;
    default:
      break;
  }
  reign = r;
  // Dividing the code difference by 10000 counts whole anniversaries passed. For George II,
  // 17280610 - 17270611 = 9999 gives year 1, and 17280611 gives 10000, year 2.
  year = reg::ClampToInt32((c - start) / 10000 + first);
  return true;
}

void TCalReg::SetDate(int32_t d, int32_t m, int32_t regnalYear, int32_t r, int32_t, int32_t) {
  day = d;
  month = m;
  year = regnalYear;
  reign = std::clamp(r, 0, reg::kReignCount - 1);
  const reg::Reign& rec = reg::ReignAt(reign);
  const int64_t md = int64_t{m} * 100 + d;
  // f: the calendar year of the regnal year's first anniversary; dd: that
  // anniversary's month and day (0 once the calendar year is settled).
  int64_t f = int64_t{reg::CodeYear(rec.start)} + regnalYear - rec.firstYear;
  int64_t dd = reg::CodeMonthDay(rec.start);
  // The chooser is offered the earlier year and may only move it one year later; any other reply,
  // or having no chooser, keeps the earlier year.
  const auto choose = [this](int64_t y) -> int64_t {
    const int32_t earlier = reg::ClampToInt32(y);
    if (!yearChooser) return earlier;
    const int64_t chosen = yearChooser->ChooseYear(earlier);
    return chosen == int64_t{earlier} + 1 ? chosen : earlier;
  };
  switch (rec.special) {
    case reg::kPlain:
      // A reign's out-of-count year is anchored at its period's start. For example, 1 January in
      // Henry VI's 49th gives f = 1470 and dd = 1003, hence 1471.
      if (!rec.periods.empty() && rec.periods[0].regnalYear == regnalYear) {
        f = reg::CodeYear(rec.periods[0].start);
        dd = reg::CodeMonthDay(rec.periods[0].start);
      }
      break;
    case reg::kYearsByTable:
      // Requiring regnalYear to be below the table size keeps the closing record out of reach.
      if (regnalYear >= 1 && static_cast<size_t>(regnalYear) < rec.periods.size()) {
        const reg::Period& p = rec.periods[regnalYear - 1];
        f = reg::CodeYear(p.start);
        dd = reg::CodeMonthDay(p.start);
        // A record longer than a year holds some month-days twice. John's 5th year runs from 15
        // May 1203 to 2 June 1204, so 20 May could fall in either year and the chooser decides.
        if (p.end > p.start + 10000 && reg::CodeMonthDay(p.start) <= md && md <= reg::CodeMonthDay(p.end)) {
          f = choose(f);
          dd = 0;
        }
      }
      break;
    case reg::kAnniversaryMoved: {
      const int32_t d0 = reg::CodeDay(rec.start);
      const int32_t m0 = reg::CodeMonth(rec.start);
      const int64_t d1 = dd;
      const TCalJG jg;
      // In the year of the change (f = 1752, the 26th), the next anniversary is 22 June, so 11 to
      // 21 June occur in both 1752 and 1753 and the chooser decides. From f = 1753 on, the
      // anniversary is simply 22 June.
      if (!jg.IsJulianDate(d0, m0, reg::ClampToInt32(f + 1), 0)) {
        dd = d1 + 11;
        if (jg.IsJulianDate(d0, m0, reg::ClampToInt32(f), 0) && d1 <= md && md < d1 + 11) {
          f = choose(f);
          dd = 0;
        }
      }
      break;
    }
    default:
      break;
  }
  TCalJG jg;
  // A month-day before the anniversary falls in the next calendar year. For example, in Henry VI's
  // 3rd year (from 1 September 1424), 1 March gives 1425. Once dd is 0 no month-day comes earlier,
  // so the chosen year stands.
  jg.SetDate(d, m, reg::ClampToInt32(f + (md < dd ? 1 : 0)), jul::kStyleJanuary, 0, 0);
  dayNumber = jg.dayNumber;
}

std::string TCalReg::ShortText() const {
  const reg::Reign& rec = ReignRecord();
  if (rec.sovereign == reg::kJointPair) {
    // For Philip and Mary the pair's short text ("1 & 3") takes the place of the year number.
    return Format("%2d/%02d/%s %s", day, month, reg::YearPairShort(year), rec.name);
  }
  return Format("%2d/%02d/%02d %s", day, month, year, rec.name);
}

std::string TCalReg::LongText() const {
  // firstDay separates the two refusals: days before it come before the first reign, and all other
  // undefined days lie after today.
  if (!IsDefined()) {
    return dayNumber < firstDay ? "English Regnal Years before December 25th 1066 are not available"
                                : "English Regnal Dates after Today are not defined";
  }
  const reg::Reign& rec = ReignRecord();
  const char* monthName = greg::MonthName(month);
  std::string text;
  if (rec.sovereign == reg::kJointPair) {
    text = Format("The %d%s day of %s in the %s years", day, OrdinalSuffix(day), monthName,
                  reg::YearPairLong(year));
  } else {
    text = Format("The %d%s day of %s in the %d%s year", day, OrdinalSuffix(day), monthName, year,
                  OrdinalSuffix(year));
  }
  // Reigns without a sovereign add no phrase, giving "of the Commonwealth".
  const char* phrase = "";
  switch (rec.sovereign) {
    case reg::kKing:
      phrase = " reign of his Majesty";
      break;
    case reg::kQueen:
      phrase = " reign of her Majesty";
      break;
    case reg::kJoint:
    case reg::kJointPair:
      phrase = " reigns of their Majesties";
      break;
    default:
      break;
  }
  text += Format(" of the%s %s", phrase, rec.name);
  // Henry VI's 49th is recognised by its reign and year, because SetDayNumber gives readeption
  // days reign 14 and year 49.
  if (reign == reg::kHenryVI && year == 49) {
    text += " (after he had regained his throne from Edward IV)";
  } else {
    const reg::DateCode c = reg::CodeOfDay(dayNumber);
    // A reign's first day that is also the previous reign's recorded last day, such as 22 August
    // 1485 for Richard III and Henry VII, is noted as both.
    if (c == rec.start && reign > 0 && c == reg::ReignAt(reign - 1).end) {
      text += Format(" (last day of the reign of %s)", reg::ReignAt(reign - 1).name);
    } else if (rec.end < c) {
      text += ", a day after his death but before the accession of his successor";
    }
  }
  return text;
}

std::optional<DayNumber> TCalReg::FirstDayOfReign(int32_t r, DayNumber first, DayNumber last) {
  // The reign of a day changes only where a reign or a period of another
  // reign begins or ends, so those days and the first are the only ones to
  // try.
  std::vector<DayNumber> days = {first};
  for (const reg::Reign& rec : reg::Reigns()) {
    days.push_back(reg::DayOfCode(rec.start));
    if (rec.special != reg::kOverlap) continue;
    for (const reg::Period& p : rec.periods) {
      days.push_back(reg::DayOfCode(p.start));
      days.push_back(reg::DayOfCode(reg::DayAfter(p.end)));
    }
  }
  std::sort(days.begin(), days.end());
  for (DayNumber n : days) {
    if (n < first || n > last) continue;
    // SetDayNumber changes this object's day and reign, so the object is left on the last day
    // tried and not on the caller's day.
    if (SetDayNumber(n) && reign == r) return n;
  }
  return std::nullopt;
}

std::string TCalReg::ReignSummary(TCalBase& engine, DayNumber first, DayNumber last) {
  // last is set before first so that the object ends on first, whose reign and record the rest
  // reads. If last is after today, endReign is not last's reign and the loop below is skipped, so
  // only the reign at first is described.
  const bool endOk = SetDayNumber(last);
  const int32_t endReign = reign;
  const bool startOk = SetDayNumber(first);
  if (!endOk && !startOk) return {};

  if (!startOk) {
    // The span begins before the first reign.
    const reg::Reign& rec = reg::ReignAt(endReign);
    engine.SetDayNumber(reg::DayOfCode(rec.start));
    return Format("%s acceded on %s", rec.name, engine.DayMonthText().c_str());
  }

  const reg::Reign& rec = ReignRecord();
  const bool none = rec.sovereign == reg::kNoSovereign;
  if (endOk && reign == endReign) {
    return Format("%s%s %s throughout the year", none ? "The " : "", rec.name, none ? "ruled" : "reigned");
  }

  engine.SetDayNumber(first);
  // Accessions in 1470 and 1471 are worded as regaining the throne.
  const bool regained = !engine.bc && (engine.year == 1470 || engine.year == 1471);
  std::string text;
  if (reign == reg::kCommonwealth) {
    text = Format("The %s was ruling on %s", rec.name, engine.DayMonthText().c_str());
  } else if (reign == reg::kInterregnum) {
    text = Format("There was the %s on %s", rec.name, engine.DayMonthText().c_str());
  } else {
    // Any sovereign kind above 1 reaching this branch is a joint kind, since the only two reigns
    // without a sovereign take the branches above.
    text = Format("%s%s %s ruling on %s", none ? "The " : "", rec.name, rec.sovereign > 1 ? "were" : "was",
                  engine.DayMonthText().c_str());
  }

  // Each new reign is dated by the first day of the span that lies in it,
  // which a special period may give rather than the reign's own start.
  int32_t current = reign;
  DayNumber from = first;
  while (endOk && current != endReign) {
    // Steps one reign at a time towards endReign. It steps backwards when a lent period puts
    // last's day in an earlier reign than first's, as for a span that ends in the readeption.
    current += current < endReign ? 1 : -1;
    const reg::Reign& next = reg::ReignAt(current);
    // from advances with each accession found, so the next reign is searched after it. A reign
    // with no day in the span is dated by its recorded start. FirstDayOfReign moves this object,
    // so after the loop it no longer holds first.
    const std::optional<DayNumber> accession = FirstDayOfReign(current, from, last);
    if (accession) {
      from = *accession;
      engine.SetDayNumber(*accession);
    } else {
      engine.SetDayNumber(reg::DayOfCode(next.start));
    }
    const std::string dm = engine.DayMonthText();
    if (current == reg::kCommonwealth) {
      text += Format("; the %s took power on %s", next.name, dm.c_str());
    } else if (current == reg::kInterregnum) {
      text += Format("; the %s began on %s", next.name, dm.c_str());
    } else if (regained) {
      text += Format("; %s regained the throne on %s", next.name, dm.c_str());
    } else {
      text += Format("; %s acceded on %s", next.name, dm.c_str());
    }
  }
  return text;
}

}  // namespace vardex
