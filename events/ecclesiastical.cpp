/*
 * Computes Easter, the Golden Number, the Epact and the Dominical Letters by the Gregorian or
 * Julian rules, matches festival names a user typed against a list, and builds a year's church
 * events for the TCEvGreg family of generators. A rebuild finds weekdays by moving the shared
 * calendar engine with DayOf, so TKeepDay puts the engine's day and Julian style back afterwards.
 * Events are collected in arrival order: Sundays, then feasts, then Ember and Rogation days. In
 * day mode they are merged per day and sorted by day; in list mode they are kept as a festival
 * list sorted by name. Building is lazy: a change of year sets dirty_, and each accessor calls
 * Prepare before it reads.
 */
#include "events/ecclesiastical.h"

#include <algorithm>
#include <climits>

#include "base/format.h"
#include "base/text.h"
#include "cal/julian.h"

namespace vardex {

namespace ecc {

namespace {

// Years reach these formulas as any int32 from a garbage day; 64 bits keep
// every step defined.
int32_t Mod(int64_t a, int64_t b) { return static_cast<int32_t>(a % b); }

}  // namespace

// Worked for 2024: G = 2024 % 19 + 1 = 11 and c = 20, so E = (6 + 183 − 20) % 30 = 19, f = 4 and p
// = 26. The dominical number is 5, so Easter falls on March day 26 + 5 = 31, which is 31 March.
Easter GregorianEaster(int32_t year) {
  const int64_t y = year;
  const int32_t G = Mod(y, 19) + 1;
  const int64_t c = y / 100;
  // The solar and lunar corrections outgrow 11·G + 62 after A.D. 15800,
  // where the truncated remainder turns negative; the epact is the same
  // number of days either way, so it is brought back into 0..29.
  int32_t E = Mod((c - (c - 17) / 25) / 3 + 11 * G + 62 - (c - c / 4 + 5), 30);
  if (E < 0) E += 30;
  const int32_t f = (53 - E) % 30;
  // Day of March following the Paschal full moon.
  const int32_t p = f + 22 - (11 * f + G - 1) / 319;
  const int32_t n = GregorianDominical(year);
  // With p at most 50, n − p + 54 stays positive, so 0..6 days are added and Easter falls on March
  // days 22..56, that is, 22 March to 25 April.
  return {G, E, p + (n - p + 54) % 7};
}

// Worked for 2024: G = 11, E = 118 % 30 = 28 and p = 25 + 22 = 47. The Julian dominical number is
// 6, so Easter is March day 53, which EasterDayOfMonth turns into 22 April.
Easter JulianEaster(int32_t year) {
  const int64_t y = year;
  const int32_t G = Mod(y, 19) + 1;
  const int32_t E = (11 * G - 3) % 30;
  const int32_t p = (53 - E) % 30 + 22;
  const int32_t n = JulianDominical(year);
  return {G, E, p + (n - p + 54) % 7};
}

int32_t GregorianDominical(int32_t year) {
  const int64_t y = year;
  // For negative years the remainder can be negative, so the result can exceed 6;
  // DominicalLetterText folds it back into the seven letters.
  return 6 - Mod(y / 4 + y + y / 400 - y / 100 - 1, 7);
}

int32_t JulianDominical(int32_t year) {
  const int64_t y = year;
  return 6 - Mod(y / 4 + y + 4, 7);
}

std::string DominicalLetterText(int32_t firstDay, int32_t lastDay, bool leap) {
  // The numbers come from the rules above and lie in 0..12; anything else
  // is folded into the seven letters.
  const auto letter = [](int32_t n) { return static_cast<char>('A' + ((n % 7) + 7) % 7); };
  const char* word = "Dominical Letter";
  // In a leap year January and February take the letter after 1 January's. For 2024 by the
  // Gregorian rules the number is 5, which gives "Dominical Letters G F".
  const char leapFirst = letter(firstDay + 1);
  if (firstDay == lastDay) {
    if (leap) return Format("%ss %c %c", word, leapFirst, letter(firstDay));
    return Format("%s %c", word, letter(firstDay));
  }
  // When the reckoning changes within the year, the two ends differ and both letters are shown,
  // after the leap-year letter if there is one.
  if (leap) return Format("%ss %c %c %c", word, leapFirst, letter(firstDay), letter(lastDay));
  return Format("%ss %c %c", word, letter(firstDay), letter(lastDay));
}

namespace {

unsigned char Lower(char c) { return static_cast<unsigned char>(AsciiLower(c)); }

// Lower case, no blanks at either end, one blank between words.
std::string Normalised(std::string_view s) {
  std::string out;
  bool blank = false;
  for (char c : s) {
    if (c == ' ' || c == '\t') {
      // A blank is remembered only once something has been written, and it is written only before
      // the next non-blank. So "  Trinity\t 3 " becomes "trinity 3".
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += static_cast<char>(Lower(c));
  }
  return out;
}

// Levenshtein distance, one row at a time.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // diagonal carries the previous row's value at j − 1, which row[j − 1] has lost by the time it
    // is needed, so memory stays at b.size() + 1 entries. Example: "lent" against "lent 1" ends at
    // 2.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

bool FestivalNameLess(std::string_view a, std::string_view b) {
  // Compares after ASCII lowering, so "easter day" equals "Easter Day" and a stable sort keeps
  // their arrival order; a proper prefix sorts before the longer name.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Lower(x) < Lower(y); });
}

int32_t FindFestival(const std::vector<std::string>& names, std::string_view name) {
  const std::string wanted = Normalised(name);
  // Blank or empty input matches nothing, so it cannot select an empty name.
  if (wanted.empty()) return -1;
  // The second bound keeps the index within the int32_t result. When names repeat, the first match
  // wins.
  for (std::size_t i = 0; i < names.size() && i <= INT32_MAX; ++i) {
    if (Normalised(names[i]) == wanted) return static_cast<int32_t>(i);
  }
  return -1;
}

std::vector<std::string> ClosestFestivalNames(const std::vector<std::string>& names, std::string_view name,
                                              std::size_t count) {
  // No festival name is long; a longer text is compared by its start, so
  // a pasted page costs no more than a line.
  const std::string wanted = Normalised(name.substr(0, 200));
  struct Score {
    int tier;
    std::size_t distance;
    std::size_t index;
  };
  std::vector<Score> scores;
  scores.reserve(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string candidate = Normalised(names[i]);
    int tier = 2;
    // Example: "lent" is tier 0 for "lent 1" and tier 1 for "sunday: lent 1", the list-mode form
    // of that Sunday.
    if (!wanted.empty() && candidate.compare(0, wanted.size(), wanted) == 0) {
      tier = 0;
    } else if (!wanted.empty() && candidate.find(wanted) != std::string::npos) {
      tier = 1;
    }
    // The distance is measured to the whole candidate, so shorter names come first within a tier.
    // With empty input every name is tier 2, and the names sort by length.
    scores.push_back({tier, EditDistance(wanted, candidate), i});
  }
  std::sort(scores.begin(), scores.end(), [](const Score& a, const Score& b) {
    if (a.tier != b.tier) return a.tier < b.tier;
    if (a.distance != b.distance) return a.distance < b.distance;
    // The index as the last key makes the order total, so names with equal scores keep list order.
    return a.index < b.index;
  });
  std::vector<std::string> out;
  // A count of zero gives an empty list, and a count above the number of names gives all of them.
  for (std::size_t i = 0; i < scores.size() && i < count; ++i) out.push_back(names[scores[i].index]);
  return out;
}

}  // namespace ecc

namespace {

// Remembers where the calendar stands and puts it back: the rebuild moves
// it with SetDate, and a Julian engine's SetDate also takes a style.
class TKeepDay {
 public:
  // The style is captured only when the engine is a TCalJul; otherwise style_ keeps 1 and is never
  // written back.
  explicit TKeepDay(TCalBase& cal) : cal_(cal), dayNumber_(cal.dayNumber) {
    if (auto* julian = dynamic_cast<TCalJul*>(&cal)) style_ = julian->style;
  }
  // Copying is deleted so that the calendar is restored only once.
  TKeepDay(const TKeepDay&) = delete;
  TKeepDay& operator=(const TKeepDay&) = delete;
  // Runs on every exit of RebuildWith after the object is made, including the early returns for
  // list mode and for an empty day list.
  ~TKeepDay() {
    if (auto* julian = dynamic_cast<TCalJul*>(&cal_)) julian->style = style_;
    cal_.SetDayNumber(dayNumber_);
  }

 private:
  TCalBase& cal_;
  DayNumber dayNumber_;
  int32_t style_ = 1;
};

}  // namespace

// year_ and bc_ start from the calendar, so the first FollowCalendarYear sees no change; dirty_
// starts true, so the first read still builds the year.
TCEvGreg::TCEvGreg(TCalBase& cal, uint8_t mode) : TCEvBase(cal, mode), year_(cal.year), bc_(cal.bc) {}

void TCEvGreg::FollowCalendarYear() {
  // A change of year or era discards the built lists and allows the single-day shortcut again for
  // the new year.
  if (calendar->year != year_ || calendar->bc != bc_) {
    year_ = calendar->year;
    bc_ = calendar->bc;
    dirty_ = true;
    askedThisYear_ = false;
  }
}

void TCEvGreg::Prepare() {
  if (dirty_) Rebuild();
}

std::string TCEvGreg::DayEvents() {
  FollowCalendarYear();
  // A single report asks one day of a year: the year's list is built only
  // when a second day of it is asked.
  if (dirty_ && !askedThisYear_ && listMode == 0) {
    askedThisYear_ = true;
    onlyDay_ = calendar->dayNumber;
    Rebuild();
    onlyDay_.reset();
    // The filtered build merges all of that day's events into one entry, so front() holds the
    // whole answer.
    std::string text = days_.empty() ? std::string() : std::move(days_.front().text);
    days_.clear();
    // RebuildWith cleared dirty_, but the lists hold only one day, so the next request for this
    // year builds the whole year.
    dirty_ = true;
    return text;
  }
  askedThisYear_ = true;
  Prepare();
  const DayNumber n = calendar->dayNumber;
  // The binary search relies on days_ being sorted by day with one entry per day, as RebuildWith
  // leaves it. In list mode days_ stays empty, so nothing is found.
  const auto it = std::lower_bound(days_.begin(), days_.end(), n,
                                   [](const EvData& e, DayNumber day) { return e.dayNumber < day; });
  if (it == days_.end() || it->dayNumber != n) return {};
  return it->text;
}

std::string TCEvGreg::YearEvents(bool longForm) {
  FollowCalendarYear();
  Prepare();
  // HasEvents is virtual, so TCEvJul's earlier first year applies here as well.
  if (!HasEvents()) return {};
  std::string text =
      Format("Easter Sunday: %d %s", easterDayOfMonth_, calendar->MonthName(easterMonth_, year_));
  if (longForm) {
    text += Format("\n%s, Golden Number %d, Epact %d", dominicalLetters_.c_str(), goldenNumber_, epact_);
  }
  return text;
}

void TCEvGreg::Rebuild() { RebuildWith(Rules::kGregorian); }

bool TCEvGreg::HasEvents() const { return YearInRange(ecc::kFirstGregorianYear); }

void TCEvJul::Rebuild() { RebuildWith(Rules::kJulian); }

bool TCEvJul::HasEvents() const { return YearInRange(ecc::kFirstJulianYear); }

void TCEvJG::Rebuild() {
  // Year() is year_, so the rules follow the year being built, judged by the engine on its 1
  // January.
  RebuildWith(calendar->IsJulianDate(1, 1, Year(), 0) ? Rules::kJulian : Rules::kGregorian);
}

DayNumber TCEvGreg::DayOf(int32_t day, int32_t month) {
  // Besides returning the day number, this leaves the calendar on that date, and the DayOfWeek
  // calls that follow read it.
  calendar->Set(TCalDate{.day = day, .month = month, .year = year_, .bc = bc_});
  return calendar->dayNumber;
}

void TCEvGreg::RebuildWith(Rules rules) {
  // Every output is reset before the range check, so an out-of-range year leaves empty lists and
  // zero Easter fields.
  dirty_ = false;
  days_.clear();
  festivals_.clear();
  easterDay_ = 0;
  easterDayOfMonth_ = 0;
  easterMonth_ = 0;
  goldenNumber_ = 0;
  epact_ = 0;
  dominicalLetters_.clear();
  if (!HasEvents()) return;

  // Made only after the range check, so an out-of-range year never moves the calendar.
  TKeepDay keep(*calendar);
  const ecc::Easter easter = rules == Rules::kJulian ? ecc::JulianEaster(year_) : ecc::GregorianEaster(year_);
  goldenNumber_ = easter.goldenNumber;
  epact_ = easter.epact;
  easterDayOfMonth_ = ecc::EasterDayOfMonth(easter.marchDay);
  easterMonth_ = ecc::EasterMonth(easter.marchDay);
  easterDay_ = DayOf(easterDayOfMonth_, easterMonth_);

  // Each end of the year takes its letter by the reckoning in force on it.
  const auto dominical = [this](int32_t day, int32_t month) {
    return calendar->IsJulianDate(day, month, year_, 0) ? ecc::JulianDominical(year_)
                                                        : ecc::GregorianDominical(year_);
  };
  dominicalLetters_ =
      ecc::DominicalLetterText(dominical(1, 1), dominical(31, 12), calendar->IsLeapYear(year_, 0));

  AddSundays(easterDay_);
  AddFeasts(easterDay_);
  // Ember and Rogation days appear only in day mode, never in the festival list.
  if (listMode == 0) AddEmberAndRogationDays(easterDay_);

  // Events arrive in the order their texts join; stable sorts keep it.
  if (listMode != 0) {
    std::stable_sort(festivals_.begin(), festivals_.end(), [](const EvInput& a, const EvInput& b) {
      return ecc::FestivalNameLess(a.name, b.name);
    });
    return;
  }
  // Sorted by (day, arrival) as plain integers; the texts move once.
  if (days_.empty()) return;
  DayNumber first = days_.front().dayNumber;
  for (const EvData& e : days_) first = std::min(first, e.dayNumber);
  order_.clear();
  for (std::size_t i = 0; i < days_.size(); ++i)
    order_.push_back(static_cast<uint64_t>(static_cast<uint32_t>(days_[i].dayNumber - first)) << 32 | i);
  std::sort(order_.begin(), order_.end());
  sorted_.clear();
  for (uint64_t key : order_) {
    EvData& e = days_[static_cast<std::size_t>(key & 0xffffffffu)];
    if (!sorted_.empty() && sorted_.back().dayNumber == e.dayNumber) {
      // Same-day texts join in arrival order: the Sunday, then the feasts, then the Ember or
      // Rogation day.
      sorted_.back().text.append("; ").append(e.text);
    } else {
      sorted_.push_back(std::move(e));
    }
  }
  // After the swap, sorted_ holds the emptied old entries and their capacity; it is cleared at the
  // next rebuild.
  days_.swap(sorted_);
}

void TCEvGreg::AddEvent(DayNumber n, std::string text) {
  // During the single-day build, only the asked day passes.
  if (!Wanted(n)) return;
  if (listMode != 0) {
    festivals_.push_back(EvInput{n, std::move(text)});
  } else {
    days_.push_back(EvData{n, std::move(text)});
  }
}

void TCEvGreg::AddSundays(DayNumber easter) {
  const DayNumber epiphany = DayOf(6, 1);
  // DayOf left the calendar on 6 January. DayOfWeek 7 gives the next day, and 1 gives the day a
  // week later.
  const DayNumber firstSunday = epiphany + 8 - calendar->DayOfWeek();
  const DayNumber lastDayOfNovember = DayOf(30, 11);
  // The Sunday nearest 30 November.
  const DayNumber advent = lastDayOfNovember + 3 - (calendar->DayOfWeek() + 2) % 7;
  const DayNumber christmas = DayOf(25, 12);

  std::array<DayNumber, ecc::kSeasons.size()> starts{};
  for (std::size_t i = 0; i < ecc::kSeasons.size(); ++i) {
    const ecc::Season& s = ecc::kSeasons[i];
    switch (s.from) {
      case ecc::SeasonStart::kEaster:
        starts[i] = easter + s.offset;
        break;
      case ecc::SeasonStart::kFirstSundayAfterEpiphany:
        starts[i] = firstSunday;
        break;
      case ecc::SeasonStart::kAdventSunday:
        starts[i] = advent;
        break;
      case ecc::SeasonStart::kChristmas:
        starts[i] = christmas;
        break;
    }
  }

  const std::size_t end = ecc::kSeasons.size() - 1;
  std::size_t season = 0;
  int32_t k = 1;
  // A year has at most 53 Sundays; the bound only guards the loop.
  for (DayNumber d = firstSunday; d - firstSunday < 7 * 60; d += 7, ++k) {
    // Several season starts can be passed at once. Each change restarts the count k at 1, so
    // "Easter %d" counts from the Sunday a week after Easter.
    while (season < end && d >= starts[season + 1]) {
      ++season;
      k = 1;
    }
    // Sundays from Christmas Day on, including a Sunday that is Christmas Day, end the walk.
    if (season == end) break;
    const char* text = ecc::kSeasons[season].text;
    // Easter Day's empty text is skipped because the feasts name it; k still advances. The Wanted
    // check avoids formatting names for other days.
    if (*text == '\0' || !Wanted(d)) continue;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // "Trinity %2d" pads single digits, which gives "Trinity  3" with two blanks.
    std::string name = Format(text, k);
#pragma GCC diagnostic pop
    AddEvent(d, listMode != 0 ? "Sunday: " + name : std::move(name));
  }
}

void TCEvGreg::AddFeasts(DayNumber easter) {
  for (const ecc::Feast& f : ecc::kFeasts) {
    // Movable feasts count from Easter: Ash Wednesday, day −46, falls 46 days before it.
    const DayNumber n = f.month == 0 ? easter + f.day : DayOf(f.day, f.month);
    if (!Wanted(n)) continue;
    if (*f.prefix == '\0') {
      AddEvent(n, f.name);
    } else if (listMode != 0) {
      // List mode puts the name first ("George, St."), so the name order sorts by the name rather
      // than by "St.". Day mode reads "St. George".
      AddEvent(n, std::string(f.name).append(", ").append(f.prefix));
    } else {
      AddEvent(n, std::string(f.prefix).append(" ").append(f.name));
    }
  }
}

void TCEvGreg::AddEmberAndRogationDays(DayNumber easter) {
  // The Wednesday strictly after a date.
  const auto wednesdayAfter = [this](int32_t day, int32_t month) {
    const DayNumber n = DayOf(day, month);
    // Adds 1..7 days: for DayOfWeek 4 the remainder is 0, and the result is a week later.
    return n + 7 - (calendar->DayOfWeek() + 3) % 7;
  };
  // After the first Sunday in Lent, Whit Sunday, Holy Cross Day and St. Lucy.
  const DayNumber weeks[] = {easter - 42 + 3, easter + 49 + 3, wednesdayAfter(14, 9), wednesdayAfter(13, 12)};
  for (DayNumber w : weeks) {
    // Offsets 0, 2 and 3 from each Wednesday give that Wednesday, Friday and Saturday.
    for (int32_t offset : {0, 2, 3}) AddEvent(w + offset, "Ember Day");
  }
  // Easter + 36..38 are the three days before Ascension Day at Easter + 39.
  for (int32_t offset : {36, 37, 38}) AddEvent(easter + offset, "Rogation Day");
}

const char* TCEvGreg::FestivalName(int32_t index) {
  // Prepare may rebuild the lists, which invalidates pointers returned by earlier calls.
  Prepare();
  if (index < 0 || static_cast<std::size_t>(index) >= festivals_.size()) return nullptr;
  return festivals_[static_cast<std::size_t>(index)].name.c_str();
}

DayNumber TCEvGreg::FestivalDay(int32_t index, int32_t year) {
  // Moves the generator, not the calendar, to A.D. year; a later day-mode request compares against
  // the calendar's year and switches back.
  if (year != year_ || bc_ != 0 || dirty_) {
    festivals_.clear();
    year_ = year;
    bc_ = 0;
    dirty_ = true;
    Rebuild();
  }
  // festivals_ is filled only in list mode, so a day-mode generator, like an out-of-range year,
  // gets 1 January.
  if (festivals_.empty()) return calendar->YearStart(year, 0);
  const std::size_t last = festivals_.size() - 1;
  // Example: with 153 names, index 200 gives the 153rd festival and −5 gives the first.
  const std::size_t i = index < 0 ? 0 : std::min(static_cast<std::size_t>(index), last);
  return festivals_[i].dayNumber;
}

std::vector<std::string> TCEvGreg::FestivalNames() {
  Prepare();
  std::vector<std::string> names;
  names.reserve(festivals_.size());
  for (const EvInput& e : festivals_) names.push_back(e.name);
  return names;
}

DayNumber TCEvGreg::EasterDay() {
  // Each accessor calls Prepare, so a dirty year is built before it is read; after an out-of-range
  // build these return 0.
  Prepare();
  return easterDay_;
}

int32_t TCEvGreg::EasterDayOfMonth() {
  Prepare();
  return easterDayOfMonth_;
}

int32_t TCEvGreg::EasterMonth() {
  Prepare();
  return easterMonth_;
}

int32_t TCEvGreg::GoldenNumber() {
  Prepare();
  return goldenNumber_;
}

int32_t TCEvGreg::Epact() {
  Prepare();
  return epact_;
}

std::string TCEvGreg::DominicalLetters() {
  Prepare();
  return dominicalLetters_;
}

const std::vector<TCEvGreg::EvData>& TCEvGreg::DayList() {
  // The reference is good only until the next rebuild clears or swaps the vector.
  Prepare();
  return days_;
}

const std::vector<TCEvGreg::EvInput>& TCEvGreg::FestivalList() {
  Prepare();
  return festivals_;
}

}  // namespace vardex
