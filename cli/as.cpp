#include "cli/as.h"

#include "base/text.h"

namespace vardex::cli {

namespace {

// "iso, edtf, gedcom, gedcom7, tei, wikidata" and the like.
template <typename Names>
std::string NameList(const Names& names) {
  std::string list;
  for (const auto& n : names) list += (list.empty() ? "" : ", ") + std::string(n.name);
  return list;
}

}  // namespace

const std::vector<TFlagSpec>& AsFlags() {
  static const std::vector<TFlagSpec> flags = {{"--as", 1}, {"--in", 1}};
  return flags;
}

std::optional<TAsOption> ReadAsOption(const TArgs& args) {
  const std::string* format = args.Value("--as");
  const std::string* calendar = args.Value("--in");
  if (!format) {
    if (calendar) throw TUsageError("option '--in' needs --as gedcom, gedcom7 or tei");
    return std::nullopt;
  }
  TAsOption as{};
  bool known = false;
  for (const formats::TWriteAsName& n : formats::kWriteAsNames)
    if (*format == n.name) {
      as.format = n.format;
      known = true;
    }
  if (!known)
    throw TUsageError("unknown format '" + Shown(*format) + "' for --as; the formats are " +
                      NameList(formats::kWriteAsNames));
  // The report's own options have nothing to act on in one line.
  for (const char* option : {"--json", "--short", "--place", "--mark", "--style", "--more", "--calendars"})
    if (args.Has(option)) throw TUsageError("option '" + std::string(option) + "' cannot be used with --as");
  if (calendar) {
    if (!formats::TakesCalendar(as.format))
      throw TUsageError("option '--in' does not apply to --as " + *format +
                        ", only to gedcom, gedcom7 and tei");
    known = false;
    for (const formats::TWriteInName& n : formats::kWriteInNames)
      if (*calendar == n.name) {
        as.in = n.calendar;
        known = true;
      }
    if (!known)
      throw TUsageError("unknown calendar '" + Shown(*calendar) + "' for --in; the calendars are " +
                        NameList(formats::kWriteInNames));
  }
  return as;
}

void AppendAsLine(const TAsOption& as, DayNumber day, bool oem, std::string& out) {
  std::string line = formats::WriteAs(day, as.format, as.in);
  out += oem ? Utf8ToCp850(line) : line;
  out += '\n';
}

}  // namespace vardex::cli
