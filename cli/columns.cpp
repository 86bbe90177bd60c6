#include "cli/columns.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <istream>
#include <ostream>

#include "base/format.h"
#include "base/input.h"
#include "base/text.h"
#include "cal/registry.h"
#include "cli/args.h"
#include "cli/inputs.h"
#include "cli/lines.h"
#include "cli/output.h"
#include "cli/placereport.h"
#include "cli/places.h"
#include "cli/shortforms.h"
#include "formats/cells.h"
#include "formats/csv.h"
#include "formats/iso.h"

namespace vardex::cli {

namespace {

const std::vector<TFlagSpec> kColumnsFlags = {
    {"--from", 1}, {"--column", 1}, {"--to", 1},   {"--style", 1}, {"--today", 1},
    {"-o", 1},     {"--output", 1}, {"--help", 0}, {"-h", 0},      {"--place", 1},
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
    if (FoldName(TrimBlanks(header[i])) == FoldName(TrimBlanks(which))) return i + 1;
  throw TUsageError("no column '" + Shown(which) + "' in the header row");
}

// An added column: a calendar's short form, or with --place the date as
// written there or its dual form.
enum class TPlaceColumn { kNone, kPlace, kDual };
struct TAddedColumn {
  const TShortForm* form = nullptr;
  TPlaceColumn placeColumn = TPlaceColumn::kNone;
};

constexpr const char* kPlaceColumn = "place";
constexpr const char* kDualColumn = "dual";

// The columns --to names, in its order; "all" is every calendar, and the
// place's two columns after them when there is a place.
std::vector<TAddedColumn> AddedColumns(const std::string& list, const place::TPlace* where) {
  std::vector<TAddedColumn> added;
  if (FoldName(list) == "all") {
    for (const TShortForm* f : ShortFormsOf(list)) added.push_back({f, TPlaceColumn::kNone});
    if (where) added.insert(added.end(), {{nullptr, TPlaceColumn::kPlace}, {nullptr, TPlaceColumn::kDual}});
    return added;
  }
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    const std::string name = list.substr(start, comma - start);
    const std::string folded = FoldName(name);
    if (folded == kPlaceColumn || folded == kDualColumn) {
      if (!where) throw TUsageError("column '" + folded + "' in --to needs --place PLACE");
      added.push_back({nullptr, folded == kPlaceColumn ? TPlaceColumn::kPlace : TPlaceColumn::kDual});
    } else {
      // "all" stands only alone.
      if (folded == "all") throw TUsageError("unknown calendar '" + Shown(name) + "' in --to");
      added.push_back({ShortFormsOf(name).front(), TPlaceColumn::kNone});
    }
    start = comma + 1;
  }
  return added;
}

void AppendNumber(int64_t value, std::string& out) {
  char digits[24];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, static_cast<std::size_t>(end - digits));
}

}  // namespace

const std::vector<TFlagSpec>& ColumnsFlags() { return kColumnsFlags; }

int Columns(const std::vector<std::string>& words, std::istream& in, std::ostream& out, std::ostream& err) {
  // Help wins over any other word, as with the report commands.
  for (const std::string& w : words)
    if (w == "--help" || w == "-h") return -1;
  const TArgs args = SplitArgs(words, kColumnsFlags, "columns", AllFlags());
  if (!args.Has("--from")) throw TUsageError("'columns' needs --from CALENDAR");
  if (!args.Has("--column")) throw TUsageError("'columns' needs --column NAME or N");
  if (args.positional.size() > 1) throw TUsageError("'columns' reads one FILE or '-'");
  formats::TDateCellReader reader(*args.Value("--from"));
  const place::TPlace* where = args.Has("--place") ? &PlaceOption(*args.Value("--place")) : nullptr;
  const std::vector<TAddedColumn> forms = AddedColumns(args.Has("--to") ? *args.Value("--to") : "all", where);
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
  // Standard input that cannot be read is named as such, not taken for
  // its end.
  auto checkRead = [&] {
    if (std::string why = StandardInputFailure(*source); !why.empty())
      throw TUsageError("cannot read standard input: " + why);
  };
  formats::TCsvReader csv(*source);
  std::vector<std::string> fields;
  std::size_t count = 0;
  if (!csv.Next(fields, count)) {
    checkRead();
    throw TUsageError("'" + Shown(inputName) + "' is empty: no header row");
  }
  const std::size_t column = FindColumn(*args.Value("--column"), fields, count);
  const std::size_t width = count;
  const char* lineEnd = csv.UsesCrLf() ? "\r\n" : "\n";

  TOutput sink(out, outShort ? outShort : outLong);
  std::string& text = sink.Pending();
  if (csv.HadByteOrderMark()) text += "\xEF\xBB\xBF";
  auto appendRow = [&](std::size_t n) {
    for (std::size_t i = 0; i < std::max(n, width); ++i) {
      if (i) text += ',';
      if (i < n) formats::AppendCsvField(fields[i], text);
    }
  };
  appendRow(count);
  // The added columns are named as the reckonings they hold.
  for (const TReckoning added : {TReckoning::kJulianDay, TReckoning::kIso})
    text += std::string(",") + Reckoning(added).name;
  for (const TAddedColumn& f : forms)
    text += std::string(",") + (f.form                                  ? f.form->name
                                : f.placeColumn == TPlaceColumn::kPlace ? kPlaceColumn
                                                                        : kDualColumn);
  text += lineEnd;

  TProgress progress(err);
  int status = 0;
  int64_t row = 1;
  std::string message;
  std::string shortText;
  for (;;) {
    try {
      if (!csv.Next(fields, count)) {
        checkRead();
        break;
      }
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
      formats::AppendIsoText(day, text);
      for (const TAddedColumn& f : forms) {
        text += ',';
        // Written in place, and quoted afterwards in the rare case it must be.
        const std::size_t start = text.size();
        if (f.form) {
          f.form->append(day, context, text);
        } else if (f.placeColumn == TPlaceColumn::kPlace) {
          text += PlaceWritten(*where, day);
        } else {
          text += PlaceDual(*where, day).value_or("");
        }
        if (formats::CsvNeedsQuotes(std::string_view(text).substr(start))) {
          shortText.assign(text, start);
          text.resize(start);
          formats::AppendCsvField(shortText, text);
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
    sink.Written();
  }
  progress.Clear();
  sink.Finish();
  return status;
}

}  // namespace vardex::cli
