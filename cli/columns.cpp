#include "cli/columns.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <istream>
#include <ostream>
#include <tuple>

#include "base/format.h"
#include "cal/registry.h"
#include "cli/args.h"
#include "cli/inputs.h"
#include "cli/iso.h"
#include "cli/output.h"
#include "cli/shortforms.h"

namespace vardex::cli {

TCsvReader::TCsvReader(std::istream& in) : in(in) {
  if (Peek() == 0xEF && size - at >= 3 && static_cast<unsigned char>(buffer[at + 1]) == 0xBB &&
      static_cast<unsigned char>(buffer[at + 2]) == 0xBF) {
    at += 3;
    byteOrderMark = true;
  }
}

int TCsvReader::Peek() {
  if (at == size) {
    at = 0;
    try {
      size = static_cast<std::size_t>(in.rdbuf() ? in.rdbuf()->sgetn(buffer.data(), buffer.size()) : 0);
    } catch (const std::exception&) {
      // The library reports some read errors by throwing.
      throw TUsageError(Format("cannot read the input after line %lld", static_cast<long long>(line)));
    }
    if (size == 0) return -1;
  }
  return static_cast<unsigned char>(buffer[at]);
}

int TCsvReader::Get() {
  const int c = Peek();
  if (c < 0) return c;
  ++at;
  if (c == '\n') ++line;
  return c;
}

void TCsvReader::CheckLength(const std::string& field) const {
  if (field.size() > kMaxField)
    throw TUsageError(Format("row beginning on line %lld: a field longer than %zu MiB",
                             static_cast<long long>(recordLine), kMaxField >> 20));
}

bool TCsvReader::Next(std::vector<std::string>& fields, std::size_t& count) {
  count = 0;
  if (Peek() < 0) return false;
  recordLine = line;
  auto newField = [&]() -> std::string& {
    if (count == fields.size()) fields.emplace_back();
    std::string& f = fields[count++];
    f.clear();
    return f;
  };
  std::string* field = &newField();
  bool atFieldStart = true;
  for (;;) {
    const int c = Get();
    if (c < 0 || c == '\n') break;
    if (c == '\r') {
      const bool lf = Peek() == '\n';
      if (lf) Get();
      if (firstRecord) crlf = lf;
      break;
    }
    if (c == ',') {
      field = &newField();
      atFieldStart = true;
      continue;
    }
    if (c == '"' && atFieldStart) {
      for (;;) {
        const int q = Get();
        if (q < 0)
          throw TUsageError(Format("row beginning on line %lld: a quoted field is not closed",
                                   static_cast<long long>(recordLine)));
        if (q == '"') {
          if (Peek() != '"') break;
          Get();
        }
        *field += static_cast<char>(q);
        if ((field->size() & 0xFFFF) == 0) CheckLength(*field);
      }
      CheckLength(*field);
      atFieldStart = false;
      continue;
    }
    // Read on a block at a time while the byte needs no thought.
    *field += static_cast<char>(c);
    atFieldStart = false;
    while (at < size) {
      const char b = buffer[at];
      if (b == ',' || b == '\n' || b == '\r' || b == '"') break;
      std::size_t end = at + 1;
      while (end < size && buffer[end] != ',' && buffer[end] != '\n' && buffer[end] != '\r' &&
             buffer[end] != '"')
        ++end;
      field->append(buffer.data() + at, end - at);
      at = end;
    }
    CheckLength(*field);
  }
  firstRecord = false;
  return true;
}

namespace {

// One pass over the field: most need no quotes.
bool NeedsQuotes(std::string_view field) {
  for (const char c : field)
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  return false;
}

}  // namespace

void AppendCsvField(std::string_view field, std::string& out) {
  if (!NeedsQuotes(field)) {
    out += field;
    return;
  }
  out += '"';
  for (const char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '/' || c == '.' || c == '-'; }

bool AllDigits(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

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
        cal = row->make();
        probe = row->make();
        return;
    }
  }
  throw TUsageError(Format("'--from %s' is not a reckoning columns reads (%s)", Shown(from).c_str(),
                           ColumnInputs().c_str()));
}

TDateCellReader::~TDateCellReader() = default;

bool TDateCellReader::Read(std::string_view cell, DayNumber& day) {
  cell = Trimmed(cell);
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
    if (count == words.size()) throw TUsageError("'" + Shown(cell) + "' is not a date");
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
      throw TUsageError(
          Format("the %s calendar has no era '%s'", cal->Name(), Shown(word(count - n)).c_str()));
    bc = isBC ? 1 : 0;
    count -= n;
    break;
  }
  if (count < 3) throw TUsageError("'" + Shown(cell) + "' is not a date: expected day, month and year");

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
    if (month == 0) throw TUsageError("unknown month '" + Shown(monthText) + "'");
  }
  cal->SetDate(dayOfMonth, month, year, eras ? 1 : 0, 0, bc);
  const DayNumber n = cal->dayNumber;
  const bool inside = probe->SetDayNumber(n) && probe->IsDefined();
  if (!inside || probe->day != dayOfMonth || probe->MonthInYear() != month || probe->year != year ||
      probe->bc != bc)
    throw TUsageError(Format("'%s' is %s the %s calendar", Shown(cell).c_str(),
                             inside ? "not a date of" : "outside", cal->Name()));
  return n;
}

namespace {

const std::vector<TFlagSpec> kColumnsFlags = {
    {"--from", 1}, {"--column", 1}, {"--to", 1},   {"--style", 1}, {"--today", 1},
    {"-o", 1},     {"--output", 1}, {"--help", 0}, {"-h", 0},
};

// Where the rows go: standard output a block at a time, or a file made
// whole at the end.
class TRowSink {
 public:
  TRowSink(std::ostream& out, const std::string* path) : out(out) {
    if (!path) return;
    toFile = true;
    if (std::string problem = file.Open(*path); !problem.empty()) throw TUsageError(problem);
  }

  std::string& Buffer() { return buffer; }

  void Flush() {
    if (buffer.empty()) return;
    if (toFile) {
      file.Write(buffer);
    } else {
      out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      out.flush();
    }
    buffer.clear();
  }

  // Writes what is held to standard output before the run stops; a file is
  // left as it was.
  void Abandon() {
    if (!toFile) Flush();
  }

  void MaybeFlush() {
    if (buffer.size() >= 1 << 16) Flush();
  }

  void Finish() {
    Flush();
    if (toFile) {
      if (std::string problem = file.Commit(); !problem.empty()) throw TUsageError(problem);
    } else if (!out) {
      throw TUsageError("cannot write to standard output");
    }
  }

 private:
  std::ostream& out;
  bool toFile = false;
  TOutputFile file;
  std::string buffer;
};

// The count of rows on standard error when it is a terminal and the input
// is long, rewritten in place.
class TProgress {
 public:
  explicit TProgress(std::ostream& err) : err(err), shown(&err == &std::cerr && ::isatty(STDERR_FILENO)) {}
  ~TProgress() { Clear(); }

  void Row(int64_t row) {
    if (!shown || row < kFirst || row % kStep != 0) return;
    err << "\rvardex: columns: " << row << " rows" << std::flush;
    onScreen = true;
  }

  // Before a message of its own, and at the end.
  void Clear() {
    if (!onScreen) return;
    err << "\r\033[K" << std::flush;
    onScreen = false;
  }

 private:
  static constexpr int64_t kFirst = 100000;
  static constexpr int64_t kStep = 1 << 16;
  std::ostream& err;
  bool shown;
  bool onScreen = false;
};

// The 1-based column that NAME or N names in the header.
std::size_t FindColumn(const std::string& which, const std::vector<std::string>& header, std::size_t count) {
  if (AllDigits(which) || (!which.empty() && which[0] == '-'))
    return static_cast<std::size_t>(ParseInteger(which, 1, static_cast<int64_t>(count), "column"));
  for (std::size_t i = 0; i < count; ++i)
    if (header[i] == which) return i + 1;
  for (std::size_t i = 0; i < count; ++i)
    if (FoldName(Trimmed(header[i])) == FoldName(Trimmed(which))) return i + 1;
  throw TUsageError("no column '" + Shown(which) + "' in the header row");
}

void AppendNumber(int64_t value, std::string& out) {
  char digits[24];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, static_cast<std::size_t>(end - digits));
}

}  // namespace

int Columns(const std::vector<std::string>& words, std::istream& in, std::ostream& out, std::ostream& err) {
  // Help wins over any other word, as with the report commands.
  for (const std::string& w : words)
    if (w == "--help" || w == "-h") return -1;
  const TArgs args = SplitArgs(words, kColumnsFlags);
  if (!args.Has("--from")) throw TUsageError("'columns' needs --from CALENDAR");
  if (!args.Has("--column")) throw TUsageError("'columns' needs --column NAME or N");
  if (args.positional.size() > 1) throw TUsageError("'columns' reads one FILE or '-'");
  TDateCellReader reader(*args.Value("--from"));
  const std::vector<const TShortForm*> forms = ShortFormsOf(args.Has("--to") ? *args.Value("--to") : "all");
  int32_t style = 1;
  if (const std::string* v = args.Value("--style"))
    style = static_cast<int32_t>(ParseInteger(*v, 1, 4, "New Year's Day style"));
  const DayNumber today = args.Has("--today") ? ParseIsoDate(*args.Value("--today")) : LocalToday();
  const TShortContext context{today, style};
  const std::string* outLong = args.Value("--output");
  const std::string* outShort = args.Value("-o");
  if (outLong && outShort) throw TUsageError("option '-o' given twice");

  std::ifstream file;
  std::istream* source = &in;
  const std::string inputName = args.positional.empty() ? "-" : args.positional[0];
  if (inputName != "-") {
    std::error_code ec;
    if (std::filesystem::is_directory(inputName, ec))
      throw TUsageError("cannot read '" + Shown(inputName) + "': Is a directory");
    file.open(inputName, std::ios::binary);
    if (!file) throw TUsageError("cannot read '" + Shown(inputName) + "'");
    source = &file;
  }
  TCsvReader csv(*source);
  std::vector<std::string> fields;
  std::size_t count = 0;
  if (!csv.Next(fields, count)) throw TUsageError("'" + Shown(inputName) + "' is empty: no header row");
  const std::size_t column = FindColumn(*args.Value("--column"), fields, count);
  const std::size_t width = count;
  const char* lineEnd = csv.UsesCrLf() ? "\r\n" : "\n";

  TRowSink sink(out, outShort ? outShort : outLong);
  std::string& text = sink.Buffer();
  if (csv.HadByteOrderMark()) text += "\xEF\xBB\xBF";
  auto appendRow = [&](std::size_t n) {
    for (std::size_t i = 0; i < std::max(n, width); ++i) {
      if (i) text += ',';
      if (i < n) AppendCsvField(fields[i], text);
    }
  };
  appendRow(count);
  // The added columns are named as the reckonings they hold.
  for (const TReckoning added : {TReckoning::kJulianDay, TReckoning::kIso})
    text += std::string(",") + Reckoning(added).name;
  for (const TShortForm* f : forms) text += std::string(",") + f->name;
  text += lineEnd;

  TProgress progress(err);
  int status = 0;
  int64_t row = 1;
  std::string message;
  std::string shortText;
  for (;;) {
    try {
      if (!csv.Next(fields, count)) break;
    } catch (const TUsageError&) {
      // The rows already written stay.
      progress.Clear();
      sink.Abandon();
      throw;
    }
    ++row;
    progress.Row(row);
    // A blank line stays a blank line.
    if (count == 1 && fields[0].empty()) {
      text += lineEnd;
      continue;
    }
    DayNumber day = 0;
    bool dated = false;
    message.clear();
    try {
      if (column > count) throw TUsageError(Format("the row has no column %zu", column));
      dated = reader.Read(fields[column - 1], day);
    } catch (const TUsageError& e) {
      message = e.what();
    }
    appendRow(count);
    if (dated) {
      text += ',';
      AppendNumber(static_cast<int64_t>(day) - JDOffset, text);
      text += ',';
      AppendIsoText(day, text);
      for (const TShortForm* f : forms) {
        text += ',';
        // Written in place, and quoted afterwards in the rare case it must be.
        const std::size_t start = text.size();
        f->append(day, context, text);
        if (NeedsQuotes(std::string_view(text).substr(start))) {
          shortText.assign(text, start);
          text.resize(start);
          AppendCsvField(shortText, text);
        }
      }
    } else {
      text.append(2 + forms.size(), ',');
    }
    text += lineEnd;
    if (!message.empty()) {
      status = 1;
      progress.Clear();
      err << "vardex: row " << row << ": " << message << "\n";
    }
    sink.MaybeFlush();
  }
  progress.Clear();
  sink.Finish();
  return status;
}

}  // namespace vardex::cli
