#include "formats/iso.h"

#include "base/format.h"
#include "base/input.h"
#include "cal/gregorian.h"
#include "cal/registry.h"

namespace vardex::formats {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The run of digits at `at`, moved past; empty when there is none.
std::string_view Digits(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  return text.substr(start, at - start);
}

// Two digits within [lo, hi] at `at`, moved past.
int32_t TwoDigits(std::string_view text, std::size_t& at, int lo, int hi, const char* what,
                  std::string_view whole) {
  const std::string_view d = Digits(text, at);
  if (d.size() != 2)
    throw TInputError(Format("date '%s' is not of the form YYYY-MM-DD", Shown(whole).c_str()));
  return static_cast<int32_t>(ParseInteger(d, lo, hi, what));
}

// "Z", "+hh:mm", "-hh:mm" or nothing: the zone of a time, which does not
// move the date as written.
void SkipZone(std::string_view text, std::size_t& at, std::string_view whole) {
  if (at == text.size()) return;
  if (text[at] == 'Z') {
    ++at;
    return;
  }
  if (text[at] != '+' && text[at] != '-')
    throw TInputError(Format("date '%s' has a bad time zone", Shown(whole).c_str()));
  ++at;
  TwoDigits(text, at, 0, 23, "zone hour", whole);
  if (at < text.size() && text[at] == ':') {
    ++at;
    TwoDigits(text, at, 0, 59, "zone minute", whole);
  }
}

}  // namespace

bool LooksLikeIsoDate(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  const std::size_t digits = Digits(text, at).size();
  return at < text.size() && text[at] == '-' &&
         (digits == 4 || (digits > 4 && (text[0] == '-' || text[0] == '+')));
}

DayNumber ParseIsoDay(std::string_view text, int64_t firstYear, int64_t lastYear) {
  const std::string_view whole = text;
  if (text.find('/') != std::string_view::npos)
    throw TInputError(Format("'%s' is an interval, not a day", Shown(whole).c_str()));
  std::size_t at = 0;
  const bool signed_ = !text.empty() && (text[0] == '-' || text[0] == '+');
  if (signed_) ++at;
  const std::string_view yearDigits = Digits(text, at);
  if (yearDigits.size() < 4 || (yearDigits.size() > 4 && !signed_))
    throw TInputError(Format("date '%s' is not of the form YYYY-MM-DD", Shown(whole).c_str()));
  int64_t year = ParseInteger(yearDigits, 0, 999999999, "year");
  if (text[0] == '-') year = -year;
  if (year < firstYear || year > lastYear)
    throw TInputError(Format("year %s is outside the accepted range %lld to %lld",
                             Shown(text.substr(0, at)).c_str(), static_cast<long long>(firstYear),
                             static_cast<long long>(lastYear)));
  if (at == text.size()) throw TInputError(Format("'%s' names a year, not a day", Shown(whole).c_str()));
  if (text[at] != '-')
    throw TInputError(Format("date '%s' is not of the form YYYY-MM-DD", Shown(whole).c_str()));
  ++at;
  const int32_t month = TwoDigits(text, at, 1, 12, "month", whole);
  if (at == text.size()) throw TInputError(Format("'%s' names a month, not a day", Shown(whole).c_str()));
  if (text[at] != '-')
    throw TInputError(Format("date '%s' is not of the form YYYY-MM-DD", Shown(whole).c_str()));
  ++at;
  const int32_t day = TwoDigits(text, at, 1, 31, "day", whole);
  if (at < text.size()) {
    if (text[at] != 'T')
      throw TInputError(Format("date '%s' is not of the form YYYY-MM-DD", Shown(whole).c_str()));
    ++at;
    TwoDigits(text, at, 0, 23, "hour", whole);
    for (const char* what : {"minute", "second"}) {
      if (at >= text.size() || text[at] != ':')
        throw TInputError(Format("time of '%s' is not of the form hh:mm:ss", Shown(whole).c_str()));
      ++at;
      TwoDigits(text, at, 0, 59, what, whole);
    }
    if (at < text.size() && (text[at] == '.' || text[at] == ','))
      throw TInputError(
          Format("time of '%s' has a fraction of a second; give whole seconds", Shown(whole).c_str()));
    SkipZone(text, at, whole);
    if (at != text.size())
      throw TInputError(Format("date '%s' is not of the form YYYY-MM-DD", Shown(whole).c_str()));
  }
  // Astronomical year 0 is 1 B.C.
  const int32_t bc = year <= 0 ? 1 : 0;
  const int32_t eraYear = static_cast<int32_t>(year <= 0 ? 1 - year : year);
  TCalGreg cal;
  cal.SetDate(day, month, eraYear, 1, 0, bc);
  const DayNumber n = cal.dayNumber;
  TCalGreg probe;
  if (!probe.SetDayNumber(n) || probe.day != day || probe.month != month || probe.year != eraYear ||
      probe.bc != bc)
    throw TInputError(Format("%s is not a date of the Gregorian calendar", Shown(whole).c_str()));
  return CheckedInRange(n);
}

void AppendIsoText(DayNumber n, std::string& out) {
  const TCalGreg g(n);
  const int64_t year = greg::AstronomicalYear(g.year, g.bc);
  if (year < 0) out += '-';
  if (year > 9999) out += '+';
  // Written by hand: a converted CSV file holds one for every row.
  char digits[24];
  int count = 0;
  for (uint64_t v = static_cast<uint64_t>(year < 0 ? -year : year); v != 0 || count < 4; v /= 10)
    digits[count++] = static_cast<char>('0' + v % 10);
  while (count > 0) out += digits[--count];
  const char tail[6] = {'-', static_cast<char>('0' + g.month / 10), static_cast<char>('0' + g.month % 10),
                        '-', static_cast<char>('0' + g.day / 10),   static_cast<char>('0' + g.day % 10)};
  out.append(tail, sizeof tail);
}

std::string IsoText(DayNumber n) {
  std::string out;
  AppendIsoText(n, out);
  return out;
}

}  // namespace vardex::formats
