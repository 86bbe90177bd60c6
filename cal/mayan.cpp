#include "cal/mayan.h"

#include "base/arith.h"
#include "base/format.h"

namespace vardex {

namespace may {

namespace {

constexpr std::array<const char*, 20> kTzolkinNames = {
    "Imix",  "Ik", "Akbal", "Kan", "Chiccan", "Cimi", "Manik", "Lamat",  "Muluc", "Oc",
    "Chuen", "Eb", "Ben",   "Ix",  "Men",     "Cib",  "Caban", "Etznab", "Cauac", "Ahau",
};

constexpr std::array<const char*, 19> kHaabMonths = {
    "Pop", "Uo",  "Zip", "Zotz",   "Tzec", "Xul", "Yaxkin", "Mol",   "Chen",  "Yax",
    "Zac", "Ceh", "Mac", "Kankin", "Muan", "Pax", "Kayab",  "Cumhu", "Uayeb",
};

// Days since 8 Cumhu in the haab cycle.
int64_t HaabPosition(int64_t month, int64_t day) { return (20 * month + day + 17) % 365; }

// Days since 4 Ahau in the tzolkin cycle.
int64_t TzolkinPosition(int64_t number, int64_t name) {
  return ((((2 * number - 2 * name + 39) % 13) * 20) + name + 100) % 260;
}

// Days from the start of a 52-year cycle for a tzolkin and haab position.
int64_t CyclePosition(int64_t T, int64_t h) { return h + 365 * ((T - h + 364) % 52); }

}  // namespace

const char* TzolkinName(int32_t index) {
  if (index < 1 || index > 20) return nullptr;
  return kTzolkinNames[static_cast<std::size_t>(index - 1)];
}

const char* HaabMonthName(int32_t month) {
  if (month < 0 || month > 18) return nullptr;
  return kHaabMonths[static_cast<std::size_t>(month)];
}

bool IsValidRound(const RoundDate& r) {
  return r.tzolkinNumber >= 1 && r.tzolkinNumber <= 13 && r.tzolkinName >= 1 && r.tzolkinName <= 20 &&
         r.haabMonth >= 0 && r.haabMonth <= kUayeb && r.haabDay >= 0 &&
         r.haabDay <= (r.haabMonth == kUayeb ? 4 : 19);
}

bool OccursInRound(const RoundDate& r) {
  const int64_t h = HaabPosition(r.haabMonth, r.haabDay);
  const int64_t z = TzolkinPosition(r.tzolkinNumber, r.tzolkinName);
  return (z + 365 - h) % 5 == 0;
}

RoundDate NearestRealRound(const RoundDate& r) {
  const int64_t p = int64_t{r.haabMonth} * 20 + r.haabDay;  // place in the haab year
  const int64_t h = HaabPosition(r.haabMonth, r.haabDay);
  const int64_t z = TzolkinPosition(r.tzolkinNumber, r.tzolkinName);
  const int64_t c = (z + 365 - h) % 5;
  if (c == 0) return r;
  const int64_t correction = c <= 2 ? c : c - 5;
  const int64_t moved = FloorMod<int64_t>(p + correction, 365);
  RoundDate out = r;
  out.haabMonth = static_cast<int32_t>(moved / 20);
  out.haabDay = static_cast<int32_t>(moved % 20);
  return out;
}

int32_t RoundPosition(const RoundDate& r) {
  return static_cast<int32_t>(
      CyclePosition(TzolkinPosition(r.tzolkinNumber, r.tzolkinName), HaabPosition(r.haabMonth, r.haabDay)));
}

std::optional<DayNumber> LatestRoundDay(const RoundDate& r, DayNumber onOrBefore) {
  const int64_t since = int64_t{onOrBefore} - kFirstDay - RoundPosition(r);
  if (since < 0) return std::nullopt;
  return static_cast<DayNumber>(onOrBefore - since % kCycleDays);
}

}  // namespace may

void TCalMay::SetDate(int32_t t, int32_t k, int32_t m, int32_t d, int32_t r, int32_t) {
  tzolkinNumber = t;
  tzolkinName = k;
  haabMonth = m;
  day = d;
  cycleCount = r;
  month = 0;
  year = 0;
  bc = 0;
  const int64_t h = may::HaabPosition(m, d);
  const int64_t T = may::TzolkinPosition(t, k);
  const int64_t n = may::CyclePosition(T, h) + int64_t{may::kCycleDays} * r + may::kFirstDay;
  dayNumber = static_cast<DayNumber>(n);
  ComputeLongCount();
}

bool TCalMay::SetDayNumber(DayNumber n) {
  dayNumber = n;
  if (!IsDefined()) return false;
  ComputeRound();
  ComputeLongCount();
  return true;
}

void TCalMay::SetLongCount(const std::array<int32_t, 6>& digits) {
  longCount = digits;
  int64_t a = digits[5];
  for (int i = 4; i >= 0; --i)
    a = a * may::kRadix[static_cast<std::size_t>(i)] + digits[static_cast<std::size_t>(i)];
  dayNumber = static_cast<DayNumber>(a + may::kFirstDay);
  ComputeRound();
}

void TCalMay::GetCycleDate(int32_t& t, int32_t& k, int32_t& m, int32_t& d, int32_t& r) const {
  t = tzolkinNumber;
  k = tzolkinName;
  m = haabMonth;
  d = day;
  r = cycleCount;
}

int32_t TCalMay::LordOfTheNight() const {
  return static_cast<int32_t>((int64_t{dayNumber} - JDOffset + 3) % 9 + 1);
}

void TCalMay::ComputeLongCount() {
  int64_t a = int64_t{dayNumber} - may::kFirstDay;
  for (std::size_t i = 0; i < may::kRadix.size(); ++i) {
    longCount[i] = static_cast<int32_t>(a % may::kRadix[i]);
    a /= may::kRadix[i];
  }
  longCount[5] = static_cast<int32_t>(a);
}

void TCalMay::ComputeRound() {
  const int64_t a = int64_t{dayNumber} - may::kFirstDay;
  cycleCount = static_cast<int32_t>(a / may::kCycleDays);
  const int64_t b = a % may::kCycleDays;
  tzolkinNumber = static_cast<int32_t>((b + 3) % 13 + 1);
  tzolkinName = static_cast<int32_t>((b + 19) % 20 + 1);
  const int64_t h = (b + 348) % 365;
  haabMonth = static_cast<int32_t>(h / 20);
  day = static_cast<int32_t>(h % 20);
  month = 0;
  year = 0;
  bc = 0;
}

std::string TCalMay::ShortText() const {
  return Format("%2.2d.%2.2d.%2.2d.%2.2d.%2.2d.%2.2d, %2.2d.%2.2d, %3.3d", longCount[5], longCount[4],
                longCount[3], longCount[2], longCount[1], longCount[0], tzolkinNumber, tzolkinName,
                static_cast<int32_t>(int64_t{haabMonth} * 20 + day));
}

std::string TCalMay::LongText() const {
  if (!IsDefined()) return "Mayan dates before 8th September 3114 B.C. are not well defined";
  const int32_t lord = LordOfTheNight();
  std::string text = Format(
      "%2.2d pictuns, %2.2d baktuns, %2.2d katuns, %2.2d tuns, %2.2d uinals and %2.2d kims have passed since "
      "the "
      "beginning of the first Great Cycle.",
      longCount[5], longCount[4], longCount[3], longCount[2], longCount[1], longCount[0]);
  text +=
      Format("\nThe day, %2.2d %s, %2.2d %s, is ruled by the %d%s Lord of the Night.", tzolkinNumber,
             may::TzolkinName(tzolkinName), day, may::HaabMonthName(haabMonth), lord, OrdinalSuffix(lord));
  if ((int64_t{dayNumber} - may::kFirstDay) % may::kBaktun13Days == 0) {
    text +=
        "\n\nThis day starts the 13th baktun of the current Great Cycle. The world ends on this day and the "
        "next "
        "Great Cycle begins.";
  }
  return text;
}

}  // namespace vardex
