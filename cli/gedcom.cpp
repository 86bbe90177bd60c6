#include "cli/gedcom.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>

#include "base/format.h"
#include "base/input.h"
#include "base/text.h"
#include "cli/inputs.h"
#include "cli/lines.h"
#include "cli/output.h"
#include "formats/gedcomfile.h"
#include "formats/iso.h"

namespace vardex::cli {

namespace {

const std::vector<TFlagSpec> kGedcomFlags = {
    {"--json", 0}, {"--csv", 0}, {"--today", 1}, {"-o", 1}, {"--output", 1}, {"--help", 0}, {"-h", 0},
};

// The whole input, FILE or standard input for "-".
std::string ReadInput(const std::string& name, std::istream& in) {
  std::ifstream file;
  std::istream* source = &in;
  if (name != "-") {
    std::error_code ec;
    if (std::filesystem::is_directory(name, ec))
      throw TUsageError("cannot read '" + Shown(name) + "': Is a directory");
    file.open(name, std::ios::binary);
    if (!file) throw TUsageError("cannot read '" + Shown(name) + "'");
    source = &file;
  }
  std::string bytes;
  char block[1 << 16];
  while (source->read(block, sizeof block) || source->gcount() > 0)
    bytes.append(block, static_cast<std::size_t>(source->gcount()));
  if (std::string why = StandardInputFailure(*source); !why.empty())
    throw TUsageError("cannot read standard input: " + why);
  if (source->bad()) throw TUsageError("cannot read '" + Shown(name) + "'");
  return bytes;
}

void AppendNumber(int64_t value, std::string& out) {
  char digits[24];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, static_cast<std::size_t>(end - digits));
}

int64_t JulianDay(DayNumber day) { return static_cast<int64_t>(day) - JDOffset; }

// A JSON string of decoded text, which is UTF-8 throughout; escaped as the
// program's JSON writer escapes.
void AppendJsonString(std::string_view s, std::string& out) {
  constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

// A sentence from the date reader, which may quote the value: through the
// JSON writer, which replaces what is not UTF-8.
void AppendJsonSentence(const std::string& s, std::string& out) {
  if (s.empty()) {
    out += "null";
    return;
  }
  out += nlohmann::ordered_json(s).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AppendJsonDay(const std::optional<DayNumber>& day, bool iso, std::string& out) {
  if (!day) {
    out += "null";
  } else if (iso) {
    out += '"';
    formats::AppendIsoText(*day, out);
    out += '"';
  } else {
    AppendNumber(JulianDay(*day), out);
  }
}

void AppendJsonRow(const formats::TGedcomDateLine& d, std::string& out) {
  out += "{\"line\":";
  AppendNumber(d.line, out);
  out += ",\"record\":";
  AppendJsonString(d.record, out);
  out += ",\"path\":";
  AppendJsonString(d.path, out);
  out += ",\"value\":";
  AppendJsonString(d.value, out);
  out += ",\"calendar\":";
  AppendJsonString(formats::GedcomCalendarName(d.date.calendar), out);
  out += ",\"qualifier\":";
  if (d.date.qualifier.empty()) {
    out += "null";
  } else {
    AppendJsonString(d.date.qualifier, out);
  }
  out += ",\"earliest\":";
  AppendJsonDay(d.date.earliest, false, out);
  out += ",\"latest\":";
  AppendJsonDay(d.date.latest, false, out);
  out += ",\"earliestIso\":";
  AppendJsonDay(d.date.earliest, true, out);
  out += ",\"latestIso\":";
  AppendJsonDay(d.date.latest, true, out);
  out += ",\"note\":";
  AppendJsonSentence(d.date.note, out);
  out += ",\"problem\":";
  AppendJsonSentence(d.date.problem, out);
  out += '}';
}

constexpr const char* kTextHeader =
    "line\trecord\tpath\tvalue\tcalendar\tqualifier\tearliest\tlatest\tnote\n";

// Text that can hold neither a tab nor a line end, nor drive a terminal.
void AppendTextField(std::string_view s, std::string& out) {
  bool plain = true;
  for (const char c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || static_cast<unsigned char>(c) >= 0x80)
      plain = false;
  if (plain) {
    out += s;
  } else {
    out += PrintableText(s, false);
  }
}

void AppendTextDay(const std::optional<DayNumber>& day, std::string& out) {
  if (!day) return;
  formats::AppendIsoText(*day, out);
  out += " (JD ";
  AppendNumber(JulianDay(*day), out);
  out += ')';
}

void AppendTextRow(const formats::TGedcomDateLine& d, std::string& out) {
  AppendNumber(d.line, out);
  out += '\t';
  AppendTextField(d.record, out);
  out += '\t';
  AppendTextField(d.path, out);
  out += '\t';
  AppendTextField(d.value, out);
  out += '\t';
  out += formats::GedcomCalendarName(d.date.calendar);
  out += '\t';
  AppendTextField(d.date.qualifier, out);
  out += '\t';
  AppendTextDay(d.date.earliest, out);
  out += '\t';
  AppendTextDay(d.date.latest, out);
  out += '\t';
  if (!d.date.problem.empty()) {
    out += "problem: ";
    AppendTextField(d.date.problem, out);
    if (!d.date.note.empty()) out += "; ";
  }
  AppendTextField(d.date.note, out);
  out += '\n';
}

enum class TForm { kText, kJson, kCsv };

}  // namespace

const std::vector<TFlagSpec>& GedcomFlags() { return kGedcomFlags; }

int Gedcom(const std::vector<std::string>& words, std::istream& in, std::ostream& out, std::ostream& err) {
  for (const std::string& w : words)
    if (w == "--help" || w == "-h") return -1;
  const TArgs args = SplitArgs(words, kGedcomFlags, "gedcom", AllFlags());
  if (args.positional.size() != 1) throw TUsageError("'gedcom' expects FILE or '-'");
  if (args.Has("--json") && args.Has("--csv")) throw TUsageError("--json and --csv cannot be used together");
  const TForm form = args.Has("--json") ? TForm::kJson : args.Has("--csv") ? TForm::kCsv : TForm::kText;
  const DayNumber today = args.Has("--today") ? ParseIsoDate(*args.Value("--today")) : LocalToday();
  const std::string* outLong = args.Value("--output");
  const std::string* outShort = args.Value("-o");
  if (outLong && outShort) throw TUsageError("option '-o' given twice");

  const std::string& name = args.positional[0];
  // The file checked is only ever read.
  if (const std::string* to = outShort ? outShort : outLong; to && name != "-" && *to != "-") {
    std::error_code ec;
    if (std::filesystem::equivalent(name, *to, ec))
      throw TUsageError("-o names the file read, '" + Shown(name) + "', which 'gedcom' never writes");
  }
  const std::string shownName = name == "-" ? "standard input" : "'" + Shown(name) + "'";
  std::optional<formats::TGedcomReader> reader;
  {
    const std::string bytes = ReadInput(name, in);
    try {
      reader.emplace(bytes);
    } catch (const TInputError& e) {
      throw TUsageError("cannot read " + shownName + ": " + e.what());
    }
  }

  TOutput sink(out, outShort ? outShort : outLong);
  std::string& text = sink.Pending();
  const char* encoding = formats::CharsetName(reader->Charset());
  if (form == TForm::kJson) {
    text += "{\"file\":";
    text +=
        nlohmann::ordered_json(name).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    text += ",\"encoding\":";
    AppendJsonString(encoding, text);
    text += ",\"version\":";
    AppendJsonString(reader->Version(), text);
    text += ",\"dates\":[";
  } else if (form == TForm::kCsv) {
    text += formats::GedcomCsvHeader();
  } else {
    text += (name == "-" ? std::string("standard input") : PrintableText(name, false)) + ": " + encoding +
            ", GEDCOM ";
    AppendTextField(reader->Version(), text);
    text += '\n';
    text += kTextHeader;
  }

  int status = 0;
  bool first = true;
  formats::TGedcomDateLine date;
  while (reader->Next(date, today)) {
    if (!date.date.problem.empty()) status = 1;
    switch (form) {
      case TForm::kJson:
        if (!first) text += ',';
        AppendJsonRow(date, text);
        break;
      case TForm::kCsv:
        formats::AppendGedcomCsvRow(date, text);
        break;
      case TForm::kText:
        AppendTextRow(date, text);
        break;
    }
    first = false;
    sink.Written();
  }
  if (form == TForm::kJson) text += "]}\n";
  sink.Finish();
  if (const int64_t bad = reader->MalformedLines(); bad > 0) {
    err << "vardex: " << shownName << ": "
        << (bad == 1 ? std::string("a line is not LEVEL [@XREF@] TAG [VALUE] or skips a level")
                     : Format("%lld lines are not LEVEL [@XREF@] TAG [VALUE] or skip a level",
                              static_cast<long long>(bad)))
        << " (the first: line " << reader->FirstMalformedLine() << ")\n";
    status = 1;
  }
  return status;
}

}  // namespace vardex::cli
