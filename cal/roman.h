// Julian days written the Latin way: counted backward, inclusively, to the
// next Kalends, Nones or Ides, with the year A.D. and ab Urbe Condita
// (A.U.C. = A.D. + 753) in Roman numerals.
//
// Defined from day number 4385557 (1 January A.D. 8, Julian) and exact
// through day number 11852787 (29 February A.D. 20452, Julian), the end of
// the Julian engine's range. Years are A.D. and January-based in the
// fields; SetDate reads them in any New Year's Day style.
#pragma once

#include <string>
#include <string_view>

#include "cal/julian.h"

namespace vardex {

namespace rom {

inline constexpr const char* kName = "Roman";
inline constexpr int32_t kFirstYear = 8;
inline constexpr DayNumber kFirstDay = 4385557;  // Kalendae Ianuariae VIII
inline constexpr DayNumber kLastExactDay = jul::kLastExactDay;
inline constexpr int32_t kAucOffset = 753;

// Reference days (the kind field).
inline constexpr int32_t kKalends = 1;
inline constexpr int32_t kNones = 2;
inline constexpr int32_t kIdes = 3;

// Count codes: 1 XIX ... 17 III, 18 Pridie, 19 the reference day itself,
// 20 Bis VI (24 February of a leap year). Days counted = 20 - code.
inline constexpr int32_t kPridie = 18;
inline constexpr int32_t kReferenceDay = 19;
inline constexpr int32_t kBisSextum = 20;

// The count's text ("XIX" ... "III", "Pridie", " ", "Bis VI"); null
// outside 1..20.
const char* CountName(int32_t code);
// "Kalendas", "Nonas", "Idus" for 1..3, "Bis VI" for 0, null otherwise.
const char* ReferenceName(int32_t kind);
// "Kalendae", "Nonae", "Idus": the reference day named on itself.
const char* ReferenceNominative(int32_t kind);
// "Kal.", "Non.", "Id. " for 1..3, null otherwise.
const char* KindAbbreviation(int32_t kind);
// Accusative month names ("Ianuarias" ...), null outside 1..12.
const char* MonthName(int32_t month);
// Nominative month names ("Ianuariae", "Apriles" ...), null outside 1..12.
const char* MonthNominative(int32_t month);
// The first count code of a reference day's stretch: for the Kalends,
// `month` is the month the days fall in (the one before the named month);
// for the Nones and Ides it is the named month. 0 outside the table.
int32_t FirstCountCode(int32_t kind, int32_t month);

struct Date {
  int32_t code;
  int32_t kind;
  int32_t month;  // the month whose Kalends, Nones or Ides are named
};
struct JulianDayMonth {
  int32_t day;
  int32_t month;
};
// The Roman date of Julian day d/m of a year A.D.
Date FromJulian(int32_t day, int32_t month, int32_t year);
// The Julian day and month of a Roman date; the year only decides the leap
// day. The month is that of the days (14 December for a.d. XIX Kal. Ian.).
JulianDayMonth ToJulian(int32_t code, int32_t kind, int32_t month, int32_t year);

// Roman numeral of 1..99999 (P 5000, T 10000, Y 50000); empty otherwise.
std::string FormatNumeral(int32_t value);
// Value of a numeral in the letters TPMDCLXVI, either case; any other
// character counts nothing and ends a subtraction's look-ahead. Saturates
// at the ends of int32.
int32_t ParseNumeral(std::string_view text);

// Pieces of a written Roman date, for input. Case is ignored; 0 when the
// text is not one.
// A count as written: "XV", "Pridie"/"Prid.", "Bis VI", or the days counted
// in digits ("15" for XV, 3..19); gives the count code.
int32_t CountCodeOfText(std::string_view text);
// "Kal", "Kal.", "Kalendas", "Kalendae" (and the same for Nones and Ides).
int32_t KindOfText(std::string_view text);
// A month as named in a Roman date: "Feb", "Feb.", "Februarias",
// "Februariae", or 1..12; J may stand for I ("Jan.").
int32_t MonthOfText(std::string_view text);

}  // namespace rom

// A Roman date: the count code, the reference day (kind), the month it
// names and the year as numbered in a New Year's Day style.
struct TRomanDate {
  int32_t code;
  int32_t kind;
  int32_t month;
  int32_t year;
  int32_t style = jul::kStyleJanuary;
};

class TCalRom : public TCalJul {
 public:
  int32_t kind = rom::kKalends;

  TCalRom() : TCalJul("A.D.") {}
  TCalRom(DayNumber n, int32_t style);

  // count code, kind, named month, year numbered in `style`.
  void SetDate(int32_t code, int32_t kind, int32_t month, int32_t year, int32_t style, int32_t) override;
  void Set(const TRomanDate& d) { SetDate(d.code, d.kind, d.month, d.year, d.style, 0); }
  bool SetDayNumber(DayNumber n) override;
  int32_t FirstYear() const override { return rom::kFirstYear; }
  // Day number of the Kalends of January of the year (A.D.).
  DayNumber YearStart(int32_t year, int32_t) const override;
  bool IsDefined() const override { return dayNumber >= rom::kFirstDay; }
  const char* MonthName(int32_t month, int32_t year) const override;
  const char* Name() const override { return rom::kName; }
  std::string YearText() const override;
  std::string ShortText() const override;
  std::string DayMonthText() const override;
  std::string LongText() const override;
  std::string YearDescription() const override;
  const TColumn* AlmanacLayout() const override;
  std::string AlmanacRow() const override;
  void Recompute() override;
  virtual const char* ReferenceDayName(int32_t kind) const { return rom::ReferenceName(kind); }

  static int32_t FirstCountCode(int32_t kind, int32_t month) { return rom::FirstCountCode(kind, month); }
  // "\tXV\tKalendas\tFeb." for the year calendar.
  std::string TabulationCell() const;
  static std::string FormatNumeral(int32_t value) { return rom::FormatNumeral(value); }
  static int32_t ParseNumeral(std::string_view text) { return rom::ParseNumeral(text); }

 protected:
  void JulianDayMonth(int32_t& d, int32_t& m) const override;

 private:
  // The year ab Urbe Condita.
  int32_t AucYear() const;
};

}  // namespace vardex
