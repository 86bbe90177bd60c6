#include "formats/shortforms.h"

#include "base/text.h"
#include "cal/armenian.h"
#include "cal/bahai.h"
#include "cal/byzantine.h"
#include "cal/chinese.h"
#include "cal/ethiopic.h"
#include "cal/gregorian.h"
#include "cal/isoweek.h"
#include "cal/japanese.h"
#include "cal/jewish.h"
#include "cal/julian.h"
#include "cal/mayan.h"
#include "cal/persian.h"
#include "cal/registry.h"
#include "cal/regnal.h"
#include "cal/republican.h"
#include "cal/roman.h"
#include "cal/tabular.h"
#include "cal/umalqura.h"

#include <array>
#include <string_view>
#include <utility>

namespace vardex::formats {

namespace {

// Collects a short form in a fixed buffer and appends it to the output at
// once: many small appends to a std::string cost more than the dates.
class TText {
 public:
  explicit TText(std::string& out) : out(out) {}
  TText(const TText&) = delete;
  TText& operator=(const TText&) = delete;
  ~TText() { out.append(buffer, used); }

  TText& operator+=(char c) {
    if (used == sizeof buffer) Spill();
    buffer[used++] = c;
    return *this;
  }
  TText& operator+=(std::string_view s) {
    for (const char c : s) *this += c;
    return *this;
  }

 private:
  void Spill() {
    out.append(buffer, used);
    used = 0;
  }

  std::string& out;
  char buffer[128];
  std::size_t used = 0;
};

// `value` as printf's "%W.Wd" (or "%0Wd") writes it: at least `width`
// digits; with `blanks`, as "%Wd": blanks before it up to `width` places.
void AppendPadded(int32_t value, int width, TText& out, bool blanks = false) {
  // Filled from the end, then appended at once.
  char text[24];
  char* p = text + sizeof text;
  const char* const end = p;
  uint32_t v = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  do {
    *--p = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  const int limit = width < 16 ? width : 16;
  if (!blanks)
    while (end - p < limit) *--p = '0';
  if (value < 0) *--p = '-';
  if (blanks)
    while (end - p < limit) *--p = ' ';
  for (; p < end; ++p) out += *p;
}

// The text of TCalBase::ShortText, "DD/MM/YYYY ERA", written without
// going through a format: the streams spend most of their time here.
void AppendBaseShortText(const TCalBase& cal, TText& out) {
  if (!cal.IsDefined()) return;
  AppendPadded(cal.day, 2, out);
  out += '/';
  AppendPadded(cal.month, 2, out);
  out += '/';
  AppendPadded(cal.year, 4, out);
  out += ' ';
  out += cal.bc ? "B.C." : cal.eraText;
}

void UmmAlQura(DayNumber day, const TShortContext& context, std::string& sink) {
  TText out(sink);
  AppendBaseShortText(TCalUmq(day, context.ummAlQuraTabular ? umq::Outside::kTabular : umq::Outside::kRefuse),
                      out);
}

// Calendars whose short form is the base one.
template <typename Cal>
void Base(DayNumber day, const TShortContext&, std::string& sink) {
  TText out(sink);
  AppendBaseShortText(Cal(day), out);
}

// The engines' own short forms, written by hand for the same reason;
// "Day %d week %d of %d".
void IsoWeek(DayNumber day, const TShortContext&, std::string& sink) {
  TText out(sink);
  const TCalISO iso(day);
  if (!iso.IsDefined()) return;
  out += "Day ";
  AppendPadded(iso.day, 1, out);
  out += " week ";
  AppendPadded(iso.week, 1, out);
  out += " of ";
  AppendPadded(iso.year, 1, out);
}

// "%2d/%02d/%05d A.M."
void Jewish(DayNumber day, const TShortContext&, std::string& sink) {
  TText out(sink);
  const TCalJew jew(day);
  if (!jew.IsDefined()) return;
  AppendPadded(jew.day, 2, out, true);
  out += '/';
  AppendPadded(jew.MonthInYear(), 2, out);
  out += '/';
  AppendPadded(jew.year, 5, out);
  out += " A.M.";
}

// "%2.2d" for each Long Count digit from the pictun, then ", %2.2d.%2.2d,
// %3.3d" for the tzolkin and the day of the haab year.
void Mayan(DayNumber day, const TShortContext&, std::string& sink) {
  TText out(sink);
  const TCalMay may(day);
  if (!may.IsDefined()) return;
  for (int i = 5; i >= 0; --i) {
    AppendPadded(may.longCount[static_cast<std::size_t>(i)], 2, out);
    if (i > 0) out += '.';
  }
  out += ", ";
  AppendPadded(may.tzolkinNumber, 2, out);
  out += '.';
  AppendPadded(may.tzolkinName, 2, out);
  out += ", ";
  AppendPadded(static_cast<int32_t>(int64_t{may.haabMonth} * 20 + may.day), 3, out);
}

// The Chinese engine keeps the tables of the years it has met: one engine
// serves every day, so a stream of days builds each year's table once.
void Chinese(DayNumber day, const TShortContext&, std::string& sink) {
  TText out(sink);
  thread_local TCalChi chi;
  chi.SetDayNumber(day);
  if (!chi.IsDefined()) return;
  // "%2.2d/%s%d/%d", the month marked "leap " in a leap month.
  AppendPadded(chi.day, 2, out);
  out += '/';
  if (chi.leap) out += "leap ";
  AppendPadded(chi.month, 1, out);
  out += '/';
  AppendPadded(chi.year, 1, out);
}

// The Julian date with the year beginning on 1 January, as the report's
// first Julian line.
void Julian(DayNumber day, const TShortContext&, std::string& sink) {
  TText out(sink);
  AppendBaseShortText(TCalJul(day, 1), out);
}
// As "%.Ns" writes `text`: at most `chars` characters; nothing for null.
void AppendCut(const char* text, std::size_t chars, TText& out) {
  if (!text) return;
  const std::string_view t(text);
  out += t.substr(0, Utf8PrefixBytes(t, chars));
}

// "%2d/%02d/%02d NAME", or the pair of years of joint sovereigns.
void Regnal(DayNumber day, const TShortContext& c, std::string& sink) {
  TText out(sink);
  const TCalReg reg(day, c.today);
  if (!reg.IsDefined()) return;
  const reg::Reign& rec = reg.ReignRecord();
  AppendPadded(reg.day, 2, out, true);
  out += '/';
  AppendPadded(reg.month, 2, out);
  out += '/';
  if (rec.sovereign == reg::kJointPair) {
    AppendCut(reg::YearPairShort(reg.year), std::string_view::npos, out);
  } else {
    AppendPadded(reg.year, 2, out);
  }
  out += ' ';
  AppendCut(rec.name, std::string_view::npos, out);
}

// "COUNT KIND MON. NUMERAL A.D.", the kind cut to four letters and the
// month to three.
void Roman(DayNumber day, const TShortContext& c, std::string& sink) {
  TText out(sink);
  const TCalRom rom(day, c.style);
  if (!rom.IsDefined()) return;
  AppendCut(rom.day == rom::kPridie ? "Prid." : rom::CountName(rom.day), std::string_view::npos, out);
  out += ' ';
  AppendCut(rom::KindAbbreviation(rom.kind), 4, out);
  out += ' ';
  AppendCut(rom::MonthName(rom.month), 3, out);
  out += ". ";
  out += rom::FormatNumeral(rom.year);
  out += " A.D.";
}

// The writer of each reckoning that has a short form.
using TAppend = void (*)(DayNumber day, const TShortContext& context, std::string& out);
constexpr std::pair<TReckoning, TAppend> kWriters[] = {
    {TReckoning::kGregorian, Base<TCalGreg>},
    {TReckoning::kJulian, Julian},
    {TReckoning::kIsoWeek, IsoWeek},
    {TReckoning::kRegnal, Regnal},
    {TReckoning::kRoman, Roman},
    {TReckoning::kRepublican, Base<TCalFrr>},
    {TReckoning::kJewish, Jewish},
    {TReckoning::kIslamic, Base<TCalIsl>},
    {TReckoning::kEgyptian, Base<TCalEgy>},
    {TReckoning::kCoptic, Base<TCalCop>},
    {TReckoning::kSaka, Base<TCalSak>},
    {TReckoning::kMayan, Mayan},
    {TReckoning::kChinese, Chinese},
    {TReckoning::kBahai, Base<TCalBah>},
    {TReckoning::kPersian, Base<TCalPer>},
    {TReckoning::kEthiopic, Base<TCalEth>},
    {TReckoning::kUmmAlQura, UmmAlQura},
    {TReckoning::kByzantine, Base<TCalByz>},
    {TReckoning::kArmenian, Base<TCalArm>},
    {TReckoning::kJapanese, Base<TCalJap>},
};

constexpr TAppend WriterOf(TReckoning id) {
  for (const auto& [reckoning, append] : kWriters)
    if (reckoning == id) return append;
  return nullptr;
}

// Every row shown with a short form has its writer.
static_assert([] {
  for (const TReckoning id : ShownIn<TShown::kShortForm>())
    if (!WriterOf(id)) return false;
  for (const TReckoning id : kMoreOrder)
    if (!WriterOf(id)) return false;
  return true;
}());

template <std::size_t N>
std::vector<TShortForm> FormsOf(const std::array<TReckoning, N>& ids) {
  std::vector<TShortForm> forms;
  for (const TReckoning id : ids) forms.push_back({Reckoning(id).name, WriterOf(id)});
  return forms;
}

}  // namespace

const std::vector<TShortForm>& ShortForms() {
  static const std::vector<TShortForm> forms = FormsOf(ShownIn<TShown::kShortForm>());
  return forms;
}

const std::vector<TShortForm>& MoreShortForms() {
  static const std::vector<TShortForm> forms = FormsOf(kMoreOrder);
  return forms;
}

const TShortForm* FindShortForm(std::string_view name) {
  for (const std::vector<TShortForm>* list : {&ShortForms(), &MoreShortForms()})
    for (const TShortForm& form : *list)
      if (name == form.name) return &form;
  return nullptr;
}

}  // namespace vardex::formats
