// The festivals of the Jewish, Islamic and Bahá’í years, each named on its
// day of the month from a table; the Jewish fasts that fall on the Sabbath
// move to the Sunday after or the Thursday before. TCEvJew also gives the
// Kev'iah of the year.
//
// Days on which the calendar is not defined have no festival. The Kev'iah
// exists for the years the Jewish engine holds exactly (A.M. 1..24211).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "cal/bahai.h"
#include "cal/jewish.h"
#include "cal/tabular.h"
#include "events/evbase.h"

namespace vardex {

namespace fest {

// How a festival keeps its day.
inline constexpr int32_t kOnTheDate = 0;
inline constexpr int32_t kSabbathToSunday = 1;    // a fast on the Sabbath is kept the day after
inline constexpr int32_t kSabbathToThursday = 2;  // a fast on the Sabbath is kept two days before

// One row of a festival table; the tables are sorted by month.
struct Festival {
  int32_t day;
  int32_t month;
  int32_t rule;
  const char* name;
};

// Months as the Jewish engine's month field holds them, in the order of a
// leap year (6 Adar, 7 Veadar, 8 Nisan ... 13 Elul). Purim and the Fast of
// Esther stay in month 6 in every year.
inline constexpr std::array<Festival, 18> kJewish = {{
    {1, 1, kOnTheDate, "Rosh Hoshanah (Feast of Trumpets)"},
    {3, 1, kSabbathToSunday, "Tzom Gedaliah (Fast of Gedaliah)"},
    {10, 1, kOnTheDate, "Yom Kippur (Day of Atonement)"},
    {15, 1, kOnTheDate, "Succoth (Feast of Tabernacles)"},
    {21, 1, kOnTheDate, "Hoshanna Rabba (Feast of Willows)"},
    {22, 1, kOnTheDate, "Sh'mini Torah (Solemn Assemblies)"},
    {23, 1, kOnTheDate, "Simchat Torah (Rejoicing the Law)"},
    {25, 3, kOnTheDate, "Hannukkah (Festival of lights)"},
    {10, 4, kOnTheDate, "Tzom Tevet (Siege of Jerusalem)"},
    {15, 5, kOnTheDate, "Tu B'Shevet (Festival of Trees)"},
    {13, 6, kSabbathToThursday, "Ta'anit Esther (Fast of Esther)"},
    {14, 6, kOnTheDate, "Purim (Feast of lots)"},
    {14, 8, kSabbathToThursday, "Ta'anit Bechorin (Fast of 1st born)"},
    {15, 8, kOnTheDate, "Pesah (Passover)"},
    {18, 9, kOnTheDate, "Lag B'Omer (33rd day of Omer)"},
    {6, 10, kOnTheDate, "Shavuot (Festival of weeks)"},
    {17, 11, kSabbathToSunday, "Tzom Tammuz (Fall of Jerusalem)"},
    {9, 12, kSabbathToSunday, "Tisha B'Ab (Destruction of Temple)"},
}};

// Months 1 Muharram .. 12 Dhu'l-hejji.
inline constexpr std::array<Festival, 13> kIslamic = {{
    {1, 1, kOnTheDate, "New Year"},
    {10, 1, kOnTheDate, "Ashura, Martyrdom of Husein"},
    {12, 3, kOnTheDate, "Birth of the Prophet"},
    {13, 3, kOnTheDate, "Death of the Prophet"},
    {20, 5, kOnTheDate, "Capture of Constantinople"},
    {12, 7, kOnTheDate, "Conception of the Prophet"},
    {26, 7, kOnTheDate, "Ascension of the Prophet"},
    {15, 8, kOnTheDate, "Night of Privilege"},
    {1, 9, kOnTheDate, "Start of the Fast of Ramadân"},
    {27, 9, kOnTheDate, "The Night of Power"},
    {1, 10, kOnTheDate, "Festival of Breaking the Fast"},
    {10, 12, kOnTheDate, "Feast of Sacrifice"},
    {18, 12, kOnTheDate, "Festival of the Lake of Humm"},
}};

// Months 1 Bahá .. 18 Mulk, 19 Ayyám-i-Há, 20 ’Alá.
inline constexpr std::array<Festival, 10> kBahai = {{
    {1, 1, kOnTheDate, "Feast of Naw-Rúz"},
    {13, 2, kOnTheDate, "Feast of Ridván"},
    {2, 3, kOnTheDate, "Ridván 9"},
    {5, 3, kOnTheDate, "Ridván 12"},
    {7, 4, kOnTheDate, "Declaration of the Báb; Birth of ’Abdu’l-Bahá"},
    {13, 4, kOnTheDate, "Ascension of Bahá’u’lláh"},
    {16, 6, kOnTheDate, "Martyrdom of the Báb"},
    {5, 12, kOnTheDate, "Birth of the Báb"},
    {9, 13, kOnTheDate, "Birth of Bahá’u’lláh"},
    {6, 14, kOnTheDate, "Ascension of ’Abdu’l-Bahá"},
}};

// The festival of day/month on a day with that weekday (1 Sunday ..
// 7 Saturday): the first row that matches, null when none does.
const char* FestivalOn(std::span<const Festival> table, int32_t month, int32_t day, int32_t weekday);

// "2 d 3": the weekday of 1 Tishri, the year's kind ("draDRA": deficient,
// regular, abundant; upper case for embolismic years) and the weekday of
// 15 Nisan. Empty outside A.M. 1..24211.
std::string Keviah(int32_t year);

}  // namespace fest

class TCEvJew : public TCEvBase {
 public:
  // The Kev'iah is that of the year the calendar stands in now.
  explicit TCEvJew(TCalJew& calendar);
  std::string DayEvents() override;
  // "Kev'iah: 2 d 3"; empty when the year has none.
  std::string YearEvents(bool longForm) override;

 private:
  std::string keviah_;
};

class TCEvIsl : public TCEvBase {
 public:
  explicit TCEvIsl(TCalIsl& calendar) : TCEvBase(calendar, 0) {}
  std::string DayEvents() override;
};

class TCEvBah : public TCEvBase {
 public:
  explicit TCEvBah(TCalBah& calendar) : TCEvBase(calendar, 0) {}
  std::string DayEvents() override;
};

}  // namespace vardex
