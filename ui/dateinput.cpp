#include "ui/dateinput.h"

#include <algorithm>

#include "base/format.h"
#include "cal/gregorian.h"
#include "cal/jewish.h"
#include "cal/julian.h"
#include "cal/registry.h"
#include "cal/republican.h"
#include "cal/tabular.h"
#include "ui/templates.h"

namespace vardex {

namespace inp {

namespace {

bool InStyleYear(DayNumber n, int32_t year, int32_t bc, int32_t style) {
  const jul::YearEra ye = TCalJul(n, jul::kStyleJanuary).YearInStyle(style);
  return ye.year == year && ye.bc == bc;
}

// A style year begins less than a year before or after the January year
// of the same number.
constexpr int32_t kStyleShift = 370;

}  // namespace

DayNumber StyleYearFirstDay(int32_t year, int32_t bc, int32_t style) {
  TCalJul j;
  j.Set(TJulianDate{.day = 1, .month = 1, .year = year, .bc = bc});
  for (DayNumber n = j.dayNumber - kStyleShift; n <= j.dayNumber + kStyleShift; ++n)
    if (InStyleYear(n, year, bc, style)) return n;
  return j.dayNumber;
}

DayNumber StyleYearLastDay(int32_t year, int32_t bc, int32_t style) {
  TCalJul j;
  j.Set(TJulianDate{.day = 31, .month = 12, .year = year, .bc = bc});
  for (DayNumber n = j.dayNumber + kStyleShift; n >= j.dayNumber - kStyleShift; --n)
    if (InStyleYear(n, year, bc, style)) return n;
  return j.dayNumber;
}

}  // namespace inp

namespace {

int32_t ClampStyle(int32_t style) { return std::clamp(style, 1, 4); }

// From the first day of the era to the last day of the engine's last year.
TDayRange EraRange(TCalBase& cal, DayNumber firstDay) {
  return {firstDay, cal.YearStart(cal.LastYear() + 1, 0) - 1};
}

}  // namespace

// ---------------------------------------------------------------- TInpDate

TInpDate::TInpDate(const host::TDialogTemplate& t, TInputOption options, std::string_view k, int help)
    : TInpBase(t, options), key(k), helpContext(help) {}

void TInpDate::Load(const TSettingsFile& file, DayNumber def, const TDayRange& range,
                    std::unique_ptr<TCalBase> e) {
  engine = std::move(e);
  engine->SetDayNumber(range.Clamp(ReadRemembered(file, kInputSection, key, def)));
  ReadFromEngine();
}

bool TInpDate::Commit() {
  if (!Settle()) return false;
  engine->Set(TCalDate{.day = day, .month = month + 1, .year = year, .bc = era});
  return true;
}

void TInpDate::WriteSettings(TSettingsFile& file) const {
  WriteRemembered(file, kInputSection, key, engine->dayNumber);
}

// ---------------------------------------------------------------- TInpGreg

TInpGreg::TInpGreg(const TSettingsFile& file)
    : TInpDate(tmpl::kGregorian, opt::kDay | opt::kMonth | opt::kYear | opt::kEra,
               Reckoning(TReckoning::kGregorian).inputKey, 100) {
  Load(file, 4383003, Range(), std::make_unique<TCalGreg>());
}

TDayRange TInpGreg::Range() {
  TCalGreg g;
  g.Set(TCalDate{.day = 1, .month = 1, .year = g.LastYear(), .bc = 1});
  const DayNumber first = g.dayNumber;
  g.Set(TCalDate{.day = 31, .month = 12, .year = g.LastYear()});
  return {first, g.dayNumber};
}

// ----------------------------------------------------------------- TInpJul

TInpJul::TInpJul(const TSettingsFile& file)
    : TInpDate(tmpl::kJulian, opt::kDay | opt::kMonth | opt::kYear | opt::kEra | opt::kNewYear,
               Reckoning(TReckoning::kJulian).inputKey, 101) {
  nyd = ClampStyle(file.ReadInt(kInputSection, "JulianNYD", 1));
  committedNyd = nyd;
  Load(file, 4383001, Range(nyd), std::make_unique<TCalJul>());
  // The year as the chosen style numbers it.
  const jul::YearEra ye = static_cast<const TCalJul&>(*engine).YearInStyle(nyd);
  year = ye.year;
  era = ye.bc ? 1 : 0;
}

TDayRange TInpJul::Range(int32_t style) {
  const int32_t last = TCalJul().LastYear();
  return {inp::StyleYearFirstDay(last, 1, style), inp::StyleYearLastDay(last, 0, style)};
}

bool TInpJul::Commit() {
  if (!Settle()) return false;
  static_cast<TCalJul&>(*engine).Set(
      TJulianDate{.day = day, .month = month + 1, .year = year, .style = nyd, .bc = era});
  committedNyd = nyd;
  return true;
}

void TInpJul::WriteSettings(TSettingsFile& file) const {
  TInpDate::WriteSettings(file);
  file.WriteInt(kInputSection, "JulianNYD", committedNyd);
}

// ------------------------------------------------------------- TInpTabular

TInpTabular::TInpTabular(const TSettingsFile& file, const host::TDialogTemplate& t, std::string_view key,
                         int help, std::unique_ptr<TCalBase> e, DayNumber firstDay)
    : TInpDate(t, opt::kDay | opt::kMonth | opt::kYear, key, help) {
  const TDayRange range = EraRange(*e, firstDay);
  Load(file, firstDay, range, std::move(e));
}

TInpIsl::TInpIsl(const TSettingsFile& file)
    : TInpTabular(file, tmpl::kIslamic, Reckoning(TReckoning::kIslamic).inputKey, 102,
                  std::make_unique<TCalIsl>(), tab::kIslamicFirstDay) {}

TInpEgy::TInpEgy(const TSettingsFile& file)
    : TInpTabular(file, tmpl::kEgyptian, Reckoning(TReckoning::kEgyptian).inputKey, 103,
                  std::make_unique<TCalEgy>(), tab::kEgyptianFirstDay) {}

TInpCop::TInpCop(const TSettingsFile& file)
    : TInpTabular(file, tmpl::kCoptic, Reckoning(TReckoning::kCoptic).inputKey, 104,
                  std::make_unique<TCalCop>(), tab::kCopticFirstDay) {}

TInpSak::TInpSak(const TSettingsFile& file)
    : TInpTabular(file, tmpl::kSaka, Reckoning(TReckoning::kSaka).inputKey, 105, std::make_unique<TCalSak>(),
                  tab::kSakaFirstDay) {}

// ----------------------------------------------------------------- TInpFrr

TInpFrr::TInpFrr(const TSettingsFile& file)
    : TInpDate(tmpl::kRepublican, opt::kDay | opt::kMonth | opt::kYear,
               Reckoning(TReckoning::kRepublican).inputKey, 110) {
  auto e = std::make_unique<TCalFrr>();
  const TDayRange range = EraRange(*e, frr::kFirstDay);
  Load(file, frr::kFirstDay, range, std::move(e));
  savedDay = day;
}

void TInpFrr::TransferToControls() {
  // Whatever the fields hold, OK must not commit a day past the month.
  day = std::clamp(day, 1, std::max(1, engine->DaysInMonth(month + 1, year, 1, 0)));
  TInpDate::TransferToControls();
  ShowDayControls();
}

void TInpFrr::ShowDayControls() {
  if (!dialog) return;
  if (month == frr::kSansculottides - 1) {
    const int32_t n = engine->DaysInMonth(frr::kSansculottides, year, 1, 0);
    dialog->Show(ctl::kDay, false);
    dialog->Show(ctl::kDayRange, false);
    dialog->ClearList(kComplementaryList);
    for (int32_t i = 1; i <= n; ++i) {
      const char* name = TCalFrr::SansculottideName(i);
      if (!name) break;
      dialog->AddString(kComplementaryList, name);
    }
    dialog->SetSelection(kComplementaryList, day - 1);
    dialog->Show(kComplementaryList, true);
  } else {
    dialog->Show(kComplementaryList, false);
    dialog->Show(ctl::kDay, true);
    dialog->Show(ctl::kDayRange, true);
  }
}

void TInpFrr::UpdateDayRange() {
  const int32_t n = engine->DaysInMonth(month + 1, year, 1, 0);
  ShowDayRange();
  const int32_t old = day;
  const uint8_t c = month == frr::kSansculottides - 1 ? 1 : 0;
  if (c != inComplementary) {
    if (c)
      savedDay = day;
    else
      day = savedDay;
    inComplementary = c;
  }
  const int32_t wanted = day;
  if (day < 1)
    day = 1;
  else if (day > n)
    day = n;
  if (day != old && !c) dayEdit.SetValue(day);
  if (day != wanted) CorrectDay(wanted);
  ShowDayControls();
}

std::string TInpFrr::DayText(int32_t d) const {
  const char* name = month == frr::kSansculottides - 1 ? TCalFrr::SansculottideName(d) : nullptr;
  return name ? Format("%s of year %d", name, year) : TInpDate::DayText(d);
}

void TInpFrr::Handle(int id, host::TNotify what) {
  if (dialog && id == kComplementaryList && what == host::TNotify::SelChanged) {
    const int sel = dialog->Selection(kComplementaryList);
    if (sel >= 0) day = sel + 1;
    return;
  }
  TInpDate::Handle(id, what);
}

// ----------------------------------------------------------------- TInpJew

TInpJew::TInpJew(const TSettingsFile& file)
    : TInpDate(tmpl::kJewish, opt::kDay | opt::kYear, Reckoning(TReckoning::kJewish).inputKey, 107) {
  auto e = std::make_unique<TCalJew>();
  const TDayRange range = EraRange(*e, jew::kFirstDay);
  Load(file, jew::kFirstDay, range, std::move(e));
  month = engine->MonthInYear() - 1;
  leap = engine->IsLeapYear(year, 0) ? 1 : 0;
}

void TInpJew::TransferToControls() {
  TInpDate::TransferToControls();
  FillMonths();
}

void TInpJew::FillMonths() {
  if (!dialog) return;
  FillMonthList(ctl::kMonth, year);
}

std::string TInpJew::DayText(int32_t d) const {
  const char* name = engine->MonthName(month + 1, year);
  return Format("%d %s %d", d, name ? name : "?", year);
}

void TInpJew::Handle(int id, host::TNotify what) {
  if (!dialog) return;
  if (id == ctl::kYear && what == host::TNotify::LostFocus) {
    const int32_t typed = yearEdit.GetValue();
    const int32_t y = std::clamp(typed, engine->FirstYear(), engine->LastYear());
    if (y != typed) {
      yearEdit.SetValue(y);
      CorrectRange("year", typed, engine->FirstYear(), engine->LastYear(), y);
    }
    if (y == year) return;
    const int32_t old = year;
    year = y;
    yearEdit.SetValue(y);
    const uint8_t l = engine->IsLeapYear(y, 0) ? 1 : 0;
    if (l != leap) {
      leap = l;
      // The same month by name: Veadar, which a common year lacks, becomes
      // Adar.
      int32_t internal = jew::InternalMonth(month + 1, old);
      if (!leap && internal == 7) {
        internal = 6;
        Correct(
            Format("%d is a common year without %s: taken as %s", y, jew::MonthName(7), jew::MonthName(6)));
      }
      month = jew::DisplayMonth(internal, y) - 1;
      month = std::clamp(month, 0, leap ? 12 : 11);
      FillMonths();
    }
    UpdateDayRange();
    return;
  }
  if (id == ctl::kMonth && what == host::TNotify::SelChanged) {
    const int sel = dialog->Selection(ctl::kMonth);
    if (sel >= 0 && sel != month) {
      month = sel;
      UpdateDayRange();
    }
    return;
  }
  TInpDate::Handle(id, what);
}

// ----------------------------------------------------------------- TInpRom

TInpRom::TInpRom(const TSettingsFile& file)
    : TInpBase(tmpl::kRoman, opt::kMonth | opt::kYear | opt::kNewYear) {
  auc = file.ReadInt(kInputSection, "RomanAUC", 0) == 1 ? 1 : 0;
  nyd = ClampStyle(file.ReadInt(kInputSection, "RomanNYD", 1));
  committedNyd = nyd;
  committedAuc = auc;
  const TDayRange range = Range(nyd, auc != 0);
  auto r = std::make_unique<TCalRom>(
      range.Clamp(
          ReadRemembered(file, kInputSection, Reckoning(TReckoning::kRoman).inputKey, rom::kFirstDay)),
      jul::kStyleJanuary);
  ReadRoman(*r);
  engine = std::move(r);
}

TDayRange TInpRom::Range(int32_t style, bool auc) {
  const int32_t last = TCalRom().LastYear() - (auc ? rom::kAucOffset : 0);
  return {rom::kFirstDay, inp::StyleYearLastDay(last, 0, style)};
}

int32_t TInpRom::FirstAllowedYear() const { return TCalRom().FirstYear() + (auc ? rom::kAucOffset : 0); }

void TInpRom::ReadRoman(const TCalRom& r) {
  day = r.day;
  month = r.MonthInYear() - 1;
  division = r.kind;
  year = r.YearInStyle(nyd).year + (auc ? rom::kAucOffset : 0);
  year = std::max(year, FirstAllowedYear());
}

void TInpRom::TransferToControls() {
  TInpBase::TransferToControls();
  if (!dialog) return;
  const auto& r = static_cast<const TCalRom&>(*engine);
  dialog->ClearList(kDivisionList);
  for (int32_t k = 1;; ++k) {
    const char* name = r.ReferenceDayName(k);
    if (!name) break;
    dialog->AddString(kDivisionList, name);
  }
  dialog->SetSelection(kDivisionList, division - 1);
  dialog->SetChecked(ctl::kAD, auc == 0);
  dialog->SetChecked(ctl::kBC, auc == 1);
  ShowYear();
  FillDayList();
}

void TInpRom::ShowYear() {
  if (!dialog) return;
  dialog->SetText(kNumeral, TCalRom::FormatNumeral(year));
  yearEdit.SetValue(year);
}

void TInpRom::FillDayList() {
  // Bis VI is the leap day of the January year in which the Kalends of
  // March of this style year fall, which in the 25 March style is the
  // year after the one typed.
  const jul::YearEra kalends =
      jul::ConvertStyleYear(1, 3, AdYear(), 0, nyd, jul::StyleDirection::kStyleToJanuary);
  const bool bis = engine->IsLeapYear(kalends.year, kalends.bc) && month == 2 && division == rom::kKalends;
  int32_t m = month + 1;
  if (division == rom::kKalends) m = month == 0 ? 12 : month;
  firstIndex = TCalRom::FirstCountCode(division, m);
  if (firstIndex < 1) firstIndex = 1;  // not reached with the lists' own values
  const int32_t last = bis ? rom::kBisSextum : rom::kReferenceDay;
  const int32_t wanted = day;
  day = std::max(firstIndex, std::min(day, last));
  if (!dialog) return;
  if (day != wanted)
    Correct(Format("%s does not exist: taken as %s", DayText(wanted).c_str(), DayText(day).c_str()));
  dialog->ClearList(kDayList);
  for (int32_t i = firstIndex; i <= last; ++i) dialog->AddString(kDayList, rom::CountName(i));
  dialog->SetSelection(kDayList, day - firstIndex);
}

std::string TInpRom::DayText(int32_t code) const {
  const char* count = rom::CountName(code);
  const char* kind = rom::ReferenceName(division);
  const char* name = rom::MonthName(month + 1);
  const std::string date = code == rom::kReferenceDay || !count
                               ? Format("%s %s", kind ? kind : "?", name ? name : "?")
                               : Format("%s %s %s", count, kind ? kind : "?", name ? name : "?");
  return Format("%s %d %s", date.c_str(), year, auc ? "A.U.C." : "A.D.");
}

void TInpRom::TakeYear(int32_t value) {
  const int32_t y = std::max(FirstAllowedYear(), std::min(engine->LastYear(), value));
  if (y != value) CorrectRange("year", value, FirstAllowedYear(), engine->LastYear(), y);
  if (y != year) {
    year = y;
    FillDayList();
  }
  ShowYear();
}

void TInpRom::Handle(int id, host::TNotify what) {
  if (!dialog) return;
  using host::TNotify;
  if (id == ctl::kYear && what == TNotify::LostFocus) {
    TakeYear(yearEdit.GetValue());
  } else if (id == kNumeral && what == TNotify::LostFocus) {
    TakeYear(TCalRom::ParseNumeral(dialog->Text(kNumeral).substr(0, 9)));
  } else if ((id == ctl::kAD || id == ctl::kBC) && what == TNotify::Clicked) {
    auc = dialog->Checked(ctl::kBC) ? 1 : 0;
    if (year < FirstAllowedYear()) {
      Correct(Format("The years A.U.C. begin with %d: %d taken as %d", FirstAllowedYear(), year,
                     FirstAllowedYear()));
      year = FirstAllowedYear();
      ShowYear();
    }
    FillDayList();
  } else if (id == kDivisionList && what == TNotify::SelChanged) {
    const int sel = dialog->Selection(kDivisionList);
    if (sel >= 0 && sel + 1 != division) {
      division = sel + 1;
      FillDayList();
    }
  } else if (id == kDayList && what == TNotify::LostFocus) {
    const int sel = dialog->Selection(kDayList);
    if (sel >= 0) day = sel + firstIndex;
  } else {
    TInpBase::Handle(id, what);
  }
}

bool TInpRom::Commit() {
  if (!Settle()) return false;
  TCalRom r;
  r.Set(TRomanDate{.code = day, .kind = division, .month = month + 1, .year = AdYear(), .style = nyd});
  if (r.dayNumber < rom::kFirstDay) {
    // Before the first Roman day: show that day instead and stay open.
    const std::string typed = DayText(day);
    ReadRoman(TCalRom(rom::kFirstDay, jul::kStyleJanuary));
    TransferToControls();
    Correct(Format("%s comes before the first Roman date: taken as %s", typed.c_str(), DayText(day).c_str()));
    return false;
  }
  static_cast<TCalRom&>(*engine) = r;
  committedNyd = nyd;
  committedAuc = auc;
  return true;
}

void TInpRom::WriteSettings(TSettingsFile& file) const {
  file.WriteInt(kInputSection, "RomanAUC", committedAuc);
  WriteRemembered(file, kInputSection, Reckoning(TReckoning::kRoman).inputKey, engine->dayNumber);
  file.WriteInt(kInputSection, "RomanNYD", committedNyd);
}

// ------------------------------------------------------------------ TInpJD

TInpJD::TInpJD(const TSettingsFile& file) : TInpBase(tmpl::kJulianDay, opt::kNone) {
  jd = std::clamp(ReadRemembered(file, kInputSection, "JDay", 0), inp::kFirstJulianDay, inp::kLastJulianDay);
  committedJd = jd;
}

void TInpJD::TransferToControls() {
  TInpBase::TransferToControls();
  if (dialog) dialog->SetText(kEdit, Format("%ld", static_cast<long>(jd)));
}

void TInpJD::Handle(int id, host::TNotify what) {
  if (!dialog) return;
  if (id == kEdit && what == host::TNotify::LostFocus) {
    const int32_t v = TEditInt::ValueOf(dialog->Text(kEdit));
    const DayNumber taken = std::clamp(v, inp::kFirstJulianDay, inp::kLastJulianDay);
    if (v != jd || taken != v) {
      jd = taken;
      dialog->SetText(kEdit, Format("%ld", static_cast<long>(jd)));
    }
    if (taken != v) CorrectRange("Julian Day", v, inp::kFirstJulianDay, inp::kLastJulianDay, taken);
    return;
  }
  TInpBase::Handle(id, what);
}

bool TInpJD::Commit() {
  Settle();
  committedJd = jd;
  return true;
}

void TInpJD::WriteSettings(TSettingsFile& file) const {
  WriteRemembered(file, kInputSection, "JDay", committedJd);
}

}  // namespace vardex
