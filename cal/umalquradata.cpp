// The Umm al-Qura table: the length of every month of the years 1300..1600
// A.H., one 12-bit mask a year (bit m - 1 set: month m has 30 days, else 29),
// and 1 Muharram 1300 = Julian Day 2408762 (12 November 1882, Gregorian);
// each later year begins where the one before ends.
//
// Source. The month lengths are those of the official Umm al-Qura
// calendar that the Saudi calendar authority publishes: King Abdulaziz City
// for Science and Technology (KACST), Riyadh, "Umm Al-Qura Calendar (Mecca
// Calendar)" (www.kacst.edu.sa/en/services/ummalqura/Pages/about.aspx).
// They were read, month start by month start, from ICU 72 (International
// Components for Unicode, libicu72 as Debian installs it), whose
// "islamic-umalqura" calendar carries that table for 1300..1600 A.H. and
// is the carrier of these facts here: ICU was asked, through its public
// calendar interface, for the Julian Day of day 1 of every month of
// 1300..1601, and the differences were written here as masks. Facts only;
// no ICU code is used or copied.
//
// How it was checked against published pages:
// - R. H. van Gent, "The Umm al-Qura Calendar of Saudi Arabia", Utrecht
//   University (webspace.science.uu.nl/~gent0113/islam/ummalqura.htm),
//   month starts for 1356..1500 A.H. as restated, one Julian Day less
//   2400000 a month, in the reference data of the Elixir library
//   Calendrical (github.com/elixir-localize/calendrical,
//   lib/calendrical/calendars/islamic/umm_al_qura/reference_data.ex). Van
//   Gent's list is his reconstruction from the calendar's published rules,
//   not the official table, and parts from it in months of the early years
//   (Rabî' I 1356 begins a day apart); it agrees on 1 Muharram 1356 = 14
//   March 1937 and on every month start of 1420, 1429, 1445 and 1446,
//   which tests/cal/umalqura_test.cpp holds;
// - 1 Muharram 1318 = 30 April 1900 and the last day of 1500 = 16 November
//   2077, the ends of the KACST table that Microsoft's UmAlQura calendar
//   carries (learn.microsoft.com, Windows.Globalization
//   CalendarIdentifiers.UmAlQura);
// - 1 Muharram 1429 = 10 January 2008 and 1446 = 7 July 2024, the new
//   years Wikipedia's "Islamic calendar" gives (its 2009 and 2024 texts);
//   1 Ramadân 1445 = 11 March 2024, as Saudi Arabia began that month.
// The static_asserts below hold the new years;
// tests/icu/umalqura_icu_test.cpp holds every day and month of the table
// against ICU. Between the years checked the month lengths rest on ICU's
// copy of the table; no page with the official months of 1300..1317 or
// 1501..1600 was found to check them.
#include <array>
#include <cstdint>

#include "cal/umalqura.h"

namespace vardex::umq {

namespace {

// clang-format off
constexpr std::array<uint16_t, kTableYears> kMasks = {
    0x555, 0x2AB, 0x937, 0x2B6, 0x576, 0x36C, 0xB55, 0xAAA, 0x956, 0x49E,  // 1300
    0x95D, 0x2BA, 0x5B5, 0x3AA, 0xB4B, 0xA96, 0x52E, 0x2AD, 0x56D, 0xB5A,  // 1310
    0x752, 0xF25, 0xE8A, 0xD16, 0xA56, 0xAB5, 0x6B4, 0xDA9, 0xB92, 0xB25,  // 1320
    0x64B, 0xA9B, 0x35A, 0x6D9, 0x5D4, 0xDA5, 0xD4A, 0xA95, 0x536, 0x975,  // 1330
    0x2F4, 0x6E9, 0x6D4, 0x6A9, 0x535, 0x25D, 0x4BD, 0x9BA, 0x3B4, 0xB69,  // 1340
    0xB2A, 0xA55, 0x4AD, 0xA5D, 0x2DA, 0x6D9, 0xEAA, 0xE94, 0xD2A, 0xC56,  // 1350
    0x4AE, 0xA6D, 0x56A, 0xD55, 0xD4A, 0xA93, 0x52B, 0xA5B, 0x53A, 0x6B5,  // 1360
    0xEA9, 0xD52, 0xD29, 0xA55, 0x4AD, 0x56D, 0xAEA, 0x6E4, 0xED1, 0xDA2,  // 1370
    0xAAA, 0x95A, 0x2DA, 0x5B9, 0xBB2, 0x764, 0x6C9, 0x555, 0x2AB, 0x4DB,  // 1380
    0xABA, 0x5B4, 0xDA9, 0xD52, 0xAA5, 0x92D, 0x26D, 0x8ED, 0x2DA, 0xAD5,  // 1390
    0xAA5, 0xA4B, 0x497, 0x937, 0x2B6, 0x975, 0xD69, 0xD52, 0xC95, 0x92B,  // 1400
    0x25B, 0x4DB, 0x9D5, 0x5D2, 0xDA5, 0xD4A, 0xA95, 0x54D, 0xAAD, 0x3AA,  // 1410
    0xBD2, 0xBC4, 0xB89, 0xA95, 0x52D, 0x5AD, 0xB6A, 0x6D4, 0xDC9, 0xD92,  // 1420
    0xAA6, 0x956, 0x2AE, 0x56D, 0x36A, 0xB55, 0xAAA, 0x94D, 0x49D, 0x95D,  // 1430
    0x2BA, 0x5B5, 0x5AA, 0xD55, 0xA9A, 0x92E, 0x26E, 0x55D, 0xADA, 0x6D4,  // 1440
    0x6A5, 0xB27, 0xA4D, 0x4AD, 0x56D, 0xB5A, 0x754, 0xF49, 0xE92, 0xD26,  // 1450
    0xA56, 0x356, 0x6B5, 0xBAA, 0xB92, 0xB25, 0x68B, 0xA9B, 0x55A, 0xADA,  // 1460
    0x5B4, 0xDA9, 0xB52, 0xA9A, 0x536, 0x276, 0x575, 0xAF2, 0x6D4, 0x6A9,  // 1470
    0x555, 0x2AD, 0x4BD, 0x9BA, 0x574, 0xB69, 0xB52, 0xA95, 0x52D, 0xA5D,  // 1480
    0x4DA, 0xAD9, 0x6B2, 0xE95, 0xE2A, 0xC96, 0x92E, 0xAAD, 0x56A, 0xD65,  // 1490
    0xD4A, 0xD15, 0x62B, 0xC5B, 0x53A, 0x6B5, 0xDB2, 0xD64, 0xD29, 0xA55,  // 1500
    0x4AD, 0x96D, 0xAEA, 0x6E8, 0xED1, 0xDA4, 0xD4A, 0xA6A, 0x2DA, 0x5B9,  // 1510
    0xB72, 0xB68, 0x6D1, 0x655, 0x4AB, 0x95B, 0x2BA, 0x5B5, 0xDA9, 0xD52,  // 1520
    0xCA6, 0x94E, 0x46E, 0x95D, 0x4DA, 0xAD5, 0xAAA, 0xA4D, 0x49B, 0x937,  // 1530
    0x4B6, 0x975, 0xD6A, 0xD52, 0xAA5, 0x94B, 0x2AB, 0x55B, 0xAD9, 0x5D2,  // 1540
    0xDC5, 0xD92, 0xB25, 0x555, 0xAB5, 0x5B4, 0xBA9, 0x7A2, 0x745, 0x593,  // 1550
    0xAAB, 0x4D6, 0x9D6, 0x5D2, 0xBA5, 0xB4A, 0xA95, 0x4AD, 0x15D, 0x2DD,  // 1560
    0x9DA, 0x5B4, 0x5A9, 0x52D, 0x25B, 0x8B7, 0x176, 0x56D, 0xB6A, 0xACA,  // 1570
    0xA96, 0x52B, 0x15B, 0x2BB, 0x5B6, 0xDAA, 0xB94, 0xD46, 0xA8D, 0x52D,  // 1580
    0xA9D, 0x55A, 0x755, 0x749, 0xF13, 0xE4A, 0xA96, 0x556, 0x6B5, 0xBAA,  // 1590
    0xB94,  // 1600
};
// clang-format on

constexpr std::array<int32_t, kTableYears + 1> BuildStarts() {
  std::array<int32_t, kTableYears + 1> starts{};
  starts[0] = kFirstJD;
  for (std::size_t i = 0; i < kMasks.size(); ++i) {
    int32_t thirties = 0;
    for (uint16_t m = kMasks[i]; m != 0; m &= static_cast<uint16_t>(m - 1)) ++thirties;
    starts[i + 1] = starts[i] + 12 * 29 + thirties;
  }
  return starts;
}

constexpr auto kStarts = BuildStarts();

constexpr int32_t StartOf(int32_t Y) { return kStarts[static_cast<std::size_t>(Y - kFirstYear)]; }

// No mask has bits past the twelfth month.
constexpr bool MasksAreTwelveBits() {
  for (const uint16_t m : kMasks) {
    if (m > 0xFFF) return false;
  }
  return true;
}
static_assert(MasksAreTwelveBits());

// The published new years above.
static_assert(StartOf(1318) == 2415140);      // 30 April 1900
static_assert(StartOf(1356) == 2428607);      // 14 March 1937
static_assert(StartOf(1429) == 2454476);      // 10 January 2008
static_assert(StartOf(1446) == 2460499);      // 7 July 2024
static_assert(StartOf(1501) - 1 == 2479989);  // 16 November 2077
static_assert(kStarts.back() - 1 == kLastJD);

// The seams (see cal/umalqura.h): the tabular 1 Muharram of the year that
// opens the table and of the year after it, 1948440 + 354 (Y - 1) +
// floor((11 Y + 3) / 30), fall on the table's own.
static_assert(kTabularEpochJD + 354 * (kFirstYear - 1) + (11 * kFirstYear + 3) / 30 == kFirstJD);
static_assert(kTabularEpochJD + 354 * kLastYear + (11 * (kLastYear + 1) + 3) / 30 == kLastJD + 1);

}  // namespace

const std::array<uint16_t, kTableYears> kMonthMasks = kMasks;
const std::array<int32_t, kTableYears + 1> kYearStartJD = kStarts;

}  // namespace vardex::umq
