#include "cli/edtf.h"

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "cal/gregorian.h"
#include "formats/iso.h"
#include "formats/json.h"

namespace vardex::cli {

using formats::TEdtfBound;
using formats::TEdtfDate;
using formats::TEdtfKind;
using formats::TEdtfPart;
using formats::TEdtfPrecision;
using formats::TEdtfValue;

namespace {

constexpr TEdtfPart kParts[] = {TEdtfPart::kYear, TEdtfPart::kMonth, TEdtfPart::kDay};

const char* PrecisionName(TEdtfPrecision p) {
  switch (p) {
    case TEdtfPrecision::kYear:
      return "year";
    case TEdtfPrecision::kMonth:
      return "month";
    case TEdtfPrecision::kDay:
      return "day";
    case TEdtfPrecision::kGrouping:
      return "grouping";
  }
  return "";
}

const char* BoundName(TEdtfBound b) {
  switch (b) {
    case TEdtfBound::kDay:
      return "day";
    case TEdtfBound::kOpen:
      return "open";
    case TEdtfBound::kUnknown:
      return "unknown";
  }
  return "";
}

const char* KindName(TEdtfKind k) {
  return k == TEdtfKind::kDate ? "date" : k == TEdtfKind::kInterval ? "interval" : "set";
}

// The parts of a date that `has` picks, as names.
template <typename Pick>
std::vector<std::string> Parts(const TEdtfDate& d, Pick has) {
  std::vector<std::string> names;
  for (const TEdtfPart p : kParts)
    if (has(d, static_cast<std::size_t>(p))) names.emplace_back(formats::EdtfPartName(p));
  return names;
}

bool Uncertain(const TEdtfDate& d, std::size_t p) { return d.qualifiers[p].uncertain; }
bool Approximate(const TEdtfDate& d, std::size_t p) { return d.qualifiers[p].approximate; }
bool Unspecified(const TEdtfDate& d, std::size_t p) { return d.unspecified[p]; }

std::string Joined(const std::vector<std::string>& words) {
  std::string out;
  for (std::size_t i = 0; i < words.size(); ++i)
    out += (i == 0 ? "" : i + 1 == words.size() ? " and " : ", ") + words[i];
  return out;
}

std::string DayText(DayNumber n) {
  return Format("%s, Julian Day %lld", formats::IsoText(n).c_str(),
                static_cast<long long>(int64_t{n} - JDOffset));
}

std::string YearText(int64_t y) { return Format("%lld", static_cast<long long>(y)); }

// "a day", "second quarter (April to June) of a year", with what more
// the date says: its years when the digits leave them open, its
// qualifiers, its time.
std::string DateText(const TEdtfDate& d) {
  std::string text;
  if (const formats::TEdtfGrouping* g = formats::EdtfGrouping(d.grouping)) {
    const int32_t last = (g->firstMonth + g->months - 2) % 12 + 1;
    text =
        Format("%s (%d: %s to %s)", g->name, g->code, greg::MonthName(g->firstMonth), greg::MonthName(last));
  } else {
    text = Format("a %s", PrecisionName(d.precision));
  }
  if (d.firstYear != d.lastYear)
    text += Format(d.precision == TEdtfPrecision::kYear ? ", one of %s to %s" : " in a year %s to %s",
                   YearText(d.firstYear).c_str(), YearText(d.lastYear).c_str());
  if (d.significantDigits) text += Format(" (%d significant digits)", d.significantDigits);
  const std::vector<std::string> unspecified = Parts(d, Unspecified);
  if (!unspecified.empty()) text += "; unspecified digits in the " + Joined(unspecified);
  const std::vector<std::string> uncertain = Parts(d, Uncertain);
  if (!uncertain.empty()) text += "; uncertain: " + Joined(uncertain);
  const std::vector<std::string> approximate = Parts(d, Approximate);
  if (!approximate.empty()) text += "; approximate: " + Joined(approximate);
  if (!d.time.empty()) text += "; time " + d.time + ", which leaves the day as written";
  return text;
}

nlohmann::ordered_json DayJson(std::optional<DayNumber> n) {
  return n ? nlohmann::ordered_json(int64_t{*n} - JDOffset) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json IsoJson(std::optional<DayNumber> n) {
  return n ? nlohmann::ordered_json(formats::IsoText(*n)) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json DateJson(const TEdtfDate& d) {
  nlohmann::ordered_json j;
  j["text"] = d.text;
  j["level"] = d.level;
  j["precision"] = PrecisionName(d.precision);
  if (const formats::TEdtfGrouping* g = formats::EdtfGrouping(d.grouping))
    j["grouping"] = {
        {"code", g->code}, {"name", g->name}, {"firstMonth", g->firstMonth}, {"months", g->months}};
  j["year"] = d.year;
  j["firstYear"] = d.firstYear;
  j["lastYear"] = d.lastYear;
  if (d.significantDigits) j["significantDigits"] = d.significantDigits;
  j["uncertain"] = Parts(d, Uncertain);
  j["approximate"] = Parts(d, Approximate);
  j["unspecified"] = Parts(d, Unspecified);
  j["time"] = d.time.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(d.time);
  j["earliest"] = DayJson(d.earliest);
  j["latest"] = DayJson(d.latest);
  j["earliestIso"] = IsoJson(d.earliest);
  j["latestIso"] = IsoJson(d.latest);
  return j;
}

nlohmann::ordered_json OrNull(const std::optional<TEdtfDate>& d) {
  return d ? DateJson(*d) : nlohmann::ordered_json(nullptr);
}

std::string EndText(const std::optional<TEdtfDate>& d, TEdtfBound bound) {
  if (d) return d->text + ", " + DateText(*d);
  return bound == TEdtfBound::kOpen ? "open (..): no end" : "unknown (left empty)";
}

std::string BoundText(std::optional<DayNumber> n, TEdtfBound bound) {
  if (n) return DayText(*n);
  return bound == TEdtfBound::kOpen ? "none, the value is open there" : "unknown";
}

}  // namespace

std::string EdtfText(const TEdtfValue& v) {
  std::string text = Format("Value:     %s\nLevel:     %d\n", v.text.c_str(), v.level);
  switch (v.kind) {
    case TEdtfKind::kDate:
      text += "Kind:      a date: " + DateText(*v.date) + "\n";
      break;
    case TEdtfKind::kInterval:
      text += "Kind:      an interval\n";
      text += "Start:     " + EndText(v.date, v.startBound) + "\n";
      text += "End:       " + EndText(v.end, v.endBound) + "\n";
      break;
    case TEdtfKind::kOneOf:
    case TEdtfKind::kAllOf:
      text += v.kind == TEdtfKind::kOneOf ? "Kind:      a set: one of its members\n"
                                          : "Kind:      a set: all of its members\n";
      for (const formats::TEdtfMember& m : v.members) {
        if (!m.range) {
          text += "Member:    " + m.text + ", " + DateText(*m.from) + "\n";
          continue;
        }
        text += "Member:    " + m.text + ", a range\n";
        text +=
            "  from:    " + (m.from ? m.from->text + ", " + DateText(*m.from) : std::string("open")) + "\n";
        text += "  to:      " + (m.to ? m.to->text + ", " + DateText(*m.to) : std::string("open")) + "\n";
      }
      break;
  }
  text += "Earliest:  " + BoundText(v.earliest, v.earliestBound) + "\n";
  text += "Latest:    " + BoundText(v.latest, v.latestBound) + "\n";
  return text;
}

std::string EdtfJson(const TEdtfValue& v) {
  nlohmann::ordered_json j;
  j["value"] = v.text;
  j["level"] = v.level;
  j["kind"] = KindName(v.kind);
  if (v.kind == TEdtfKind::kOneOf || v.kind == TEdtfKind::kAllOf)
    j["set"] = v.kind == TEdtfKind::kOneOf ? "oneOf" : "allOf";
  j["earliest"] = DayJson(v.earliest);
  j["latest"] = DayJson(v.latest);
  j["earliestIso"] = IsoJson(v.earliest);
  j["latestIso"] = IsoJson(v.latest);
  j["earliestBound"] = BoundName(v.earliestBound);
  j["latestBound"] = BoundName(v.latestBound);
  switch (v.kind) {
    case TEdtfKind::kDate:
      j["date"] = DateJson(*v.date);
      break;
    case TEdtfKind::kInterval:
      j["start"] = OrNull(v.date);
      j["end"] = OrNull(v.end);
      break;
    case TEdtfKind::kOneOf:
    case TEdtfKind::kAllOf:
      j["members"] = nlohmann::ordered_json::array();
      for (const formats::TEdtfMember& m : v.members) {
        if (!m.range) {
          j["members"].push_back(DateJson(*m.from));
          continue;
        }
        j["members"].push_back(
            {{"text", m.text}, {"range", true}, {"from", OrNull(m.from)}, {"to", OrNull(m.to)}});
      }
      break;
  }
  return formats::DumpJson(j);
}

}  // namespace vardex::cli
