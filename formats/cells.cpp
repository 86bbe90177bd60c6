#include "formats/cells.h"

#include <algorithm>
#include <array>
#include <optional>
#include <tuple>
#include <vector>

#include "base/format.h"
#include "base/input.h"
#include "base/text.h"
#include "cal/registry.h"
#include "formats/iso.h"

namespace vardex::formats {

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '/' || c == '.' || c == '-'; }

std::string Folded(std::string_view s) { return FoldName(s); }

}  // namespace

std::string ColumnInputs() {
  std::string names;
  for (const TReckoning id : kColumnsFromOrder)
    names += (names.empty() ? "" : " ") + std::string(Reckoning(id).name);
  return names;
}

TDateCellReader::TDateCellReader(const std::string& from) {
  const TReckoningRow* row = FindReckoning(from);
  if (row &&
      std::find(kColumnsFromOrder.begin(), kColumnsFromOrder.end(), row->id) != kColumnsFromOrder.end()) {
    switch (row->form) {
      case TInputForm::kJulianDays:
        kind = TKind::kJulianDay;
        return;
      case TInputForm::kIsoDates:
        kind = TKind::kIso;
        return;
      default:
        if (!row->make) break;
        eras = row->form == TInputForm::kGregorian || row->form == TInputForm::kJulian;
        gregorian = row->form == TInputForm::kGregorian;
        japanese = row->form == TInputForm::kJapanese;
        cal = row->make();
        probe = row->make();
        return;
    }
  }
  throw TInputError(Format("'--from %s' is not a reckoning columns reads (%s)", Shown(from).c_str(),
                           ColumnInputs().c_str()));
}

TDateCellReader::~TDateCellReader() = default;

bool TDateCellReader::Read(std::string_view cell, DayNumber& day) {
  cell = TrimBlanks(cell);
  if (cell.empty()) return false;
  switch (kind) {
    case TKind::kJulianDay:
      day = static_cast<DayNumber>(ParseInteger(cell, kFirstJulianDay, kLastJulianDay, "Julian Day") +
                                   JDOffset);
      return true;
    case TKind::kIso:
      day = ParseIsoDay(cell);
      return true;
    case TKind::kDayMonthYear:
      // A signed year or a time of day is ISO 8601 or EDTF.
      if (gregorian && LooksLikeIsoDate(cell) &&
          (cell[0] == '-' || cell[0] == '+' || cell.find('T') != std::string_view::npos)) {
        day = ParseIsoDay(cell);
        return true;
      }
      day = ReadDayMonthYear(cell);
      return true;
  }
  return false;
}

DayNumber TDateCellReader::ReadDayMonthYear(std::string_view cell) {
  // The words and where each lies in the cell.
  struct TWord {
    std::size_t start, end;
  };
  std::array<TWord, 12> words{};
  std::size_t count = 0;
  for (std::size_t i = 0; i < cell.size();) {
    while (i < cell.size() && IsSeparator(cell[i])) ++i;
    if (i == cell.size()) break;
    const std::size_t start = i;
    while (i < cell.size() && !IsSeparator(cell[i])) ++i;
    if (count == words.size()) throw TInputError("'" + Shown(cell) + "' is not a date");
    words[count++] = {start, i};
  }
  auto word = [&](std::size_t k) { return cell.substr(words[k].start, words[k].end - words[k].start); };

  // A trailing era: BC, B.C., BCE, AD, A.D., CE.
  int32_t bc = 0;
  const char last = count > 0 ? cell[words[count - 1].start] : '0';
  const bool eraWritten = (last >= 'A' && last <= 'Z') || (last >= 'a' && last <= 'z');
  for (const auto& [era, letters, isBC] :
       {std::tuple{"bc", 1, true}, std::tuple{"bce", 1, true}, std::tuple{"ad", 1, false},
        std::tuple{"ce", 1, false}, std::tuple{"b c", 2, true}, std::tuple{"b c e", 3, true},
        std::tuple{"a d", 2, false}}) {
    const std::size_t n = static_cast<std::size_t>(letters);
    if (!eraWritten || count < 3 + n) continue;
    std::string tail;
    for (std::size_t k = count - n; k < count; ++k) tail += (tail.empty() ? "" : " ") + Folded(word(k));
    if (tail != era) continue;
    if (!eras)
      throw TInputError(
          Format("the %s calendar has no era '%s'", cal->Name(), Shown(word(count - n)).c_str()));
    bc = isBC ? 1 : 0;
    count -= n;
    break;
  }
  // A Japanese date ends with its era, as its short form writes it.
  int32_t era = 0;
  if (japanese) {
    const std::optional<int32_t> found = count > 0 ? jap::FindEra(word(count - 1)) : std::nullopt;
    if (!found)
      throw TInputError("'" + Shown(cell) +
                        "' has no Japanese era (Meiji, Taisho, Showa, Heisei or Reiwa) at its end");
    era = *found;
    --count;
  }
  if (count < 3) throw TInputError("'" + Shown(cell) + "' is not a date: expected day, month and year");

  // The year comes first when it is written with three digits or more.
  const bool yearFirst = word(0).size() >= 3 && AllDigits(word(0));
  const std::string_view dayText = yearFirst ? word(count - 1) : word(0);
  const std::string_view yearText = yearFirst ? word(0) : word(count - 1);
  std::string_view monthText = cell.substr(words[0].end, words[count - 1].start - words[0].end);
  while (!monthText.empty() && IsSeparator(monthText.front())) monthText.remove_prefix(1);
  while (!monthText.empty() && IsSeparator(monthText.back())) monthText.remove_suffix(1);

  const int32_t year =
      static_cast<int32_t>(ParseInteger(yearText, cal->FirstYear(), cal->LastYear(), "year"));
  const int32_t dayOfMonth = static_cast<int32_t>(ParseInteger(dayText, 1, 31, "day"));
  int32_t month = 0;
  if (AllDigits(monthText)) {
    month = static_cast<int32_t>(ParseInteger(monthText, 1, 20, "month"));
  } else {
    std::vector<const char*> names;
    for (int32_t m = 1; m <= 20; ++m) {
      const char* name = cal->MonthName(m, year);
      if (!name) break;
      names.push_back(name);
    }
    month = MatchName(monthText, names, true);
    if (month == 0) throw TInputError("unknown month '" + Shown(monthText) + "'");
  }
  if (japanese) {
    if (const char* problem = jap::DateProblem(dayOfMonth, month, year, era))
      throw TInputError(Format("'%s' is not a date: %s", Shown(cell).c_str(), problem));
    cal->SetDate(dayOfMonth, month, year, era, 0, 0);
    return CheckedInRange(cal->dayNumber);
  }
  cal->SetDate(dayOfMonth, month, year, eras ? 1 : 0, 0, bc);
  const DayNumber n = cal->dayNumber;
  const bool inside = probe->SetDayNumber(n) && probe->IsDefined();
  if (!inside || probe->day != dayOfMonth || probe->MonthInYear() != month || probe->year != year ||
      probe->bc != bc)
    throw TInputError(Format("'%s' is %s the %s calendar", Shown(cell).c_str(),
                             inside ? "not a date of" : "outside", cal->Name()));
  return CheckedInRange(n);
}

}  // namespace vardex::formats
