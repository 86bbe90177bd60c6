// The Orthodox Paschalion: Pascha by the Julian computus, the feasts
// counted from it, and the great fixed feasts of the Julian calendar, as
// day numbers (so a caller shows them in any reckoning, most often the
// Gregorian).
//
// The feasts: Pascha and the Twelve Great Feasts as Bishop Kallistos Ware
// lists them (The Orthodox Church, Penguin Books, as quoted by the Greek
// Orthodox Community's page "Twelve Great Feasts",
// greekorthodoxcommunitypg.com), with the same dates in the Orthodox
// Christian Education Commission's "Celebration – Feasts and Holy Days"
// (quoted by St. Ignatius, Franklin, stignatiusfranklin.org): Nativity of
// the Theotokos 8 Sep, Exaltation of the Cross 14 Sep, Entry of the
// Theotokos into the Temple 21 Nov, Nativity of Christ 25 Dec, Theophany
// 6 Jan, Meeting of the Lord 2 Feb, Annunciation 25 Mar, Palm Sunday a week
// before Pascha, Ascension on the fortieth day (Pascha + 39), Pentecost on
// the fiftieth (+ 49), Transfiguration 6 Aug, Dormition 15 Aug. Ware also
// names All Saints, the first Sunday after Pentecost (+ 56). The days that
// open Great Lent are as a Romanian parish calendar prints them
// (Precupeţii Vechi, Bucharest, Paschal calendar 2004–2013): Meatfare
// Sunday (Pascha − 56), Cheesefare Sunday (− 49), and Clean Monday, the
// first day of Great Lent (− 48).
//
// Which year: a feast belongs to the Julian year it is dated in. The fixed
// feasts of year Y are their Julian dates in Julian year Y, so the
// Nativity of Christ of 2024 is 25 December 2024 Julian, 7 January 2025
// Gregorian, and 7 January 2024 Gregorian is the Nativity of 2023. Pascha
// and the feasts counted from it fall between 25 January and 20 June
// Julian, in the same year number in both calendars.
//
// Years kFirstYear..kLastYear (A.D. 325, the council of Nicaea, to 9999);
// outside them every day is 0, which no feast of the range has.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "cal/calbase.h"

namespace vardex {

namespace orth {

inline constexpr int32_t kFirstYear = 325;
inline constexpr int32_t kLastYear = 9999;

constexpr bool InRange(int32_t year) { return year >= kFirstYear && year <= kLastYear; }

// The feasts in the order of every list here: those counted from Pascha in
// the order of their days, then the fixed feasts in the order of the
// Julian year, January to December.
enum class FeastId : uint8_t {
  kMeatfareSunday,
  kCheesefareSunday,
  kCleanMonday,
  kPalmSunday,
  kPascha,
  kAscension,
  kPentecost,
  kAllSaints,
  kTheophany,
  kMeetingOfTheLord,
  kAnnunciation,
  kTransfiguration,
  kDormition,
  kNativityOfTheotokos,
  kExaltationOfTheCross,
  kEntryOfTheotokos,
  kNativityOfChrist,
};
inline constexpr std::size_t kFeastCount = 17;

// How a feast finds its day: month 0 counts `day` days after Pascha; else
// day and month of the Julian calendar. The name is what lists show; an
// English gloss in brackets where the English church's name differs.
struct FeastRule {
  FeastId id;
  const char* name;
  int32_t month;
  int32_t day;
};

inline constexpr std::array<FeastRule, kFeastCount> kFeastRules = {{
    {FeastId::kMeatfareSunday, "Meatfare Sunday", 0, -56},
    {FeastId::kCheesefareSunday, "Cheesefare Sunday", 0, -49},
    {FeastId::kCleanMonday, "Clean Monday", 0, -48},
    {FeastId::kPalmSunday, "Palm Sunday", 0, -7},
    {FeastId::kPascha, "Pascha (Easter Day)", 0, 0},
    {FeastId::kAscension, "Ascension", 0, 39},
    {FeastId::kPentecost, "Pentecost", 0, 49},
    {FeastId::kAllSaints, "Sunday of All Saints", 0, 56},
    {FeastId::kTheophany, "Theophany (Epiphany)", 1, 6},
    {FeastId::kMeetingOfTheLord, "Meeting of the Lord (Candlemas)", 2, 2},
    {FeastId::kAnnunciation, "Annunciation", 3, 25},
    {FeastId::kTransfiguration, "Transfiguration", 8, 6},
    {FeastId::kDormition, "Dormition of the Theotokos", 8, 15},
    {FeastId::kNativityOfTheotokos, "Nativity of the Theotokos", 9, 8},
    {FeastId::kExaltationOfTheCross, "Exaltation of the Cross", 9, 14},
    {FeastId::kEntryOfTheotokos, "Entry of the Theotokos into the Temple", 11, 21},
    {FeastId::kNativityOfChrist, "Nativity of Christ (Christmas)", 12, 25},
}};

// Other names a user may give a feast, besides its own: the short and long
// Orthodox forms, and the names the English church's festival list gives
// the same feasts ("Easter Day", "Sunday: Whit Sunday", "Christmas Day",
// "Epiphany", "Candlemas", "Purification", "Lady Day", "Holy Cross Day",
// "Crouchmas", "Virgin Mary, Nativity of", "All Saints Day", "Hallowmas").
// The Orthodox keep All Saints on the Sunday after Pentecost, so the
// English names of All Saints find that Sunday. "Trinity" is no name of
// any: it is Pentecost to the Slavonic churches and the Sunday after it to
// the English.
struct FeastAlias {
  FeastId id;
  const char* name;
};

inline constexpr std::array<FeastAlias, 50> kFeastAliases = {{
    {FeastId::kMeatfareSunday, "Sunday of the Last Judgment"},
    {FeastId::kMeatfareSunday, "Sunday of the Last Judgement"},
    {FeastId::kCheesefareSunday, "Forgiveness Sunday"},
    {FeastId::kCleanMonday, "Pure Monday"},
    {FeastId::kPalmSunday, "Sunday: Palm Sunday"},
    {FeastId::kPalmSunday, "Entry into Jerusalem"},
    {FeastId::kPalmSunday, "Entry of the Lord into Jerusalem"},
    {FeastId::kPascha, "Pascha"},
    {FeastId::kPascha, "Easter"},
    {FeastId::kPascha, "Easter Day"},
    {FeastId::kPascha, "Easter Sunday"},
    {FeastId::kPascha, "Orthodox Easter"},
    {FeastId::kPascha, "Resurrection"},
    {FeastId::kAscension, "Ascension Day"},
    {FeastId::kAscension, "Ascension of the Lord"},
    {FeastId::kPentecost, "Whitsunday"},
    {FeastId::kPentecost, "Sunday: Whit Sunday"},
    {FeastId::kAllSaints, "All Saints"},
    {FeastId::kAllSaints, "All Saints Sunday"},
    {FeastId::kAllSaints, "All Saints Day"},
    {FeastId::kAllSaints, "Hallowmas"},
    {FeastId::kTheophany, "Theophany"},
    {FeastId::kTheophany, "Epiphany"},
    {FeastId::kTheophany, "Baptism of the Lord"},
    {FeastId::kTheophany, "Baptism of Christ"},
    {FeastId::kMeetingOfTheLord, "Meeting of the Lord"},
    {FeastId::kMeetingOfTheLord, "Candlemas"},
    {FeastId::kMeetingOfTheLord, "Purification"},
    {FeastId::kMeetingOfTheLord, "Presentation of the Lord"},
    {FeastId::kMeetingOfTheLord, "Presentation of Christ in the Temple"},
    {FeastId::kAnnunciation, "Lady Day"},
    {FeastId::kAnnunciation, "Annunciation of the Theotokos"},
    {FeastId::kTransfiguration, "Transfiguration of the Lord"},
    {FeastId::kDormition, "Dormition"},
    {FeastId::kDormition, "Assumption"},
    {FeastId::kDormition, "Falling Asleep of the Theotokos"},
    {FeastId::kNativityOfTheotokos, "Virgin Mary, Nativity of"},
    {FeastId::kNativityOfTheotokos, "Nativity of the Virgin Mary"},
    {FeastId::kNativityOfTheotokos, "Nativity of the Mother of God"},
    {FeastId::kExaltationOfTheCross, "Holy Cross Day"},
    {FeastId::kExaltationOfTheCross, "Crouchmas"},
    {FeastId::kExaltationOfTheCross, "Exaltation of the Holy Cross"},
    {FeastId::kExaltationOfTheCross, "Elevation of the Cross"},
    {FeastId::kEntryOfTheotokos, "Entry of the Theotokos"},
    {FeastId::kEntryOfTheotokos, "Presentation of the Theotokos"},
    {FeastId::kEntryOfTheotokos, "Entrance of the Theotokos into the Temple"},
    {FeastId::kNativityOfChrist, "Nativity of Christ"},
    {FeastId::kNativityOfChrist, "Christmas"},
    {FeastId::kNativityOfChrist, "Christmas Day"},
    {FeastId::kNativityOfChrist, "Nativity of the Lord"},
}};

// A feast of one year: its name (null for an id outside the list) and its
// day (0 outside kFirstYear..kLastYear).
struct TFeast {
  const char* name;
  DayNumber day;
};

// Pascha of a year: the Sunday after the fourteenth day of the Paschal
// moon, 22 March to 25 April Julian; 0 outside the years.
DayNumber Pascha(int32_t year);

// The name of a feast; null for an id outside the list.
const char* FeastName(FeastId id);

// One feast of a year.
TFeast Feast(FeastId id, int32_t year);

// Every feast of a year, in the order of FeastId.
std::array<TFeast, kFeastCount> Feasts(int32_t year);

// The feast a user named, by its own name or one of kFeastAliases. Names
// compare by their letters and digits alone, without regard to case, so
// "st. X", "St X" and "ST.  X" are one name, and "Whit Sunday" is
// "Whitsunday"; empty when no feast has that name.
std::optional<FeastId> FindFeast(std::string_view name);

}  // namespace orth

}  // namespace vardex
