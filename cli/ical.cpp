#include "cli/ical.h"

#include <ostream>
#include <string>
#include <vector>

#include "cli/args.h"
#include "cli/inputs.h"
#include "cli/output.h"
#include "formats/ical.h"

namespace vardex::cli {

namespace {

// "--" and a kind.
std::string KindFlag(const std::string& kind) { return "--" + kind; }

}  // namespace

// An option for each kind, then those of every command.
const std::vector<TFlagSpec>& IcalFlags() {
  static const std::vector<std::string> kindFlags = [] {
    std::vector<std::string> names;
    for (const std::string& kind : formats::IcalKinds()) names.push_back(KindFlag(kind));
    return names;
  }();
  static const std::vector<TFlagSpec> flags = [] {
    std::vector<TFlagSpec> all;
    for (const std::string& name : kindFlags) all.push_back({name.c_str(), 0});
    all.insert(all.end(), {{"--today", 1}, {"-o", 1}, {"--output", 1}, {"--help", 0}, {"-h", 0}});
    return all;
  }();
  return flags;
}

namespace {}  // namespace

int Ical(const std::vector<std::string>& words, std::ostream& out) {
  // Help wins over any other word, as with the report commands.
  for (const std::string& w : words)
    if (w == "--help" || w == "-h") return -1;
  const TArgs args = SplitArgs(words, IcalFlags(), "ical", AllFlags());
  if (args.positional.size() != 1) throw TUsageError("'ical' expects YEAR");
  const int32_t year = static_cast<int32_t>(
      ParseInteger(args.positional[0], formats::kFirstIcalYear, formats::kLastIcalYear, "year"));
  const DayNumber today = args.Has("--today") ? ParseIsoDate(*args.Value("--today")) : LocalToday();
  const std::string* outShort = args.Value("-o");
  const std::string* outLong = args.Value("--output");
  if (outShort && outLong) throw TUsageError("option '-o' given twice");

  std::vector<std::string> kinds;
  for (const std::string& kind : formats::IcalKinds())
    if (args.Has(KindFlag(kind))) kinds.push_back(kind);
  const std::string text = formats::IcalCalendar(year, kinds, today);

  TOutput output(out, outShort ? outShort : outLong);
  output.Pending() = text;
  output.Finish();
  return 0;
}

}  // namespace vardex::cli
