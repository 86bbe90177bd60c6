// The short form of a day in each calendar of the conversion report, for
// the streaming outputs: `convert --short`, the added columns of
// `vardex columns` and the library's date text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cal/calbase.h"

namespace vardex::formats {

struct TShortContext {
  DayNumber today;  // the English regnal years end here
  int32_t style;    // New Year's Day style of the Roman dates
  // Umm al-Qura days beyond its table in the tabular Islamic calendar.
  bool ummAlQuraTabular = false;
};

struct TShortForm {
  const char* name;  // as --to names it
  // Appends the day's short form; nothing when the day lies outside the
  // calendar.
  void (*append)(DayNumber day, const TShortContext& context, std::string& out);
};

// The registry's rows with a short form, in the report's order: the
// columns of `convert --short` and of `columns --to all`.
const std::vector<TShortForm>& ShortForms();
// The more calendars' short forms, written only when named.
const std::vector<TShortForm>& MoreShortForms();
// Either kind by its name as --to writes it; null for none.
const TShortForm* FindShortForm(std::string_view name);

}  // namespace vardex::formats
