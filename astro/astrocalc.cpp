#include "astro/astrocalc.h"

#include <cmath>

#include "astro/cache.h"

namespace vardex {

namespace {

// Julian Day 2415020.0 (1899 December 31, 12h): the epoch of the series.
constexpr double kEpoch = 2415020.0;

// Instants beyond this window are clamped into it: the lunation keys stay
// exact in single precision there and the series stay monotone.
constexpr double kMinInstant = -10000000.0;
constexpr double kMaxInstant = 10000000.0;

double ClampInstant(double x) {
  if (!(x >= kMinInstant)) return kMinInstant;  // also NaN
  if (x > kMaxInstant) return kMaxInstant;
  return x;
}

// Degrees reduced into [0, 360).
double Reduce(double x) {
  double r = x - 360.0 * std::floor(x / 360.0);
  if (r < 0) r += 360.0;
  return r;
}

// floor(x) as an int for the instants and day numbers of the valid range;
// values beyond the window saturate.
int32_t FloorToInt(double x) { return static_cast<int32_t>(std::floor(ClampInstant(x))); }

double Frac(double x) { return x - std::floor(x); }

// The phases n-1 and n (half-lunations) around the last day asked for, in
// UT, with the civil days on which they fall.
struct PhaseBracket {
  int32_t n = 0;
  double prevInstant = 0;
  double nextInstant = 0;
  int32_t prevDay = 0;
  int32_t nextDay = 0;
};

// The equinoxes or solstices around the last day asked for; the next one
// reaches quadrant q. Instants are shifted by half a day and corrected by
// delta T, so that their integer part is the civil day.
struct SeasonBracket {
  int32_t q = 0;
  double prev = 0;
  double next = 0;
  int32_t prevDay = 0;
  int32_t nextDay = 0;
};

// The new moons m-1 and m around the last instant asked for (JDE).
struct NewMoonBracket {
  int32_t m = 0;
  double prev = 0;
  double next = 0;
};

struct SharedState {
  TCache<TAstroCalc::CacheElem> phases{20};
  PhaseBracket phase;
  SeasonBracket season;
  NewMoonBracket newMoon;
};

// Shared by all calculators of a thread, so that each thread of a library
// user keeps its own brackets.
SharedState& State() {
  thread_local SharedState state;
  return state;
}

float HalfLunation(int32_t n) { return static_cast<float>(n) * 0.5f; }

}  // namespace

double TAstroCalc::DeltaT(int32_t day) const {
  const double T = (day - kEpoch) * 0.0000273785078713210;
  return (0.41 + 1.2053 * T + 0.4992 * T * T) / 60.0 / 24.0;
}

double TAstroCalc::SunLongitude(double jde) const {
  const double T = (jde - kEpoch) / 36525.0;
  const double T2 = T * T;
  const double T3 = T2 * T;
  // Mean anomaly and mean longitude.
  const double M = Reduce(358.47583 + 35999.04975 * T - 0.000150 * T2 - 0.0000033 * T3) * kDegToRad;
  const double L = 279.69668 + 36000.76892 * T + 0.0003025 * T2;
  // Equation of the centre.
  const double C = (1.919460 - 0.004789 * T - 0.000014 * T2) * std::sin(M) +
                   (0.020094 - 0.000100 * T) * std::sin(2 * M) + 0.000293 * std::sin(3 * M);
  const double theta = Reduce(L + C) * kDegToRad;
  // Aberration and nutation.
  const double omega = Reduce(259.18 - 1934.142 * T) * kDegToRad;
  return theta - (0.00569 + 0.00479 * std::sin(omega)) * kDegToRad;
}

double TAstroCalc::SolveSunLongitude(double target, double estimate) const {
  // The Sun moves about 1/58 radian a day, so each step is nearly a Newton
  // step and a handful suffice; the bound only guards against inputs that
  // are not numbers.
  constexpr int kMaxSteps = 64;
  double t = ClampInstant(estimate);
  for (int i = 0; i < kMaxSteps; ++i) {
    const double c = 58.0 * std::sin(target - SunLongitude(t));
    t = t + c;
    if (c >= -0.001 && c <= 0.001) break;
  }
  return t;
}

double TAstroCalc::DecemberSolstice(int32_t y) const {
  return SolveSunLongitude(270.0 * kDegToRad, (y + 0.75) * 365.2422 + 1721141.3);
}

double TAstroCalc::PhaseInstant(float k) const {
  auto& cache = State().phases;
  if (const CacheElem* hit = cache.Find(k)) return hit->instant;

  const double kd = k;
  const double T = kd / 1236.85;
  const double T2 = T * T;
  const double T3 = T2 * T;
  const double jde0 = 2415020.75933 + 29.53058868 * kd + 0.0001178 * T2 - 0.000000155 * T3 +
                      0.00033 * std::sin(Reduce(166.56 + 132.87 * T - 0.009173 * T2) * kDegToRad);
  // Mean anomalies of the Sun and the Moon, and the Moon's argument of
  // latitude.
  const double M = Reduce(359.2242 + 29.10535608 * kd - 0.0000333 * T2 - 0.00000347 * T3) * kDegToRad;
  const double Mp = Reduce(306.0253 + 385.81691806 * kd + 0.0107306 * T2 + 0.00001236 * T3) * kDegToRad;
  const double F = Reduce(21.2964 + 390.67050646 * kd - 0.0016528 * T2 - 0.00000239 * T3) * kDegToRad;
  const double correction = (0.1734 - 0.000393 * T) * std::sin(M) + 0.0021 * std::sin(2 * M) -
                            0.4068 * std::sin(Mp) + 0.0161 * std::sin(2 * Mp) - 0.0004 * std::sin(3 * Mp) +
                            0.0104 * std::sin(2 * F) - 0.0051 * std::sin(M + Mp) - 0.0074 * std::sin(M - Mp) +
                            0.0004 * std::sin(2 * F + M) - 0.0004 * std::sin(2 * F - M) -
                            0.0006 * std::sin(2 * F + Mp) + 0.0010 * std::sin(2 * F - Mp) +
                            0.0005 * std::sin(M + 2 * Mp);
  const double instant = jde0 + correction;
  cache.Insert({k, instant});
  return instant;
}

double TAstroCalc::NextNewMoon(double x) const {
  x = ClampInstant(x);
  NewMoonBracket& b = State().newMoon;
  if (x - b.prev > 58 || b.next - x > 58) {
    b.m = static_cast<int32_t>((x - kEpoch) * 0.033863);
    b.prev = PhaseInstant(static_cast<float>(b.m - 1));
    b.next = PhaseInstant(static_cast<float>(b.m));
  }
  while (x <= b.prev) {
    --b.m;
    b.next = b.prev;
    b.prev = PhaseInstant(static_cast<float>(b.m - 1));
  }
  while (x > b.next) {
    ++b.m;
    b.prev = b.next;
    b.next = PhaseInstant(static_cast<float>(b.m));
  }
  return b.next;
}

double TAstroCalc::PrevNewMoon(double x) const {
  NextNewMoon(x);
  return State().newMoon.prev;
}

int32_t TAstroCalc::MoonPhaseOnDay(int32_t d, double& hour) const {
  if (d < kFirstDay || d > kLastDay) return -1;
  PhaseBracket& b = State().phase;
  if (d - b.prevDay >= 30 || b.nextDay - d >= 30) {
    b.n = static_cast<int32_t>(std::floor((d - kEpoch) * 0.06773));
    b.nextInstant = PhaseInstant(HalfLunation(b.n)) - DeltaT(d);
    b.prevInstant = PhaseInstant(HalfLunation(b.n - 1)) - DeltaT(d);
    b.nextDay = FloorToInt(b.nextInstant + 0.5);
    b.prevDay = FloorToInt(b.prevInstant + 0.5);
  }
  while (b.prevDay >= d) {
    --b.n;
    b.nextInstant = b.prevInstant;
    b.nextDay = b.prevDay;
    b.prevInstant = PhaseInstant(HalfLunation(b.n - 1)) - DeltaT(b.nextDay);
    b.prevDay = FloorToInt(b.prevInstant + 0.5);
  }
  while (b.nextDay < d) {
    ++b.n;
    b.prevInstant = b.nextInstant;
    b.prevDay = b.nextDay;
    b.nextInstant = PhaseInstant(HalfLunation(b.n)) - DeltaT(b.prevDay);
    b.nextDay = FloorToInt(b.nextInstant + 0.5);
  }
  if (b.nextDay != d) return -1;
  hour = std::floor(Frac(b.nextInstant + 0.5) * 24.0 + 0.5);
  return (b.n % 2 != 0) ? 1 : 0;  // odd half-lunations are full moons
}

int32_t TAstroCalc::SeasonOnDay(int32_t d, double& hour) const {
  if (d < kFirstDay || d > kLastDay) return -1;
  SeasonBracket& b = State().season;
  constexpr double kQuarter = 90.0 * kDegToRad;
  // An event as held: shifted to civil days and corrected by delta T.
  const auto solve = [&](int32_t quadrant, double from) {
    return SolveSunLongitude(quadrant * kQuarter, from) + 0.5 - DeltaT(d);
  };
  if (d < b.prevDay || d > b.nextDay + 1) {
    const double t = d - 0.5;
    b.q = static_cast<int32_t>(std::floor(SunLongitude(t) / kQuarter)) % 4;
    if (b.q < 0) b.q += 4;
    b.next = solve(b.q, t);
    b.prev = solve((b.q + 3) % 4, b.next - 91.25);
    b.nextDay = FloorToInt(b.next);
    b.prevDay = FloorToInt(b.prev);
  }
  while (b.prevDay >= d) {
    b.next = b.prev;
    b.nextDay = b.prevDay;
    b.q = (b.q + 3) % 4;
    b.prev = solve((b.q + 3) % 4, b.next - 91.25);
    b.prevDay = FloorToInt(b.prev);
  }
  while (b.nextDay < d) {
    b.prev = b.next;
    b.prevDay = b.nextDay;
    b.q = (b.q + 1) % 4;
    b.next = solve(b.q, b.prev + 91.25);
    b.nextDay = FloorToInt(b.next);
  }
  if (b.nextDay != d) return -1;
  hour = std::floor(Frac(b.next) * 24.0 + 0.5);
  return b.q;
}

}  // namespace vardex
