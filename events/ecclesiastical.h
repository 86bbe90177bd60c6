// The English ecclesiastical calendar: Easter, the named Sundays, the fixed
// and movable feasts, and the Ember and Rogation days of a year, by the
// Gregorian rules (TCEvGreg), the Julian rules (TCEvJul), or the rules in
// force in England in that year (TCEvJG, Julian until 1752).
//
// Day mode answers the events of the day the calendar stands on; festival-
// list mode keeps the year's festivals in name order, with their days, for
// a chooser that asks "when is this festival in year Y".
//
// Events exist for A.D. 1582 (Gregorian rules) or A.D. 325 (Julian and
// English rules) through A.D. 20451: the calendars are exact until
// February 20452. Outside those years the lists stay empty.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cal/calbase.h"
#include "events/evbase.h"

namespace vardex {

namespace ecc {

inline constexpr int32_t kFirstGregorianYear = 1582;
inline constexpr int32_t kFirstJulianYear = 325;
inline constexpr int32_t kLastYear = 20451;

// Easter of a year and the numbers it is found from.
struct Easter {
  int32_t goldenNumber;  // 1..19
  int32_t epact;         // 0..29
  int32_t marchDay;      // Easter Sunday as a day of March; 32 and above fall in April
};

Easter GregorianEaster(int32_t year);
Easter JulianEaster(int32_t year);

// Day and month (3 or 4) of a day of March counted on into April.
constexpr int32_t EasterDayOfMonth(int32_t marchDay) {
  return marchDay > 31 ? (marchDay - 1) % 31 + 1 : marchDay;
}
constexpr int32_t EasterMonth(int32_t marchDay) { return marchDay >= 32 ? 4 : 3; }

// Dominical number of a year, 0 = A .. 6 = G: the letter of the Sundays
// from March on (in a leap year January and February have the next letter).
int32_t GregorianDominical(int32_t year);
int32_t JulianDominical(int32_t year);

// "Dominical Letter A", "Dominical Letters G F", and the three- and two-
// letter forms of the year the reckoning changes, from the numbers of
// 1 January and 31 December.
std::string DominicalLetterText(int32_t firstDay, int32_t lastDay, bool leap);

// Where a season of named Sundays starts: an offset from Easter, or one of
// the fixed days of the year.
enum class SeasonStart { kEaster, kFirstSundayAfterEpiphany, kAdventSunday, kChristmas };

struct Season {
  const char* text;  // formatted with the Sunday's number in its season; empty: no name
  SeasonStart from;
  int32_t offset;  // days after Easter, for kEaster
};

// The seasons in order; the walk stops at the last (Christmas).
inline constexpr std::array<Season, 17> kSeasons = {{
    {"Epiphany %d", SeasonStart::kFirstSundayAfterEpiphany, 0},
    {"Septuagesima", SeasonStart::kEaster, -63},
    {"Sexagesima", SeasonStart::kEaster, -56},
    {"Quinquegesima", SeasonStart::kEaster, -49},
    {"Lent %d", SeasonStart::kEaster, -42},
    {"Mothering Sunday", SeasonStart::kEaster, -21},
    {"Passion Sunday", SeasonStart::kEaster, -14},
    {"Palm Sunday", SeasonStart::kEaster, -7},
    {"", SeasonStart::kEaster, 0},  // Easter Day, named among the feasts
    {"Easter %d", SeasonStart::kEaster, 7},
    {"Rogation Sunday", SeasonStart::kEaster, 35},
    {"Ascension Sunday", SeasonStart::kEaster, 42},
    {"Whit Sunday", SeasonStart::kEaster, 49},
    {"Trinity", SeasonStart::kEaster, 56},
    {"Trinity %2d", SeasonStart::kEaster, 63},
    {"Advent %d", SeasonStart::kAdventSunday, 0},
    {"", SeasonStart::kChristmas, 0},
}};

// A fixed feast (month 1..12 and day of the month) or a movable one
// (month 0, day = days after Easter). The prefix is used exactly as
// written: "Nativity of " keeps its blank, so the day text has two.
struct Feast {
  int32_t month;
  int32_t day;
  const char* prefix;
  const char* name;
};

inline constexpr std::array<Feast, 104> kFeasts = {{
    // January
    {1, 1, "", "Circumcision"},
    {1, 6, "", "Epiphany"},
    {1, 6, "", "Twelfth Night"},
    {1, 8, "St.", "Lucian"},
    {1, 13, "St.", "Hilary"},
    {1, 18, "St.", "Prisca"},
    {1, 20, "St.", "Fabian"},
    {1, 21, "St.", "Agnes"},
    {1, 22, "St.", "Vincent"},
    {1, 25, "Conversion of St.", "Paul"},
    // February
    {2, 2, "", "Purification"},
    {2, 2, "", "Candlemas"},
    {2, 3, "St.", "Blasius"},
    {2, 5, "St.", "Agatha"},
    {2, 14, "St.", "Valentine"},
    {2, 24, "St.", "Matthias, Apostle"},
    // March
    {3, 1, "St.", "David"},
    {3, 2, "St.", "Chad"},
    {3, 7, "St.", "Perpetua"},
    {3, 12, "St.", "Gregory"},
    {3, 18, "St.", "Edward"},
    {3, 21, "St.", "Benedict"},
    {3, 25, "", "Annunciation"},
    {3, 25, "", "Lady Day"},
    // April
    {4, 3, "St.", "Richard"},
    {4, 4, "St.", "Ambrose"},
    {4, 19, "St.", "Alphege"},
    {4, 23, "St.", "George"},
    {4, 25, "St.", "Mark, Evangelist"},
    // May
    {5, 1, "St.", "Philip"},
    {5, 1, "St.", "James the less"},
    {5, 3, "", "Invention of the Cross"},
    {5, 6, "St.", "John at the Latin Gate"},
    {5, 19, "St.", "Dunstan"},
    {5, 26, "St.", "Augustine"},
    {5, 27, "", "Venerable Bede"},
    // June
    {6, 1, "St.", "Nicomede"},
    {6, 5, "St.", "Boniface"},
    {6, 11, "St.", "Barnabas"},
    {6, 17, "St.", "Alban"},
    {6, 24, "Nativity of ", "John the Baptist"},
    {6, 29, "St.", "Peter, Apostle"},
    // July
    {7, 2, "Visitation of", "Virgin Mary"},
    {7, 15, "St.", "Swithin"},
    {7, 21, "St.", "Margaret"},
    {7, 22, "St.", "Mary Magdalen"},
    {7, 25, "St.", "James, Apostle"},
    {7, 26, "St.", "Anne"},
    // August
    {8, 1, "", "Lammas"},
    {8, 6, "", "Transfiguration"},
    {8, 7, "Naming of", "Jesus"},
    {8, 10, "St.", "Lawrence"},
    {8, 24, "St.", "Bartholomew, Apostle"},
    {8, 28, "St.", "Augustine, Bishop"},
    {8, 29, "Beheading of ", "John the Baptist"},
    // September
    {9, 1, "St.", "Giles"},
    {9, 7, "St.", "Evertius"},
    {9, 8, "Nativity of ", "Virgin Mary"},
    {9, 14, "", "Crouchmas"},
    {9, 14, "", "Holy Cross Day"},
    {9, 17, "St.", "Lambert"},
    {9, 21, "St.", "Matthew, Apostle"},
    {9, 26, "St.", "Cyprian"},
    {9, 29, "", "Michaelmas"},
    {9, 30, "St.", "Heirome"},
    // October
    {10, 1, "St.", "Remegius"},
    {10, 6, "St.", "Faith"},
    {10, 9, "St.", "Denis"},
    {10, 17, "St.", "Ethelrede"},
    {10, 18, "St.", "Luke, Evangelist"},
    {10, 25, "St.", "Crispin"},
    {10, 28, "St.", "Simon"},
    {10, 28, "St.", "Jude"},
    // November
    {11, 1, "", "All Saints Day"},
    {11, 1, "", "Hallowmas"},
    {11, 2, "", "All Souls Day"},
    {11, 6, "St.", "Leonard"},
    {11, 11, "", "Martinmas"},
    {11, 13, "St.", "Britius"},
    {11, 15, "St.", "Machutas"},
    {11, 17, "St.", "Hugh"},
    {11, 20, "St.", "Edmund"},
    {11, 22, "St.", "Cecilia"},
    {11, 25, "St.", "Catherine"},
    {11, 30, "St.", "Andrew, Apostle"},
    // December
    {12, 6, "St.", "Nicholas"},
    {12, 8, "Conception of ", "Virgin Mary"},
    {12, 13, "St.", "Lucy"},
    {12, 21, "St.", "Thomas, Apostle"},
    {12, 25, "", "Christmas Day"},
    {12, 26, "St.", "Stephen"},
    {12, 27, "St.", "John, Evangelist"},
    {12, 28, "", "Innocents Day"},
    {12, 31, "St.", "Silvester"},
    {12, 31, "", "Hogmanay"},
    // movable: days after Easter
    {0, -50, "", "Egg Saturday"},
    {0, -47, "", "Shrove Tuesday"},
    {0, -46, "", "Ash Wednesday"},
    {0, -3, "", "Maundy Thursday"},
    {0, -2, "", "Good Friday"},
    {0, 0, "", "Easter Day"},
    {0, 1, "", "Black Monday"},
    {0, 39, "", "Ascension Day"},
    {0, 60, "", "Corpus Christi"},
}};

// Case-insensitive (ASCII) order of festival names; equal names compare
// equal.
bool FestivalNameLess(std::string_view a, std::string_view b);

// Index of the festival a user named: the same name without regard to case,
// to blanks at either end, or to how many blanks stand between words
// ("trinity 3" names "Sunday: Trinity  3"); -1 when none is.
int32_t FindFestival(const std::vector<std::string>& names, std::string_view name);

// Up to count names closest to what the user wrote, best first: names that
// begin with it, then names that contain it, then the rest, each by edit
// distance and then list order.
std::vector<std::string> ClosestFestivalNames(const std::vector<std::string>& names, std::string_view name,
                                              std::size_t count);

}  // namespace ecc

// The ecclesiastical calendar by the Gregorian rules, on any engine whose
// SetDate takes day, month, year (style 1).
class TCEvGreg : public TCEvBase {
 public:
  struct EvData {
    DayNumber dayNumber;
    std::string text;
  };
  struct EvInput {
    DayNumber dayNumber;
    std::string name;
  };

  // listMode 0: day texts; 1: the festival list.
  TCEvGreg(TCalBase& calendar, uint8_t listMode);

  // The day's events joined by "; " in the order Sunday, feasts, Ember or
  // Rogation day; empty when none or the year has no events.
  std::string DayEvents() override;
  // "Easter Sunday: 31 March", and in the long form a second line with the
  // Dominical Letter, the Golden Number and the Epact.
  std::string YearEvents(bool longForm) override;
  // Recomputes the events of the current year and puts the calendar back
  // on the day it stood on.
  virtual void Rebuild();
  virtual bool HasEvents() const;

  // The index-th festival of the current year in name order; null past the
  // end. The text lives until the next rebuild.
  const char* FestivalName(int32_t index);
  // The day of the index-th festival of that year's list, after moving the
  // generator to that year. The lists differ in length from year to year
  // (152 to 154 names), so an index past the end gives the last festival
  // and a negative one the first; a year without events gives its
  // 1 January.
  DayNumber FestivalDay(int32_t index, int32_t year);
  // All festival names of the current year, in name order.
  std::vector<std::string> FestivalNames();

  // The current year's Easter and the numbers that find it.
  int32_t Year() const { return year_; }
  DayNumber EasterDay();
  int32_t EasterDayOfMonth();
  int32_t EasterMonth();
  int32_t GoldenNumber();
  int32_t Epact();
  std::string DominicalLetters();
  const std::vector<EvData>& DayList();
  const std::vector<EvInput>& FestivalList();

 protected:
  enum class Rules { kGregorian, kJulian };
  // The rebuild of every generator; only the rules differ.
  void RebuildWith(Rules rules);
  // Whether the current year lies in firstYear..ecc::kLastYear A.D.
  bool YearInRange(int32_t firstYear) const {
    return bc_ == 0 && year_ >= firstYear && year_ <= ecc::kLastYear;
  }

 private:
  // In day mode the generator serves the year its calendar stands in.
  void FollowCalendarYear();
  void Prepare();
  // Moves the calendar to that date of the current year.
  DayNumber DayOf(int32_t day, int32_t month);
  void AddEvent(DayNumber n, std::string text);
  // While one day is asked, the events of other days are not made.
  bool Wanted(DayNumber n) const { return !onlyDay_ || *onlyDay_ == n; }
  void AddSundays(DayNumber easter);
  void AddFeasts(DayNumber easter);
  void AddEmberAndRogationDays(DayNumber easter);

  int32_t year_;
  int32_t bc_;
  bool dirty_ = true;
  bool askedThisYear_ = false;
  std::optional<DayNumber> onlyDay_;
  DayNumber easterDay_ = 0;
  int32_t easterDayOfMonth_ = 0;
  int32_t easterMonth_ = 0;
  int32_t goldenNumber_ = 0;
  int32_t epact_ = 0;
  std::string dominicalLetters_;
  std::vector<EvData> days_;
  std::vector<EvInput> festivals_;
  // Kept between rebuilds so that a rebuild allocates no more than it must.
  std::vector<uint64_t> order_;
  std::vector<EvData> sorted_;
};

// The Julian rules, from A.D. 325.
class TCEvJul : public TCEvGreg {
 public:
  TCEvJul(TCalBase& calendar, uint8_t listMode) : TCEvGreg(calendar, listMode) {}
  void Rebuild() override;
  bool HasEvents() const override;
};

// The rules in force on 1 January of the year in the calendar's country:
// meant for the historical engine TCalJG.
class TCEvJG : public TCEvJul {
 public:
  TCEvJG(TCalBase& calendar, uint8_t listMode) : TCEvJul(calendar, listMode) {}
  void Rebuild() override;
};

}  // namespace vardex
