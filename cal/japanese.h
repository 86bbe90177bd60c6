// Japan's era reckoning: the Gregorian day and month in a numbered year of
// an era (gengō). An era's year 1 is the Gregorian year in which the era
// began, counted from the era's first day to 31 December; every later year
// is a whole Gregorian year, and the era's last year ends the day before
// the next era's first day. Era year = Gregorian year - the Gregorian year
// of the era's year 1 + 1.
//
// Japan took the Gregorian calendar on 1 January of Meiji 6 (1873): the
// 3rd day of the 12th month of Meiji 5 in the old lunisolar calendar was
// made that day (Dajōkan Proclamation No. 337 of 9 November Meiji 5). The
// eras before it ran on the lunisolar calendar and are not kept here.
// First days of the eras since (Gregorian):
//   Meiji    year 1 = 1868   (kept from 1 January 1873, Meiji 6)
//   Taishō   30 July 1912    (the day of Emperor Meiji's death and the
//                             accession; the era was proclaimed that day)
//   Shōwa    25 December 1926 (likewise, on Emperor Taishō's death)
//   Heisei   8 January 1989  (Cabinet Order No. 1 of 7 January 1989,
//                             in force the next day)
//   Reiwa    1 May 2019      (Cabinet Order No. 143 of 1 April 2019, in
//                             force on the accession after the abdication)
// Sources: for Heisei and Reiwa the Cabinet Orders that changed the era
// (Shōwa 64 Cabinet Order No. 1; Heisei 31 Cabinet Order No. 143), as
// reported with their first days by japino.net ("Japan: New Age Begins")
// and Simple English Wikipedia ("Reiwa period"); for Taishō and Shōwa,
// jisho.org's entry 大正 (1912.7.30-1926.12.25) and Japanese Wikipedia,
// "大正" (as blogen.wiki gives it); for Meiji 6, kiri53.com ("November
// 9th: The Day Japan 'Deleted' a Month and a Half"), which quotes the
// proclamation. ICU's japanese calendar holds the same first days; the ICU
// test sweeps every day.
//
// Range: day numbers 5066737 (1 January 1873, Meiji 6) through 8035061
// (31 December 9999, Reiwa 7981). SetDayNumber refuses days outside it.
// SetDate takes any integers; a date that no era holds (before an era's
// first day or after its last, era year 0, 30 February, Meiji before its
// year 6, an era outside 0..4) leaves the engine undefined, and
// jap::DateProblem says why.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cal/calbase.h"

namespace vardex {

namespace jap {

inline constexpr const char* kName = "Japanese";

// Era indexes, in order.
inline constexpr int32_t kMeiji = 0;
inline constexpr int32_t kTaisho = 1;
inline constexpr int32_t kShowa = 2;
inline constexpr int32_t kHeisei = 3;
inline constexpr int32_t kReiwa = 4;
inline constexpr int32_t kEraCount = 5;

inline constexpr DayNumber kFirstDay = 5066737;  // 1 January 1873, Meiji 6
inline constexpr DayNumber kLastDay = 8035061;   // 31 December 9999, Reiwa 7981
inline constexpr int32_t kFirstMeijiYear = 6;    // Meiji 6 = 1873
inline constexpr int32_t kLastGregorianYear = 9999;

// One era: its names, the Gregorian year of its year 1, and its first day
// held here (for Meiji, 1 January of its year 6, 1873).
struct Era {
  const char* name;   // with macrons: "Shōwa"
  const char* ascii;  // "Showa"
  const char* kanji;  // "昭和"
  int32_t firstGregorianYear;
  int32_t firstEraYear;  // the era year of firstDay
  int32_t firstMonth;
  int32_t firstDayOfMonth;
  DayNumber firstDay;
};

// The era record; an index outside 0..4 gives Reiwa's.
const Era& EraAt(int32_t era);

// "Meiji", "Taishō", "Shōwa", "Heisei", "Reiwa"; null outside 0..4.
const char* EraName(int32_t era);
// The same without macrons ("Taisho", "Showa"), as the short texts use
// them; null outside 0..4.
const char* EraAsciiName(int32_t era);
// 明治, 大正, 昭和, 平成, 令和; null outside 0..4.
const char* EraKanji(int32_t era);

// The era a name gives: any case, ō written as ō, ô or o ("Shōwa", "SHOWA",
// "Shôwa"), the kanji, or the initial that Japanese forms use (M, T, S, H,
// R); blanks (and the ideographic space) around it are ignored. None for
// any other text.
std::optional<int32_t> FindEra(std::string_view name);

// The first and last era years this reckoning holds in an era: Meiji
// 6..45, Taishō 1..15, Shōwa 1..64, Heisei 1..31, Reiwa 1..7981. 0 for an
// index outside 0..4.
int32_t FirstEraYear(int32_t era);
int32_t LastEraYear(int32_t era);

// Gregorian year of an era year; any int32 era year, without overflow. The
// era is read as EraAt reads it.
int64_t GregorianYear(int32_t eraYear, int32_t era);

// The era of a day of the range; outside it, the nearest era.
int32_t EraOfDay(DayNumber n);

// Day, Gregorian month, era year and era.
struct TJapaneseDate {
  int32_t day;
  int32_t month;
  int32_t eraYear;
  int32_t era;
  friend bool operator==(const TJapaneseDate&, const TJapaneseDate&) = default;
};

// Null when some era holds the date, else a sentence saying why none does
// ("Heisei 31 ended on 30 April 2019").
const char* DateProblem(int32_t day, int32_t month, int32_t eraYear, int32_t era);

// The date of a day, none outside kFirstDay..kLastDay.
std::optional<TJapaneseDate> DateOfDay(DayNumber n);
// The day of a date, none when DateProblem finds one.
std::optional<DayNumber> DayOfDate(const TJapaneseDate& d);

}  // namespace jap

class TCalJap : public TCalBase {
 public:
  // The era of the date held, 0..4 (jap::kMeiji..jap::kReiwa). year is the
  // era year, month the Gregorian month.
  int32_t era = jap::kReiwa;

  // No day is set.
  TCalJap() : TCalBase(jap::EraAsciiName(jap::kReiwa)) {}
  explicit TCalJap(DayNumber n) : TCalJap() { TCalJap::SetDayNumber(n); }

  // Day, Gregorian month, era year, era index. An era outside 0..4 is held
  // as the nearest one, and the engine is undefined.
  void SetDate(int32_t day, int32_t month, int32_t eraYear, int32_t era, int32_t, int32_t) override;
  void Set(const jap::TJapaneseDate& d) { SetDate(d.day, d.month, d.eraYear, d.era, 0, 0); }
  bool SetDayNumber(DayNumber n) override;
  // The era years over all eras; each era's own are FirstEraYear and
  // LastEraYear.
  int32_t FirstYear() const override { return 1; }
  int32_t LastYear() const override { return jap::LastEraYear(jap::kReiwa); }
  // Of the Gregorian year of that year of the engine's era: whole months,
  // also where an era begins or ends inside one.
  int32_t DaysInMonth(int32_t month, int32_t eraYear, int32_t, int32_t) override;
  // First day of a year of the engine's era: its first day in the era's
  // year 1 (and 1 January 1873 for Meiji 6), else 1 January.
  DayNumber YearStart(int32_t eraYear, int32_t) const override;
  bool IsDefined() const override;
  // Of the Gregorian year of that year of the engine's era.
  bool IsLeapYear(int32_t eraYear, int32_t) const override;
  const char* MonthName(int32_t month, int32_t) const override;
  const char* Name() const override { return jap::kName; }
  std::string DayMonthText() const override;
  std::string LongText() const override;
  std::string YearDescription() const override;
  void Recompute() override;

  int32_t Era() const { return era; }
  jap::TJapaneseDate Date() const { return {day, month, year, era}; }

 private:
  // Why the fields set last name no day; null when they name one or the
  // day was set by its number.
  const char* problem_ = nullptr;
};

}  // namespace vardex
