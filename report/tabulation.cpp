// The year calendar and the almanac of one calendar's year.
#include <array>
#include <memory>

#include "base/format.h"
#include "base/text.h"
#include "cal/gregorian.h"
#include "cal/julian.h"
#include "cal/regnal.h"
#include "cal/republican.h"
#include "cal/roman.h"
#include "events/evastro.h"
#include "events/factory.h"
#include "report/display.h"

namespace vardex {

namespace {

// The French Republican year: a décade day and three days with their
// names in each row.
constexpr std::array<TColumn, 8> kRepublicanColumns = {{
    {kAlignLeft, 0, 0},
    {kAlignRight, 0, 0},
    {kAlignLeft, 0, 0},
    {kAlignRight, 0, 0},
    {kAlignLeft, 0, 0},
    {kAlignRight, 0, 0},
    {kAlignLeft, 0, 0},
    {kAlignEnd, 0, 0},
}};

// The Roman year: the Kalends, then three groups of day, count, reference
// day and month for the days counting to the Nones, the Ides and the next
// Kalends.
constexpr std::array<TColumn, 15> kRomanColumns = {{
    {kAlignLeft, 0, 0},
    {kAlignLeft, 0, 0},
    {kAlignRight, 0, 0},
    {kAlignRight, 0, 0},
    {kAlignLeft, 0, 0},
    {kAlignLeft, 0, 0},
    {kAlignRight, 0, 0},
    {kAlignRight, 0, 0},
    {kAlignLeft, 0, 0},
    {kAlignLeft, 0, 0},
    {kAlignRight, 0, 0},
    {kAlignRight, 0, 0},
    {kAlignLeft, 0, 0},
    {kAlignLeft, 0, 0},
    {kAlignEnd, 0, 0},
}};

constexpr int kGridColumns = 25;
constexpr int kGridRows = 35;

void MessageNotImplemented(host::IWindow& window, const char* what, int32_t code, int32_t year) {
  window.MessageBox(Format("%s display for %d year %d not implemented", what, code, year), "Calendar",
                    host::TMessageIcon::Exclamation, host::TMessageButtons::Ok);
}

}  // namespace

void TDisplay::ShowMonthGrid(TCalBase& cal, int32_t code, int32_t year) {
  SetColumns(kMonthGridColumns.data());
  std::array<std::array<int16_t, kGridRows>, kGridColumns> grid{};
  const int64_t days = static_cast<int64_t>(cal.YearStart(year + 1, 0)) - cal.YearStart(year, 0);
  const int perBand = code == kCodeBahai ? 4 : 3;
  int32_t wd = cal.DayOfWeek();
  int32_t currentMonth = 0;
  int column = 0, bandBase = 0, highestRow = 0;
  for (int64_t i = 1; i <= days; ++i) {
    const int32_t m = cal.MonthInYear();
    if (m != currentMonth) {
      column = ((m - 1) % perBand) * 6 + 1;
      bandBase = ((m - 1) / perBand) * 7;
      currentMonth = m;
    }
    const int row = bandBase + wd - 1;
    // A month past the grid's five bands, or a seventh week, has no cell.
    if (row >= 0 && row < kGridRows && column >= 1 && column < kGridColumns) {
      grid[0][static_cast<std::size_t>(row)] = static_cast<int16_t>(wd);
      grid[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = static_cast<int16_t>(cal.day);
      highestRow = std::max(highestRow, row);
    }
    if (i < days) {
      cal.NextDay();
      wd = cal.DayOfWeek();
      if (wd == 1) ++column;
    }
  }

  int32_t monthCounter = 0;
  for (int row = 0; row <= highestRow; ++row) {
    if (row % 7 == 0) {
      AddLine({}, TDisplay::kTabbed);
      AddLine({}, TDisplay::kTabbed);
      ++monthCounter;
      std::string heading = Format("\t\t%s", cal.MonthName(monthCounter, year));
      for (int k = 1; k < perBand; ++k) {
        ++monthCounter;
        if (const char* name = cal.MonthName(monthCounter, year)) heading += Format("\t\t\t\t\t\t\t%s", name);
      }
      AddLine(heading, TDisplay::kMonthHeading);
      AddLine({}, TDisplay::kTabbed);
    }
    std::string line = Format("%.3s", cal.WeekdayName(row % 7 + 1, 0));
    for (int j = 1; j <= 24; ++j) {
      if ((j - 1) % 6 == 0) line += "    ";
      line += (j - 1) % 6 == 1 ? "\t\t" : "\t";
      const int16_t n = grid[static_cast<std::size_t>(j)][static_cast<std::size_t>(row)];
      if (n >= 1) line += Format("%d", n);
    }
    AddLine(line, TDisplay::kTabbed);
  }
}

void TDisplay::ShowRepublicanYear(TCalBase& cal, int32_t year) {
  SetColumns(kRepublicanColumns.data());
  for (int32_t i = 1; i <= 12; ++i) {
    AddLine({}, TDisplay::kTabbed);
    AddLine(Format("%s  mois %s", Utf8Upper(cal.MonthName(i, 0) ? cal.MonthName(i, 0) : "").c_str(),
                   TCalFrr::MonthMeaning(i)),
            TDisplay::kTabbed);
    for (int32_t d = 1; d <= 10; ++d) {
      std::string line = Format("%s", cal.WeekdayName(d, 0));
      for (int32_t n = d; n <= 30; n += 10) line += Format("\t%d\t%s", n, TCalFrr::DayName(n, i));
      AddLine(line, TDisplay::kTabbed);
    }
  }
  AddLine({}, TDisplay::kTabbed);
  const int32_t count = cal.IsLeapYear(year, 0) ? 6 : 5;
  AddLine(Format("\t%d\tSanculotides, or Fete days, occur", count), TDisplay::kTabbed);
  AddLine("\t\tat the end of this year:-", TDisplay::kTabbed);
  for (int32_t k = 1; k <= count; ++k)
    AddLine(Format("\t\t%s", TCalFrr::SansculottideName(k)), TDisplay::kTabbed);
}

void TDisplay::ShowRomanYear(TCalRom& cal, int32_t year) {
  SetColumns(kRomanColumns.data());
  // Four stretches of the month, each counting to one reference day.
  constexpr std::size_t kGroups = 4;
  constexpr std::size_t kCells = 30;
  for (int32_t i = 1; i <= 12; ++i) {
    AddLine({}, TDisplay::kTabbed);
    AddLine(Utf8Upper(cal.MonthName(i, 0) ? cal.MonthName(i, 0) : ""), TDisplay::kTabbed);
    const int32_t n = cal.DaysInMonth(i, year, 1, 0);
    std::array<std::vector<std::string>, kGroups> cells;
    std::size_t group = 0;
    int32_t reference = cal.kind;
    for (int32_t d = 1; d <= n; ++d) {
      std::string cell = d == 1 ? Format("\t1 Kalendae %3.3s.", cal.MonthName(i, 0))
                                : Format("\t%d%s", d, cal.TabulationCell().c_str());
      if (group < kGroups && cells[group].size() < kCells) cells[group].push_back(std::move(cell));
      cal.NextDay();
      if (cal.kind != reference) {
        reference = cal.kind;
        ++group;
      }
    }
    std::size_t rows = 0;
    for (const auto& g : cells) rows = std::max(rows, g.size());
    for (std::size_t r = 0; r < rows; ++r) {
      std::string line;
      for (std::size_t g = 0; g < kGroups; ++g) {
        if (r < cells[g].size()) {
          line += cells[g][r];
        } else {
          line += g == 0 ? "\t" : "\t\t\t\t";
        }
      }
      AddLine(line, TDisplay::kTabbed);
    }
  }
}

void TDisplay::ShowYearCalendar(int32_t code, int32_t year) {
  std::unique_ptr<TCalBase> cal = MakeCalendar(code);
  if (!cal) {
    MessageNotImplemented(window, "Calendar", code, year);
    return;
  }
  window.SetCursor(host::TCursor::Wait);
  ClearText(false);
  AddLine(Format("%s Calendar for Year %04d", cal->Name(), year), TDisplay::kTitle);
  AddLine({}, TDisplay::kTabbed);
  cal->SetDayNumber(cal->YearStart(year, 0));
  AddLine(cal->YearDescription(), TDisplay::kParagraph);
  {
    std::unique_ptr<TCEvBase> events = MakeEvents(code, *cal);
    if (events) {
      const std::string text = events->YearEvents(false);
      if (!text.empty()) {
        AddLine({}, TDisplay::kTabbed);
        AddLine(text, TDisplay::kParagraph);
      }
    }
  }
  switch (code) {
    case kCodeRoman:
      ShowRomanYear(static_cast<TCalRom&>(*cal), year);
      break;
    case kCodeRepublican:
      ShowRepublicanYear(*cal, year);
      break;
    default:
      ShowMonthGrid(*cal, code, year);
      break;
  }
  Relayout();
  window.SetCursor(host::TCursor::Arrow);
}

namespace {

// The almanac's list of the years of other calendars that start within
// first..last of the tabulated year.
class TYearStarts {
 public:
  TYearStarts(TDisplay& display, TCalBase& tabulated, DayNumber first, DayNumber last)
      : display(display), tabulated(tabulated), first(first), last(last) {}

  void Write(int32_t other) {
    std::unique_ptr<TCalBase> p = MakeCalendar(other);
    if (!p) return;
    if (p->SetDayNumber(first)) {
      DayNumber start = first;
      bool ok = true;
      if (!(p->day <= 1 && p->MonthInYear() <= 1)) {
        ok = NextYearStart(*p, start);
        if (!ok) {
          p->SetDayNumber(start);
          display.AddLine(p->LongText(), TDisplay::kParagraph);
        }
      }
      if (ok && start <= last) {
        StartLine(*p, start);
        DayNumber again = start;
        if (NextYearStart(*p, again) && again <= last) StartLine(*p, again);
      } else if (ok) {
        display.AddLine(Format("No %s year starts in this year", p->Name()), TDisplay::kParagraph);
      }
    } else if (p->SetDayNumber(last)) {
      const DayNumber start = p->YearStart(p->year, p->bc);
      if (start < first) {
        display.AddLine(Format("No %s year starts in this year", p->Name()), TDisplay::kParagraph);
      } else {
        StartLine(*p, start);
      }
    } else {
      p->SetDayNumber(last);
      display.AddLine(p->LongText(), TDisplay::kParagraph);
    }
  }

 private:
  // Moves p to the start of its next year; false when that day lies
  // outside p's calendar.
  static bool NextYearStart(TCalBase& p, DayNumber& start) {
    int32_t year = p.year;
    int32_t bc = p.bc;
    if (!bc) {
      ++year;
    } else if (year == 1) {
      bc = 0;
    } else {
      --year;
    }
    start = p.YearStart(year, bc);
    return p.SetDayNumber(start);
  }

  void StartLine(TCalBase& p, DayNumber s) {
    p.SetDayNumber(s);
    const std::string yearText = p.YearText();
    tabulated.SetDayNumber(s);
    display.AddLine(
        Format("%s year %s starts on %s", p.Name(), yearText.c_str(), tabulated.DayMonthText().c_str()),
        TDisplay::kParagraph);
  }

  TDisplay& display;
  TCalBase& tabulated;
  DayNumber first, last;
};

}  // namespace

void TDisplay::ShowAlmanac(int32_t code, int32_t year, DayNumber todayDayNumber) {
  std::unique_ptr<TCalBase> cal = MakeCalendar(code);
  if (!cal) {
    MessageNotImplemented(window, "Almanac", code, year);
    return;
  }
  window.SetCursor(host::TCursor::Wait);
  ClearText(false);
  AddLine(Format("%s Almanac for year %04d", cal->Name(), year), TDisplay::kTitle);
  AddLine({}, TDisplay::kTabbed);
  SetColumns(cal->AlmanacLayout());
  const DayNumber first = cal->YearStart(year, 0);
  const DayNumber last = cal->YearStart(year + 1, 0) - 1;
  cal->SetDayNumber(first);
  AddLine(cal->YearDescription(), TDisplay::kParagraph);

  std::unique_ptr<TCEvBase> events = MakeEvents(code, *cal);
  // The equinoxes, solstices and moon phases, except beside the Roman and
  // French Republican dates.
  std::unique_ptr<TCEvBase> astro;
  if (code != kCodeRoman && code != kCodeRepublican) astro = std::make_unique<TCEvAstro>(*cal);
  if (events) {
    const std::string text = events->YearEvents(true);
    if (!text.empty()) {
      AddLine({}, TDisplay::kTabbed);
      AddLine(text, TDisplay::kParagraph);
    }
  }

  TYearStarts starts(*this, *cal, first, last);
  for (int32_t other = 0; other <= 9; ++other) {
    if (other == code || other == kCodeJulian || other == kCodeRoman) continue;
    if (other == kCodeGregorian && code == kCodeEnglish) continue;
    AddLine({}, TDisplay::kTabbed);
    starts.Write(other);
  }
  AddLine({}, TDisplay::kTabbed);

  // The English sovereigns' regnal years that the year holds.
  if (code == kCodeGregorian || code == kCodeJulian || code == kCodeEnglish) {
    TCalReg reg(todayDayNumber);
    const std::string summary = reg.ReignSummary(*cal, first, last);
    if (!summary.empty()) {
      AddLine(summary, TDisplay::kParagraph);
      AddLine({}, TDisplay::kTabbed);
    }
  }

  std::unique_ptr<TCalBase> companion;
  if (code == kCodeRoman) {
    companion = std::make_unique<TCalJul>(first, 1);
  } else {
    companion = std::make_unique<TCalGreg>(first);
  }

  cal->SetDayNumber(first);
  int32_t previousWeekday = 0;
  const int64_t n = static_cast<int64_t>(last) - first + 1;
  for (int64_t i = 1; i <= n; ++i) {
    const int32_t wd = cal->DayOfWeek();
    if (wd < previousWeekday) AddLine("---", TDisplay::kTabbed);
    previousWeekday = wd;
    const std::string row = cal->AlmanacRow();
    std::string line;
    if (code == kCodeGregorian || code == kCodeEnglish) {
      line = Format("\t%ld%s\t\t", static_cast<long>(i), row.c_str());
    } else {
      const int32_t day = companion->day;
      const int32_t month = companion->MonthInYear();
      line = Format("\t%ld%s\t%d\t%.3s", static_cast<long>(i), row.c_str(), day,
                    companion->MonthName(month, companion->year));
      companion->NextDay();
    }
    if (astro) {
      const std::string text =
          TCEvBase::JoinEventTexts(astro->DayEvents(), events ? events->DayEvents() : std::string());
      if (!text.empty()) line += "   \t" + text;
    }
    AddLine(line, TDisplay::kTabbed);
    if (i < n) cal->NextDay();
  }
  Relayout();
  window.SetCursor(host::TCursor::Arrow);
}

}  // namespace vardex
