#include "ui/gedcomcheck.h"

#include <array>
#include <filesystem>
#include <utility>

#include "base/format.h"
#include "formats/iso.h"
#include "ui/templates.h"

namespace vardex {

namespace {

using host::TControlKind;
using host::TControlTemplate;

constexpr int kWidth = 780;
constexpr std::array<TControlTemplate, 7> kControls = {{
    {TControlKind::Label, TInpGedcomCheck::kSummary, "", 12, 12, kWidth - 24, 18},
    {TControlKind::Table, TInpGedcomCheck::kTable, "", 12, 36, kWidth - 24, 330},
    {TControlKind::Label, ctl::kNote, "", 12, 374, kWidth - 24, 36},
    {TControlKind::Button, TInpGedcomCheck::kSaveCsv, "&Save as CSV...", 12, 418, 130, 28},
    {TControlKind::DefaultButton, host::kIdOk, "&Report", kWidth - 282, 418, 84, 28},
    {TControlKind::Button, host::kIdCancel, "Close", kWidth - 192, 418, 84, 28},
    {TControlKind::Button, ctl::kHelp, "&Help", kWidth - 102, 418, 84, 28},
}};
constexpr host::TDialogTemplate kTemplate{26, "Check GEDCOM File", kWidth, 458, kControls};

std::string Iso(const std::optional<DayNumber>& day) { return day ? formats::IsoText(*day) : std::string(); }

}  // namespace

TInpGedcomCheck::TInpGedcomCheck(std::string s, std::vector<formats::TGedcomDateLine> d, TSaveCsv sv)
    : TInpBase(kTemplate, opt::kNone), summary(std::move(s)), dates(std::move(d)), save(std::move(sv)) {}

void TInpGedcomCheck::TransferToControls() {
  if (!dialog) return;
  dialog->SetText(kSummary, summary);
  host::TTable table;
  table.heads = {"Line",      "Record",   "Path",   "Value",          "Calendar",
                 "Qualifier", "Earliest", "Latest", "Note or problem"};
  table.rows.reserve(dates.size());
  table.marked.reserve(dates.size());
  for (const formats::TGedcomDateLine& d : dates) {
    const formats::TGedcomDate& v = d.date;
    table.rows.push_back({std::to_string(d.line), d.record, d.path, d.value,
                          formats::GedcomCalendarName(v.calendar), v.qualifier, Iso(v.earliest),
                          Iso(v.latest), v.problem.empty() ? v.note : v.problem});
    table.marked.push_back(!v.problem.empty());
  }
  dialog->SetTable(kTable, table);
  if (!dates.empty()) dialog->SetSelection(kTable, 0);
}

void TInpGedcomCheck::Handle(int id, host::TNotify what) {
  if (!dialog) return;
  if (id == kSaveCsv && what == host::TNotify::Clicked) {
    if (save) dialog->SetText(ctl::kNote, save(Csv()));
    return;
  }
  TInpBase::Handle(id, what);
}

bool TInpGedcomCheck::Commit() {
  Settle();
  const int row = dialog->Selection(kTable);
  if (row < 0 || static_cast<std::size_t>(row) >= dates.size()) {
    dialog->SetText(ctl::kNote, "Choose a date for its report.");
    return false;
  }
  const formats::TGedcomDate& v = dates[static_cast<std::size_t>(row)].date;
  const std::optional<DayNumber> day = v.earliest ? v.earliest : v.latest;
  if (!day) {
    dialog->SetText(ctl::kNote, Format("Line %lld names no day%s%s",
                                       static_cast<long long>(dates[static_cast<std::size_t>(row)].line),
                                       v.problem.empty() ? "." : ": ", v.problem.c_str()));
    return false;
  }
  chosen = *day;
  return true;
}

std::string TInpGedcomCheck::Csv() const {
  std::string text = formats::GedcomCsvHeader();
  for (const formats::TGedcomDateLine& d : dates) formats::AppendGedcomCsvRow(d, text);
  return text;
}

std::string GedcomSummary(const std::string& fileName, const formats::TGedcomReader& reader,
                          const std::vector<formats::TGedcomDateLine>& dates) {
  std::size_t problems = 0;
  for (const formats::TGedcomDateLine& d : dates) problems += d.date.problem.empty() ? 0 : 1;
  return Format("%s: %s, GEDCOM %s; %zu date%s, %zu with a problem",
                std::filesystem::path(fileName).filename().string().c_str(),
                formats::CharsetName(reader.Charset()), reader.Version().c_str(), dates.size(),
                dates.size() == 1 ? "" : "s", problems);
}

}  // namespace vardex
