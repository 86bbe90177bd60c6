// The registry of reckonings: one row for each calendar and count the
// program reads or writes, and every list of them derives from it — the
// command line's names and usage tables, the short forms of `convert
// --short` and `columns --to`, the readers of `columns --from`, the kinds
// of `vardex ical`, the calendar-and-year chooser of the tabulations, the
// engine factory, the settings keys of the dialogs and the page's menu.
//
// Adding a reckoning:
//   1. its engine, a file pair in cal/ (its display name a constant there,
//      as greg::kName, so the row can point at it);
//   2. one row in kReckonings below, in the conversion report's order: its
//      names, years, where it is shown, its input form and, if it
//      tabulates, its code and years; a plain day-month-year calendar
//      needs nothing more to be read by `convert` and `columns --from`
//      (TInputForm::kOwnMonths);
//   3. its place in kConvertOrder and kColumnsFromOrder when those read it
//      (their order is part of the usage texts);
//   4. where it has them: its dialog (the presenter in ui/, its menu
//      command and its line in TCMainWindow::CreateDialogs, one line in
//      wasm/dialogs.cpp), its short-form writer in formats/shortforms.cpp and
//      its event generator in events/factory.cpp;
//   5. its tests. tests/cal/registry_test.cpp checks the row against the
//      engine.
// docs/adding-a-reckoning.md says the same at more length.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "base/flags.h"
#include "cal/armenian.h"
#include "cal/bahai.h"
#include "cal/byzantine.h"
#include "cal/calbase.h"
#include "cal/chinese.h"
#include "cal/ethiopic.h"
#include "cal/gregorian.h"
#include "cal/historical.h"
#include "cal/japanese.h"
#include "cal/jewish.h"
#include "cal/julian.h"
#include "cal/mayan.h"
#include "cal/persian.h"
#include "cal/regnal.h"
#include "cal/republican.h"
#include "cal/roman.h"
#include "cal/tabular.h"
#include "cal/umalqura.h"

namespace vardex {

// Every reckoning, in the order of the rows.
enum class TReckoning : uint8_t {
  kGregorian,
  kJulian,
  kEnglish,  // Julian until 2 September 1752, Gregorian after
  kIsoWeek,
  kRegnal,
  kRoman,
  kRepublican,
  kJewish,
  kIslamic,
  kFestival,  // a festival of the English church in a year
  kEgyptian,
  kCoptic,
  kSaka,
  kMayan,
  kChinese,
  kBahai,
  // The more calendars, shown in the report only when asked for.
  kPersian,
  kEthiopic,
  kUmmAlQura,
  kByzantine,
  kArmenian,
  kJapanese,
  kJulianDay,
  kIso,  // ISO 8601 and EDTF level 0 dates
};

// Codes of the year-and-calendar choice, in the order of its buttons; the
// English calendar tabulates under a code of its own.
enum TCalendarCode : int32_t {
  kCodeNone = -1,
  kCodeGregorian = 0,
  kCodeJulian = 1,
  kCodeRoman = 2,
  kCodeRepublican = 3,
  kCodeJewish = 4,
  kCodeIslamic = 5,
  kCodeCoptic = 6,
  kCodeSaka = 7,
  kCodeChinese = 8,
  kCodeBahai = 9,
  kCodePersian = 10,
  kCodeEthiopic = 11,
  kCodeUmmAlQura = 12,
  kCodeByzantine = 13,
  kCodeArmenian = 14,
  kCodeEnglish = 20,
};

// Where a reckoning shows besides the conversion report.
enum class TShown : uint16_t {
  kNone = 0,
  kMenu = 1 << 0,              // a dialog of the Convert menu, on the desktop and the page
  kShortForm = 1 << 1,         // a column of `convert --short` and of `columns --to`
  kChooser = 1 << 2,           // a button of the calendar-and-year chooser
  kIcal = 1 << 3,              // a kind of event of `vardex ical`
  kSetsNewYearStyle = 1 << 4,  // its dialog's New Year's Day style is the report's under "As Input"
  // One of the more calendars: after the others in the report when asked
  // for (--more, --calendars, the "More calendars" option), and a column of
  // `columns --to` and `convert --short` when named, never in "all".
  kMore = 1 << 5,
};

template <>
inline constexpr bool kIsFlagSet<TShown> = true;

// How `vardex convert` reads the fields of a reckoning; each form is one
// parser of the command line.
enum class TInputForm : uint8_t {
  kNone,        // not read
  kGregorian,   // DAY MONTH YEAR with an era, or an ISO date
  kJulian,      // DAY MONTH YEAR with an era and a New Year's Day style
  kRegnal,      // DAY MONTH REGNAL-YEAR REIGN
  kRoman,       // [COUNT] KIND MONTH YEAR
  kOwnMonths,   // DAY MONTH YEAR, the months named by the engine for that year
  kMayan,       // a Long Count or a calendar round
  kChinese,     // DAY MONTH and the year three ways
  kJapanese,    // DAY MONTH ERA-YEAR ERA
  kFestival,    // NAME YEAR
  kJulianDays,  // N...
  kIsoDates,    // YYYY-MM-DD...
};

struct TYears {
  int32_t first = 0;
  int32_t last = -1;  // first > last: none
};

struct TReckoningRow {
  TReckoning id;
  // On the command line, in the page and in file names: lower-case ASCII.
  const char* name;
  // In menus and choosers; null for a reckoning in neither.
  const char* label = nullptr;
  // Settings keys: the day its dialog remembers, and the year its chooser
  // button remembers (null when it has none).
  const char* inputKey = nullptr;
  const char* yearKey = nullptr;
  // The years its dialog and `convert` accept: the engine's FirstYear and
  // LastYear.
  TYears years{};
  TShown shown = TShown::kNone;
  TInputForm form = TInputForm::kNone;
  // What follows the name in `vardex convert NAME ...`.
  const char* usage = nullptr;
  // Year calendars and almanacs: the code and the years offered.
  TCalendarCode code = kCodeNone;
  TYears tabulated{};
  // Said after its years in the usage's list of tabulated calendars.
  const char* tabulationNote = "";
  // `vardex ical`: the kind's option (without "--"), CATEGORIES and UID part.
  const char* icalKind = nullptr;
  // The engine with no day set; null for a reckoning without a default one.
  std::unique_ptr<TCalBase> (*make)() = nullptr;

  constexpr bool Shows(TShown where) const { return Has(shown, where); }
  constexpr bool Tabulates() const { return code != kCodeNone; }
};

namespace registry {

template <typename Cal>
std::unique_ptr<TCalBase> Make() {
  return std::make_unique<Cal>();
}

inline constexpr TYears kCommonEra{1, 9999};

}  // namespace registry

// In the conversion report's order, which the menu, the short forms and the
// kinds of `vardex ical` keep.
inline constexpr std::array kReckonings = {
    TReckoningRow{
        .id = TReckoning::kGregorian,
        .name = "gregorian",
        .label = greg::kName,
        .inputKey = greg::kName,
        .yearKey = greg::kName,
        .years = registry::kCommonEra,
        .shown = TShown::kMenu | TShown::kShortForm | TShown::kChooser,
        .form = TInputForm::kGregorian,
        .usage = "DAY MONTH YEAR [--bc] | YYYY-MM-DD",
        .code = kCodeGregorian,
        .tabulated = {1583, 9999},
        .make = registry::Make<TCalGreg>,
    },
    TReckoningRow{
        .id = TReckoning::kJulian,
        .name = "julian",
        .label = jul::kName,
        .inputKey = jul::kName,
        .yearKey = jul::kName,
        .years = registry::kCommonEra,
        .shown = TShown::kMenu | TShown::kShortForm | TShown::kChooser | TShown::kSetsNewYearStyle,
        .form = TInputForm::kJulian,
        .usage = "DAY MONTH YEAR [--bc] [--input-style N]",
        .code = kCodeJulian,
        .tabulated = {325, 9999},
        .make = registry::Make<TCalJul>,
    },
    TReckoningRow{
        .id = TReckoning::kEnglish,
        .name = "english",
        .years = registry::kCommonEra,
        .shown = TShown::kIcal,
        .code = kCodeEnglish,
        // The years of the Julian choice.
        .tabulated = {325, 9999},
        .tabulationNote = " (the English calendar, changing from Julian to Gregorian in 1752)",
        .icalKind = "feasts",
        .make = registry::Make<TCalJG>,
    },
    TReckoningRow{
        .id = TReckoning::kIsoWeek,
        .name = "isoweek",
        .shown = TShown::kShortForm,
    },
    TReckoningRow{
        .id = TReckoning::kRegnal,
        .name = "regnal",
        .label = "Regnal",
        .inputKey = "Regnal",
        // The calendar years its dates fall in (--calendar-year).
        .years = {reg::CodeYear(reg::kFirstCode), 9999},
        .shown = TShown::kMenu | TShown::kShortForm,
        .form = TInputForm::kRegnal,
        .usage = "DAY MONTH REGNAL-YEAR REIGN [--calendar-year Y]",
    },
    TReckoningRow{
        .id = TReckoning::kRoman,
        .name = "roman",
        .label = rom::kName,
        .inputKey = rom::kName,
        .yearKey = rom::kName,
        .years = {rom::kFirstYear, 9999},
        .shown = TShown::kMenu | TShown::kShortForm | TShown::kChooser | TShown::kSetsNewYearStyle,
        .form = TInputForm::kRoman,
        .usage = "[COUNT] KIND MONTH YEAR [--auc] [--input-style N]",
        .code = kCodeRoman,
        .tabulated = {rom::kFirstYear, 9999},
        .make = registry::Make<TCalRom>,
    },
    TReckoningRow{
        .id = TReckoning::kRepublican,
        .name = "republican",
        .label = "Republican",
        .inputKey = "French",
        .yearKey = "Republican",
        .years = registry::kCommonEra,
        .shown = TShown::kMenu | TShown::kShortForm | TShown::kChooser,
        .form = TInputForm::kOwnMonths,
        .usage = "DAY MONTH YEAR (month 13: the sansculottides)",
        .code = kCodeRepublican,
        .tabulated = registry::kCommonEra,
        .make = registry::Make<TCalFrr>,
    },
    TReckoningRow{
        .id = TReckoning::kJewish,
        .name = "jewish",
        .label = jew::kName,
        .inputKey = jew::kName,
        .yearKey = jew::kName,
        .years = registry::kCommonEra,
        .shown = TShown::kMenu | TShown::kShortForm | TShown::kChooser | TShown::kIcal,
        .form = TInputForm::kOwnMonths,
        .usage = "DAY MONTH YEAR (months in the year's own order)",
        .code = kCodeJewish,
        .tabulated = registry::kCommonEra,
        .icalKind = "jewish",
        .make = registry::Make<TCalJew>,
    },
    TReckoningRow{
        .id = TReckoning::kIslamic,
        .name = "islamic",
        .label = tab::kIslamicName,
        .inputKey = tab::kIslamicName,
        .yearKey = tab::kIslamicName,
        .years = registry::kCommonEra,
        .shown = TShown::kMenu | TShown::kShortForm | TShown::kChooser | TShown::kIcal,
        .form = TInputForm::kOwnMonths,
        .usage = "DAY MONTH YEAR",
        .code = kCodeIslamic,
        .tabulated = registry::kCommonEra,
        .icalKind = "islamic",
        .make = registry::Make<TCalIsl>,
    },
    TReckoningRow{
        .id = TReckoning::kFestival,
        .name = "festival",
        .label = "Ecclesiastical festival",
        .years = {325, 9999},
        .shown = TShown::kMenu,
        .form = TInputForm::kFestival,
        .usage = "NAME YEAR (a festival of the English church)",
    },
    TReckoningRow{
        .id = TReckoning::kEgyptian,
        .name = "egyptian",
        .label = tab::kEgyptianName,
        .inputKey = tab::kEgyptianName,
        .years = registry::kCommonEra,
        .shown = TShown::kMenu | TShown::kShortForm,
        .form = TInputForm::kOwnMonths,
        .usage = "DAY MONTH YEAR (month 13: the epagomenal days)",
        .make = registry::Make<TCalEgy>,
    },
    TReckoningRow{
        .id = TReckoning::kCoptic,
        .name = "coptic",
        .label = tab::kCopticName,
        .inputKey = tab::kCopticName,
        .yearKey = tab::kCopticName,
        .years = registry::kCommonEra,
        .shown = TShown::kMenu | TShown::kShortForm | TShown::kChooser,
        .form = TInputForm::kOwnMonths,
        .usage = "DAY MONTH YEAR (month 13: the epagomenal days)",
        .code = kCodeCoptic,
        .tabulated = registry::kCommonEra,
        .make = registry::Make<TCalCop>,
    },
    TReckoningRow{
        .id = TReckoning::kSaka,
        .name = "saka",
        .label = tab::kSakaName,
        .inputKey = tab::kSakaName,
        .yearKey = tab::kSakaName,
        .years = registry::kCommonEra,
        .shown = TShown::kMenu | TShown::kShortForm | TShown::kChooser,
        .form = TInputForm::kOwnMonths,
        .usage = "DAY MONTH YEAR",
        .code = kCodeSaka,
        .tabulated = registry::kCommonEra,
        .make = registry::Make<TCalSak>,
    },
    TReckoningRow{
        .id = TReckoning::kMayan,
        .name = "mayan",
        .label = may::kName,
        .inputKey = may::kName,
        .years = registry::kCommonEra,
        .shown = TShown::kMenu | TShown::kShortForm,
        .form = TInputForm::kMayan,
        .usage = "LONGCOUNT | --round TRECENA VEINTENA HAABDAY HAABMONTH [--cycle N]",
        .make = registry::Make<TCalMay>,
    },
    TReckoningRow{
        .id = TReckoning::kChinese,
        .name = "chinese",
        .label = chi::kName,
        .inputKey = chi::kName,
        .yearKey = chi::kName,
        .years = {chi::kFirstYear, chi::kLastYear},
        .shown = TShown::kMenu | TShown::kShortForm | TShown::kChooser,
        .form = TInputForm::kChinese,
        .usage = "DAY MONTH (YEAR | --gregorian-year G | --cycle CYCLE STEM BRANCH) [--leap]",
        .code = kCodeChinese,
        .tabulated = {chi::kFirstYear, chi::kLastYear},
        .make = registry::Make<TCalChi>,
    },
    TReckoningRow{
        .id = TReckoning::kBahai,
        .name = "bahai",
        .label = bah::kName,
        .inputKey = "Bahai",
        .yearKey = "Bahai",
        .years = {1, bah::kLastYear},
        .shown = TShown::kMenu | TShown::kShortForm | TShown::kChooser | TShown::kIcal,
        .form = TInputForm::kOwnMonths,
        .usage = "DAY MONTH YEAR (19 Ayyam-i-Ha, 20 'Ala)",
        .code = kCodeBahai,
        // The last year wholly before A.D. 10000.
        .tabulated = {1, bah::kLastYear - 1},
        .icalKind = "bahai",
        .make = registry::Make<TCalBah>,
    },
    TReckoningRow{
        .id = TReckoning::kPersian,
        .name = "persian",
        .label = per::kName,
        .inputKey = per::kName,
        .yearKey = per::kName,
        .years = {per::kFirstYear, per::kLastYear},
        .shown = TShown::kMenu | TShown::kChooser | TShown::kMore,
        .form = TInputForm::kOwnMonths,
        .usage = "DAY MONTH YEAR (the Solar Hijri calendar of Iran, 1-3000 A.P.)",
        .code = kCodePersian,
        .tabulated = {per::kFirstYear, per::kLastYear},
        .make = registry::Make<TCalPer>,
    },
    TReckoningRow{
        .id = TReckoning::kEthiopic,
        .name = "ethiopic",
        .label = eth::kName,
        .inputKey = eth::kName,
        .yearKey = eth::kName,
        .years = {1, eth::kLastYear},
        .shown = TShown::kMenu | TShown::kChooser | TShown::kMore,
        .form = TInputForm::kOwnMonths,
        .usage = "DAY MONTH YEAR [--amete-alem] (month 13: Pagume)",
        .code = kCodeEthiopic,
        // Year 9991 is the last to end within the days every report covers.
        .tabulated = {1, 9991},
        .make = registry::Make<TCalEth>,
    },
    TReckoningRow{
        .id = TReckoning::kUmmAlQura,
        .name = "umalqura",
        .label = umq::kName,
        .inputKey = "UmmAlQura",
        .yearKey = "UmmAlQura",
        .years = {umq::kFirstYear, umq::kLastYear},
        .shown = TShown::kMenu | TShown::kChooser | TShown::kMore,
        .form = TInputForm::kOwnMonths,
        .usage = "DAY MONTH YEAR [--tabular] (the published table, 1300-1600 A.H.)",
        .code = kCodeUmmAlQura,
        .tabulated = {umq::kFirstYear, umq::kLastYear},
        .make = registry::Make<TCalUmq>,
    },
    TReckoningRow{
        .id = TReckoning::kByzantine,
        .name = "byzantine",
        .label = byz::kName,
        .inputKey = byz::kName,
        .yearKey = byz::kName,
        .years = {1, byz::kLastYear},
        .shown = TShown::kMenu | TShown::kChooser | TShown::kMore,
        .form = TInputForm::kOwnMonths,
        .usage = "DAY MONTH YEAR (Julian months; the year begins on 1 September)",
        .code = kCodeByzantine,
        // Year 15507 is the last to end within the days every report covers.
        .tabulated = {1, 15507},
        .make = registry::Make<TCalByz>,
    },
    TReckoningRow{
        .id = TReckoning::kArmenian,
        .name = "armenian",
        .label = arm::kName,
        .inputKey = arm::kName,
        .yearKey = arm::kName,
        .years = registry::kCommonEra,
        .shown = TShown::kMenu | TShown::kChooser | TShown::kMore,
        .form = TInputForm::kOwnMonths,
        .usage = "DAY MONTH YEAR (month 13: the epagomenal days)",
        .code = kCodeArmenian,
        // Year 9453 is the last to end within the days every report covers.
        .tabulated = {1, 9453},
        .make = registry::Make<TCalArm>,
    },
    TReckoningRow{
        .id = TReckoning::kJapanese,
        .name = "japanese",
        .label = jap::kName,
        .inputKey = jap::kName,
        // Reiwa 7981 is A.D. 9999.
        .years = {1, 7981},
        .shown = TShown::kMenu | TShown::kMore,
        .form = TInputForm::kJapanese,
        .usage = "DAY MONTH ERA-YEAR ERA (from 1 January Meiji 6, 1873)",
        .make = registry::Make<TCalJap>,
    },
    TReckoningRow{
        .id = TReckoning::kJulianDay,
        .name = "jd",
        .label = "Julian Day",
        .shown = TShown::kMenu,
        .form = TInputForm::kJulianDays,
        .usage = "N... | -",
    },
    TReckoningRow{
        .id = TReckoning::kIso,
        .name = "iso",
        .form = TInputForm::kIsoDates,
        .usage = "YYYY-MM-DD... (ISO 8601; year 0 is 1 B.C., -1 is 2 B.C.)",
    },
};

// The days every reader accepts and every report covers: Julian Days
// -1930711 (1 January 9999 B.C., Julian) to 5373557 (31 December A.D. 9999,
// Julian), those of the Julian Day dialog. A date in any reckoning whose
// day lies outside them is refused.
inline constexpr int64_t kFirstJulianDay = -1930711;
inline constexpr int64_t kLastJulianDay = 5373557;

// `day` when its Julian Day lies in that range; else a TInputError, the
// same one the Julian Day outside it gets when typed as a number.
DayNumber CheckedInRange(DayNumber day);

// The row of a reckoning.
constexpr const TReckoningRow& Reckoning(TReckoning id) { return kReckonings[static_cast<std::size_t>(id)]; }

// The row whose name `name` folds to (case, accents and apostrophes aside),
// or null.
const TReckoningRow* FindReckoning(std::string_view name);

// The tabulating row of a calendar code, or null.
constexpr const TReckoningRow* TabulatedRow(int32_t code) {
  for (const TReckoningRow& row : kReckonings)
    if (row.Tabulates() && row.code == code) return &row;
  return nullptr;
}

// The engine of a calendar code, made with no day set; none for a code
// without one.
std::unique_ptr<TCalBase> MakeCalendar(int32_t code);

// `vardex convert` lists its reckonings in this order (usage texts, the
// page's catalogue).
inline constexpr std::array kConvertOrder = {
    TReckoning::kGregorian,  TReckoning::kJulian,    TReckoning::kRegnal,    TReckoning::kRoman,
    TReckoning::kRepublican, TReckoning::kJewish,    TReckoning::kIslamic,   TReckoning::kEgyptian,
    TReckoning::kCoptic,     TReckoning::kSaka,      TReckoning::kBahai,     TReckoning::kPersian,
    TReckoning::kEthiopic,   TReckoning::kUmmAlQura, TReckoning::kByzantine, TReckoning::kArmenian,
    TReckoning::kJapanese,   TReckoning::kMayan,     TReckoning::kChinese,   TReckoning::kFestival,
    TReckoning::kJulianDay,  TReckoning::kIso,
};

// `vardex columns --from` reads these, in this order.
inline constexpr std::array kColumnsFromOrder = {
    TReckoning::kGregorian, TReckoning::kJulian,   TReckoning::kRepublican, TReckoning::kJewish,
    TReckoning::kIslamic,   TReckoning::kEgyptian, TReckoning::kCoptic,     TReckoning::kSaka,
    TReckoning::kBahai,     TReckoning::kPersian,  TReckoning::kEthiopic,   TReckoning::kUmmAlQura,
    TReckoning::kByzantine, TReckoning::kArmenian, TReckoning::kJapanese,   TReckoning::kIso,
    TReckoning::kJulianDay,
};

// The calendar blocks of the conversion report, in its order (after its
// events and the day of week). A reckoning the report has no block of its
// own for shows its engine's heading, short and long texts.
inline constexpr std::array kReportOrder = {
    TReckoning::kGregorian, TReckoning::kJulian,   TReckoning::kIsoWeek,    TReckoning::kFestival,
    TReckoning::kRegnal,    TReckoning::kRoman,    TReckoning::kRepublican, TReckoning::kJewish,
    TReckoning::kIslamic,   TReckoning::kEgyptian, TReckoning::kCoptic,     TReckoning::kSaka,
    TReckoning::kMayan,     TReckoning::kChinese,  TReckoning::kBahai,
};

namespace registry {

constexpr std::size_t CountShown(TShown where) {
  std::size_t n = 0;
  for (const TReckoningRow& row : kReckonings) n += row.Shows(where) ? 1 : 0;
  return n;
}

constexpr std::size_t CountTabulated() {
  std::size_t n = 0;
  for (const TReckoningRow& row : kReckonings) n += row.Tabulates() ? 1 : 0;
  return n;
}

}  // namespace registry

// The rows shown in one place, in row order.
template <TShown Where>
constexpr std::array<TReckoning, registry::CountShown(Where)> ShownIn() {
  std::array<TReckoning, registry::CountShown(Where)> ids{};
  std::size_t n = 0;
  for (const TReckoningRow& row : kReckonings)
    if (row.Shows(Where)) ids[n++] = row.id;
  return ids;
}

// The more calendars, in the order the report adds them.
inline constexpr auto kMoreOrder = ShownIn<TShown::kMore>();

// The tabulating rows by code: the chooser's buttons first, then the
// English calendar.
constexpr std::array<TReckoning, registry::CountTabulated()> TabulatedByCode() {
  std::array<TReckoning, registry::CountTabulated()> ids{};
  std::size_t n = 0;
  for (const TReckoningRow& row : kReckonings)
    if (row.Tabulates()) ids[n++] = row.id;
  for (std::size_t i = 1; i < n; ++i)
    for (std::size_t j = i; j > 0 && Reckoning(ids[j]).code < Reckoning(ids[j - 1]).code; --j) {
      const TReckoning t = ids[j];
      ids[j] = ids[j - 1];
      ids[j - 1] = t;
    }
  return ids;
}

}  // namespace vardex
