#include "cli/shortforms.h"

#include "cal/bahai.h"
#include "cal/chinese.h"
#include "cal/gregorian.h"
#include "cal/isoweek.h"
#include "cal/jewish.h"
#include "cal/julian.h"
#include "cal/mayan.h"
#include "cal/regnal.h"
#include "cal/republican.h"
#include "cal/roman.h"
#include "cal/tabular.h"
#include "cli/args.h"

namespace vardex::cli {

namespace {

void AppendDefined(const TCalBase& cal, std::string& out) {
  if (cal.IsDefined()) out += cal.ShortText();
}

template <typename Cal>
void Plain(DayNumber day, const TShortContext&, std::string& out) {
  AppendDefined(Cal(day), out);
}

// The Julian date with the year beginning on 1 January, as the report's
// first Julian line.
void Julian(DayNumber day, const TShortContext&, std::string& out) { AppendDefined(TCalJul(day, 1), out); }
void Regnal(DayNumber day, const TShortContext& c, std::string& out) {
  AppendDefined(TCalReg(day, c.today), out);
}
void Roman(DayNumber day, const TShortContext& c, std::string& out) {
  AppendDefined(TCalRom(day, c.style), out);
}

}  // namespace

const std::vector<TShortForm>& ShortForms() {
  static const std::vector<TShortForm> forms = {
      {"gregorian", Plain<TCalGreg>},
      {"julian", Julian},
      {"isoweek", Plain<TCalISO>},
      {"regnal", Regnal},
      {"roman", Roman},
      {"republican", Plain<TCalFrr>},
      {"jewish", Plain<TCalJew>},
      {"islamic", Plain<TCalIsl>},
      {"egyptian", Plain<TCalEgy>},
      {"coptic", Plain<TCalCop>},
      {"saka", Plain<TCalSak>},
      {"mayan", Plain<TCalMay>},
      {"chinese", Plain<TCalChi>},
      {"bahai", Plain<TCalBah>},
  };
  return forms;
}

std::vector<const TShortForm*> ShortFormsOf(const std::string& list) {
  std::vector<const TShortForm*> chosen;
  if (FoldName(list) == "all") {
    for (const TShortForm& f : ShortForms()) chosen.push_back(&f);
    return chosen;
  }
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    const std::string name = FoldName(list.substr(start, comma - start));
    const TShortForm* found = nullptr;
    for (const TShortForm& f : ShortForms())
      if (name == f.name) found = &f;
    if (!found)
      throw TUsageError("unknown calendar '" + Shown(list.substr(start, comma - start)) + "' in --to");
    chosen.push_back(found);
    start = comma + 1;
  }
  return chosen;
}

}  // namespace vardex::cli
