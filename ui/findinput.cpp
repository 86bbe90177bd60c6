#include "ui/findinput.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "base/format.h"
#include "base/input.h"
#include "cal/gregorian.h"
#include "cal/julian.h"
#include "cal/registry.h"
#include "ui/templates.h"

namespace vardex {

namespace {

using host::TControlKind;
using host::TControlTemplate;
using tmpl::detail::DropDown;
using tmpl::detail::Edit;
using tmpl::detail::Label;

constexpr int kWidth = 720;
constexpr int kRowTop = 34;
constexpr int kRowStep = 30;
constexpr int kRowsEnd = kRowTop + static_cast<int>(TInpFind::kRows) * kRowStep;
constexpr int kBoundsTop = kRowsEnd + 6;
constexpr int kListTop = kBoundsTop + 76;
constexpr int kListHeight = 220;
constexpr int kNoteTop = kListTop + kListHeight + 8;
constexpr int kButtonTop = kNoteTop + 44;

constexpr std::array<TControlTemplate, 2> ClueRow(std::size_t i) {
  const int y = kRowTop + static_cast<int>(i) * kRowStep;
  return {{DropDown(TInpFind::kKind + static_cast<int>(i), 12, y, 260),
           Edit(TInpFind::kValue + static_cast<int>(i), 280, y, kWidth - 292, "")}};
}

constexpr auto kControls = [] {
  std::array<TControlTemplate, 2 + 2 * TInpFind::kRows + 14> all{};
  std::size_t n = 0;
  all[n++] = Label("Cl&ue", 12, 12, 260);
  all[n++] = Label("Its value (an empty value leaves the row out)", 280, 12, kWidth - 292);
  for (std::size_t i = 0; i < TInpFind::kRows; ++i)
    for (const TControlTemplate& c : ClueRow(i)) all[n++] = c;
  for (const TControlTemplate& c : std::array<TControlTemplate, 14>{{
           Label("Dates &in", 12, kBoundsTop, 200),
           DropDown(TInpFind::kCalendar, 12, kBoundsTop + 20, 200),
           Label("&Since year", 224, kBoundsTop, 110),
           Edit(TInpFind::kSince, 224, kBoundsTop + 20, 110, tmpl::kSignedDigits),
           Label("U&ntil year", 346, kBoundsTop, 110),
           Edit(TInpFind::kUntil, 346, kBoundsTop + 20, 110, tmpl::kSignedDigits),
           {TControlKind::Button, TInpFind::kFind, "&Find", 468, kBoundsTop + 18, 84, 28},
           Label("", 564, kBoundsTop + 22, kWidth - 576, TInpFind::kCount),
           Label("&Days that fit", 12, kListTop - 20, 200),
           {TControlKind::Table, TInpFind::kResults, "", 12, kListTop, kWidth - 24, kListHeight},
           {TControlKind::Label, ctl::kNote, "", 12, kNoteTop, kWidth - 24, 36},
           {TControlKind::DefaultButton, host::kIdOk, "&Report", kWidth - 282, kButtonTop, 84, 28},
           {TControlKind::Button, host::kIdCancel, "Cancel", kWidth - 192, kButtonTop, 84, 28},
           {TControlKind::Button, ctl::kHelp, "&Help", kWidth - 102, kButtonTop, 84, 28},
       }})
    all[n++] = c;
  return all;
}();
constexpr host::TDialogTemplate kTemplate{37, "Find Day", kWidth, kButtonTop + 40, kControls};

bool DayMonthYear(const TReckoningRow& row) {
  return row.form == TInputForm::kGregorian || row.form == TInputForm::kJulian ||
         row.form == TInputForm::kOwnMonths;
}

std::string CalendarLabel(const TReckoningRow& row) { return row.label ? row.label : row.name; }

std::string DateText(const TCalBase& cal) {
  return Format("%d %s %d%s", cal.day, greg::MonthName(cal.month), cal.year, cal.bc ? " B.C." : "");
}

std::string Key(std::string_view what, std::size_t i) {
  return Format("%.*s%zu", static_cast<int>(what.size()), what.data(), i + 1);
}

// A year field: empty for none.
std::optional<int64_t> Year(const std::string& text, const char* what) {
  if (text.empty()) return std::nullopt;
  int64_t v = 0;
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || p != end)
    throw TInputError(Format("the %s year '%s' is not a number", what, text.c_str()));
  return v;
}

std::string Capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

}  // namespace

const std::vector<TClueKind>& ClueKinds() {
  static const std::vector<TClueKind> kinds = [] {
    std::vector<TClueKind> k = {
        {"weekday", "Weekday"},    {"date", "Date"}, {"day", "Day"},
        {"month", "Month"},        {"year", "Year"}, {"feast", "Feast"},
        {"regnal", "Regnal year"}, {"moon", "Moon"}, {"season", "Season"},
    };
    for (const TReckoningRow& row : kReckonings)
      if (DayMonthYear(row)) k.push_back({row.name, "Date in another calendar: " + CalendarLabel(row)});
    for (const TClueKind& r : std::initializer_list<TClueKind>{{"after", "After feast"},
                                                               {"before", "Before feast"},
                                                               {"vigil", "Vigil of"},
                                                               {"morrow", "Morrow of"},
                                                               {"octave", "Octave of"}})
      k.push_back(r);
    return k;
  }();
  return kinds;
}

const std::vector<std::string>& FindCalendars() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const TReckoningRow& row : kReckonings)
      if (DayMonthYear(row)) n.emplace_back(row.name);
    return n;
  }();
  return names;
}

TInpFind::TInpFind(const TSettingsFile& file, DayNumber t) : TInpBase(kTemplate, opt::kNone), today(t) {
  // The clues a document gives most often, in the order they are read.
  rows[0].kind = 0;
  rows[1].kind = 1;
  rows[2].kind = 4;
  rows[3].kind = 5;
  rows[4].kind = 6;
  rows[5].kind = ClueKinds().size() - 5;
  stored = file.ReadString(kFindSection, "Calendar", 64, "\n") != "\n";
  if (!stored) return;
  const std::vector<TClueKind>& kinds = ClueKinds();
  for (std::size_t i = 0; i < kRows; ++i) {
    const std::string key = file.ReadString(kFindSection, Key("Kind", i), 64, "");
    for (std::size_t k = 0; k < kinds.size(); ++k)
      if (kinds[k].key == key) rows[i].kind = k;
    rows[i].value = file.ReadString(kFindSection, Key("Value", i), 256, "");
  }
  const std::string c = file.ReadString(kFindSection, "Calendar", 64, "gregorian");
  const std::vector<std::string>& calendars = FindCalendars();
  if (std::find(calendars.begin(), calendars.end(), c) != calendars.end()) calendar = c;
  // Only a year's characters: a hand-edited file cannot put others in.
  const auto yearText = [&](std::string_view key) {
    std::string v = file.ReadString(kFindSection, key, 12, "");
    return std::all_of(v.begin(), v.end(), [](char ch) { return ch == '-' || (ch >= '0' && ch <= '9'); })
               ? v
               : std::string();
  };
  since = yearText("Since");
  until = yearText("Until");
}

void TInpFind::TransferToControls() {
  if (!dialog) return;
  const std::vector<TClueKind>& kinds = ClueKinds();
  for (std::size_t i = 0; i < kRows; ++i) {
    const int id = kKind + static_cast<int>(i);
    dialog->ClearList(id);
    for (const TClueKind& k : kinds) dialog->AddString(id, k.label);
    dialog->SetSelection(id, static_cast<int>(rows[i].kind));
    dialog->SetText(kValue + static_cast<int>(i), rows[i].value);
  }
  dialog->ClearList(kCalendar);
  const std::vector<std::string>& calendars = FindCalendars();
  for (std::size_t i = 0; i < calendars.size(); ++i) {
    dialog->AddString(kCalendar, CalendarLabel(*FindReckoning(calendars[i])));
    if (calendars[i] == calendar) dialog->SetSelection(kCalendar, static_cast<int>(i));
  }
  dialog->SetText(kSince, since);
  dialog->SetText(kUntil, until);
  FillResults();
}

void TInpFind::ReadControls() {
  if (!dialog) return;
  const std::size_t kindCount = ClueKinds().size();
  for (std::size_t i = 0; i < kRows; ++i) {
    const int sel = dialog->Selection(kKind + static_cast<int>(i));
    if (sel >= 0 && static_cast<std::size_t>(sel) < kindCount) rows[i].kind = static_cast<std::size_t>(sel);
    rows[i].value = dialog->Text(kValue + static_cast<int>(i));
  }
  const int sel = dialog->Selection(kCalendar);
  const std::vector<std::string>& calendars = FindCalendars();
  if (sel >= 0 && static_cast<std::size_t>(sel) < calendars.size())
    calendar = calendars[static_cast<std::size_t>(sel)];
  since = dialog->Text(kSince);
  until = dialog->Text(kUntil);
}

finder::TFindRequest TInpFind::Request() const {
  finder::TFindRequest request;
  for (const TRow& r : rows) {
    // A value of blanks alone leaves the row out too.
    if (r.value.find_first_not_of(' ') == std::string::npos) continue;
    request.clues.push_back(ClueKinds()[r.kind].key + "=" + r.value);
  }
  request.in = calendar;
  request.since = Year(since, "since");
  request.until = Year(until, "until");
  request.today = today;
  return request;
}

std::string TInpFind::RowText(const finder::TFoundDay& d) const {
  const TCalGreg greg(d.day);
  const TCalJul jul(d.day, 1);
  std::string line =
      Format("%s %s Gregorian, %s Julian, JD %lld", WeekdayNameOf(WeekdayOf(d.day), 0),
             DateText(greg).c_str(), DateText(jul).c_str(), static_cast<long long>(d.day) - JDOffset);
  for (const finder::TFoundClue& c : d.clues)
    line += " | " + c.clue.substr(0, c.clue.find('=')) + ": " + c.value;
  return line;
}

std::string TInpFind::RequestKey() const {
  std::string key = calendar + "|" + since + "|" + until;
  for (const TRow& r : rows)
    if (r.value.find_first_not_of(' ') != std::string::npos)
      key += "|" + ClueKinds()[r.kind].key + "=" + r.value;
  return key;
}

bool TInpFind::Search() {
  found.clear();
  total = 0;
  countText.clear();
  stored = true;
  try {
    searched = RequestKey();
    const finder::TFindRequest request = Request();
    if (request.clues.empty()) {
      searched.clear();
      FillResults();
      dialog->SetText(ctl::kNote, "Give a clue: choose its kind and type its value.");
      return false;
    }
    found = finder::Find(request);
  } catch (const std::exception& e) {
    // OK asks again, and so tells the same.
    searched.clear();
    found.clear();
    FillResults();
    dialog->SetText(ctl::kNote, Capitalised(e.what()));
    return false;
  }
  total = found.size();
  if (total == 0)
    countText = "No day fits.";
  else if (total == 1)
    countText = "1 day fits.";
  else if (total <= kShown)
    countText = Format("%zu days fit.", total);
  else
    countText = Format("First %zu of %zu days shown.", kShown, total);
  // The dialog lives as long as the window: it keeps only the days shown.
  if (total > kShown) {
    found.resize(kShown);
    found.shrink_to_fit();
  }
  FillResults();
  // Enter then reports the day chosen, whatever had the focus.
  if (!found.empty()) dialog->SetFocus(kResults);
  dialog->SetText(ctl::kNote, total > kShown  ? "More days fit than the list shows: add a clue or "
                                                "give the years to search."
                              : found.empty() ? "No day fits all the clues."
                                              : "Choose a day for its report.");
  return true;
}

void TInpFind::FillResults() {
  if (!dialog) return;
  host::TTable table;
  table.heads = {"Day"};
  const std::size_t n = std::min(found.size(), kShown);
  table.rows.reserve(n);
  for (std::size_t i = 0; i < n; ++i) table.rows.push_back({RowText(found[i])});
  table.marked.assign(n, false);
  dialog->SetTable(kResults, table);
  if (n > 0) dialog->SetSelection(kResults, 0);
  dialog->SetText(kCount, countText);
}

void TInpFind::Handle(int id, host::TNotify what) {
  if (!dialog) return;
  if (id == kFind && what == host::TNotify::Clicked) {
    ReadControls();
    Search();
    return;
  }
  TInpBase::Handle(id, what);
}

bool TInpFind::Commit() {
  Settle();
  ReadControls();
  // Enter in changed clues finds their days first.
  if (RequestKey() != searched) {
    Search();
    return false;
  }
  const int row = dialog->Selection(kResults);
  if (row < 0 || static_cast<std::size_t>(row) >= std::min(found.size(), kShown)) {
    dialog->SetText(ctl::kNote,
                    found.empty() ? "No day fits all the clues." : "Choose a day for its report.");
    return false;
  }
  chosen = found[static_cast<std::size_t>(row)].day;
  return true;
}

void TInpFind::WriteSettings(TSettingsFile& file) const {
  if (!stored) return;
  const std::vector<TClueKind>& kinds = ClueKinds();
  for (std::size_t i = 0; i < kRows; ++i) {
    file.WriteString(kFindSection, Key("Kind", i), kinds[rows[i].kind].key);
    file.WriteString(kFindSection, Key("Value", i), rows[i].value);
  }
  file.WriteString(kFindSection, "Calendar", calendar);
  file.WriteString(kFindSection, "Since", since);
  file.WriteString(kFindSection, "Until", until);
}

}  // namespace vardex
