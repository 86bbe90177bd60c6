#include "formats/gedcomfile.h"

#include <charconv>
#include <optional>

#include "base/format.h"
#include "base/input.h"
#include "base/text.h"
#include "formats/csv.h"
#include "formats/iso.h"

namespace vardex::formats {

namespace {

// One line split: LEVEL [@XREF@] TAG [VALUE].
struct TLine {
  bool blank = false;
  bool split = false;  // false: the line is not of that form
  int level = -1;      // -1 when the line has no level number
  std::string_view xref, tag, value;
  // A line that cannot be split but whose first word after any level and
  // xref is DATE: the value after it.
  bool looksLikeDate = false;
};

bool IsSpace(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsTagChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsDigit(c) || c == '_'; }

void SkipSpaces(std::string_view s, std::size_t& i) {
  while (i < s.size() && IsSpace(s[i])) ++i;
}

// A line that cannot be split is still a DATE line when, after an optional
// number and an optional @...@, its first word is DATE.
void LookForDate(std::string_view s, std::size_t i, TLine& l) {
  while (i < s.size() && IsDigit(s[i])) ++i;
  SkipSpaces(s, i);
  if (i < s.size() && s[i] == '@') {
    const std::size_t close = s.find('@', i + 1);
    if (close != std::string_view::npos) i = close + 1;
    SkipSpaces(s, i);
  }
  const std::string_view rest = s.substr(i);
  if (rest == "DATE" || rest.substr(0, 5) == "DATE ") {
    l.looksLikeDate = true;
    l.value = rest.size() > 5 ? rest.substr(5) : std::string_view();
  }
}

TLine SplitLine(std::string_view s) {
  TLine l;
  std::size_t i = 0;
  // Leading blanks are tolerated, as GEDCOM 5.5.1 asks of readers.
  SkipSpaces(s, i);
  if (i == s.size()) {
    l.blank = true;
    return l;
  }
  const std::size_t start = i;
  std::size_t digits = 0;
  int level = 0;
  while (i < s.size() && IsDigit(s[i]) && digits < 3) {
    level = level * 10 + (s[i] - '0');
    ++i;
    ++digits;
  }
  if (digits == 0 || digits > 2 || i == s.size() || !IsSpace(s[i])) {
    if (digits > 0 && digits <= 2) l.level = level;
    LookForDate(s, start, l);
    return l;
  }
  l.level = level;
  SkipSpaces(s, i);
  if (i < s.size() && s[i] == '@') {
    const std::size_t close = s.find('@', i + 1);
    if (close == std::string_view::npos || close == i + 1 || close + 1 == s.size() ||
        !IsSpace(s[close + 1])) {
      LookForDate(s, start, l);
      return l;
    }
    l.xref = s.substr(i, close + 1 - i);
    i = close + 1;
    SkipSpaces(s, i);
  }
  const std::size_t tagStart = i;
  while (i < s.size() && IsTagChar(s[i])) ++i;
  if (i == tagStart || (i < s.size() && s[i] != ' ')) {
    LookForDate(s, start, l);
    return l;
  }
  l.tag = s.substr(tagStart, i - tagStart);
  if (i < s.size()) l.value = s.substr(i + 1);
  l.split = true;
  return l;
}

// What the header says of the file: its CHAR and HEAD.GEDC.VERS values.
struct THeader {
  std::optional<std::string> charset;
  std::optional<std::string> version;
};

std::string Trimmed(std::string_view s) { return std::string(TrimBlanks(s)); }

// Reads the HEAD record of text whose line structure is ASCII: every set
// but UTF-16, before decoding, and UTF-16 after.
THeader ScanHeader(std::string_view text) {
  THeader h;
  bool inHead = false;
  bool inGedc = false;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    const TLine l = SplitLine(text.substr(at, end - at));
    at = end + 1;
    if (l.blank) continue;
    if (!l.split) {
      if (!inHead) break;
      continue;
    }
    if (l.level == 0) {
      if (inHead) break;
      if (l.tag != "HEAD") break;
      inHead = true;
      continue;
    }
    if (l.level == 1) {
      inGedc = l.tag == "GEDC";
      if (l.tag == "CHAR" && !h.charset) h.charset = Trimmed(l.value);
    } else if (l.level == 2 && inGedc && l.tag == "VERS" && !h.version) {
      h.version = Trimmed(l.value);
    }
  }
  return h;
}

// The set a CHAR value names; UNICODE is UTF-16, its byte order given by
// the byte order mark.
std::optional<TCharset> NamedCharset(const std::string& name) {
  std::string upper;
  for (const char c : name) upper += AsciiUpper(c);
  if (upper == "ANSEL") return TCharset::kAnsel;
  if (upper == "UTF-8" || upper == "UTF8") return TCharset::kUtf8;
  if (upper == "UNICODE") return TCharset::kUtf16Le;
  if (upper == "ASCII") return TCharset::kAscii;
  if (upper == "IBMPC") return TCharset::kIbmPc;
  if (upper == "ANSI") return TCharset::kAnsi;
  return std::nullopt;
}

bool IsUtf16(TCharset c) { return c == TCharset::kUtf16Le || c == TCharset::kUtf16Be; }

}  // namespace

std::string GedcomCsvHeader() {
  return "line,record,path,value,calendar,qualifier,earliest,latest,earliestIso,latestIso,note,problem\n";
}

void AppendGedcomCsvRow(const TGedcomDateLine& d, std::string& out) {
  const auto number = [&out](int64_t value) {
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, static_cast<std::size_t>(end - digits));
  };
  number(d.line);
  for (const std::string_view field :
       {std::string_view(d.record), std::string_view(d.path), std::string_view(d.value),
        std::string_view(GedcomCalendarName(d.date.calendar)), std::string_view(d.date.qualifier)}) {
    out += ',';
    AppendCsvField(field, out);
  }
  for (const auto& day : {d.date.earliest, d.date.latest}) {
    out += ',';
    if (day) number(static_cast<int64_t>(*day) - JDOffset);
  }
  for (const auto& day : {d.date.earliest, d.date.latest}) {
    out += ',';
    if (day) AppendIsoText(*day, out);
  }
  for (const std::string* sentence : {&d.date.note, &d.date.problem}) {
    out += ',';
    AppendCsvField(*sentence, out);
  }
  out += '\n';
}

TGedcomReader::TGedcomReader(std::string_view bytes) {
  std::optional<TCharset> bom;
  std::size_t bomSize = 0;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    bom = TCharset::kUtf8;
    bomSize = 3;
  } else if (bytes.substr(0, 2) == "\xFF\xFE") {
    bom = TCharset::kUtf16Le;
    bomSize = 2;
  } else if (bytes.substr(0, 2) == "\xFE\xFF") {
    bom = TCharset::kUtf16Be;
    bomSize = 2;
  }
  const std::string_view body = bytes.substr(bomSize);
  if (!bom && body.size() >= 2 && (body[0] == '\0' || body[1] == '\0'))
    throw TInputError(
        "it begins as UTF-16 without a byte order mark, which cannot be read: GEDCOM's UTF-16 (CHAR "
        "UNICODE) begins with one");

  const auto refuse = [&](const std::string& declaration, const TDecodeFault& f) {
    return TInputError(Format("%s, but line %lld (byte offset %zu) holds %s", declaration.c_str(),
                              static_cast<long long>(f.line), f.offset + bomSize, f.what.c_str()));
  };

  THeader header;
  std::optional<TDecodeFault> utf16Fault;
  if (bom && IsUtf16(*bom)) {
    utf16Fault = DecodeToUtf8(body, *bom, text);
    // The header is read from what decoded, for the message.
    header = ScanHeader(text);
  } else {
    header = ScanHeader(body);
  }
  if (header.version) {
    version = *header.version;
    if (version.rfind("7.", 0) == 0) dateVersion = TGedcomVersion::k70;
  }
  const bool seven = dateVersion == TGedcomVersion::k70;

  std::optional<TCharset> declared;
  std::string declaration;
  if (header.charset) {
    declaration = "it declares CHAR " + Shown(*header.charset);
    declared = NamedCharset(*header.charset);
    if (!declared)
      throw TInputError(
          declaration +
          ", a character set GEDCOM does not define (ANSEL, UTF-8, UNICODE, ASCII, and the older "
          "IBMPC and ANSI)");
    if (seven && *declared != TCharset::kUtf8)
      throw TInputError("it is GEDCOM " + Shown(version) + ", which is always UTF-8, but " +
                        declaration.substr(3));
  } else if (seven) {
    declaration = "it is GEDCOM " + Shown(version) + ", which is always UTF-8";
  } else if (bom) {
    declaration = Format("it has no CHAR line and begins with a %s byte order mark", CharsetName(*bom));
  } else {
    declaration = "it has no CHAR line, so it is ANSEL, the GEDCOM 5.5.1 default";
  }

  if (bom) {
    const bool agrees = IsUtf16(*bom) ? (declared ? IsUtf16(*declared) : !seven)
                                      : (!declared || *declared == TCharset::kUtf8);
    if (!agrees)
      throw TInputError(
          Format("%s, but begins with a %s byte order mark", declaration.c_str(), CharsetName(*bom)));
    charset = *bom;
  } else if (declared) {
    if (IsUtf16(*declared)) throw TInputError(declaration + ", but has no UTF-16 byte order mark");
    charset = *declared;
  } else {
    charset = seven ? TCharset::kUtf8 : TCharset::kAnsel;
  }

  if (IsUtf16(charset)) {
    if (utf16Fault) throw refuse(declaration, *utf16Fault);
  } else if (const std::optional<TDecodeFault> f = DecodeToUtf8(body, charset, text)) {
    throw refuse(declaration, *f);
  }
}

bool TGedcomReader::Next(TGedcomDateLine& out, DayNumber today) {
  // The next line without its end, counted.
  const auto take = [this] {
    std::size_t end = at;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    const std::string_view raw = std::string_view(text).substr(at, end - at);
    at = end;
    if (at < text.size() && text[at] == '\r') {
      ++at;
      if (at < text.size() && text[at] == '\n') ++at;
    } else if (at < text.size()) {
      ++at;
    }
    ++line;
    return raw;
  };
  const auto countMalformed = [this] {
    if (malformed++ == 0) firstMalformed = line;
  };

  while (at < text.size()) {
    const TLine l = SplitLine(take());
    if (l.blank) continue;
    std::string structure;
    std::string_view value = l.value;
    if (!l.split) {
      if (!l.looksLikeDate) {
        countMalformed();
        continue;
      }
      structure = l.level < 0 ? "the line has no level number, so its place in the record is unknown"
                              : "the line is not LEVEL [@XREF@] TAG [VALUE]";
      out.path = "DATE";
    } else {
      const auto level = static_cast<std::size_t>(l.level);
      if (level > tags.size()) {
        structure = tags.empty()
                        ? Format(
                              "level %zu comes before any level 0 line, so its place in the record "
                              "is unknown",
                              level)
                        : Format("level %zu follows level %zu, so its place in the record is unknown", level,
                                 tags.size() - 1);
        tags.resize(level, "?");
      } else {
        tags.resize(level);
      }
      tags.push_back(l.tag);
      if (level == 0) record = std::string(l.xref.empty() ? l.tag : l.xref);
      if (l.tag != "DATE") {
        if (!structure.empty()) countMalformed();
        continue;
      }
      out.path.clear();
      for (const std::string_view tag : tags) {
        if (!out.path.empty()) out.path += '.';
        out.path += tag;
      }
    }
    out.line = line;
    out.record = record;
    out.value = value;

    // CONT and CONC lines one level down carry on the value.
    if (l.split) {
      for (;;) {
        const std::size_t before = at;
        const int64_t lineBefore = line;
        if (at >= text.size()) break;
        const TLine next = SplitLine(take());
        if (!next.split || next.level != l.level + 1 || (next.tag != "CONT" && next.tag != "CONC")) {
          at = before;
          line = lineBefore;
          break;
        }
        if (next.tag == "CONT") out.value += '\n';
        out.value += next.value;
      }
    }

    out.date = ParseGedcomDate(out.value, dateVersion, today);
    if (!structure.empty())
      out.date.problem = out.date.problem.empty() ? structure : structure + "; " + out.date.problem;
    return true;
  }
  return false;
}

}  // namespace vardex::formats
