// Low-precision astronomy: the Sun's apparent longitude, new and full
// moons, equinoxes and solstices, and the difference between dynamical and
// universal time. Everything works in Julian Days (day number - JDOffset).
//
// The series are short, so instants carry errors of minutes; the day
// queries MoonPhaseOnDay and SeasonOnDay answer only for Julian Days
// 1538799..3182030 (1 January 500 B.C., Julian, to 1 January 4000,
// Gregorian) and give -1 outside. The instant functions have no range of
// their own: they are meant for that same span, and instants far outside it
// (beyond Julian Day -10000000..10000000, or not finite) are clamped into
// that window so that no input can loop or overflow.
#pragma once

#include <cstdint>

namespace vardex {

// Degrees to radians. Held in single precision on purpose: the results
// (hours, new moon days) are those this constant gives.
inline constexpr double kDegToRad = static_cast<double>(0.017453292f);

class TAstroCalc {
 public:
  // One cached phase: lunation number k (whole for new moons, halves for
  // full moons, counted from the new moon of January 1900) and its instant
  // (Julian Ephemeris Day, no delta T applied).
  struct CacheElem {
    float key;
    double instant;
  };

  // The calculator has no state of its own. What it keeps between calls -
  // the phase cache and the three brackets that make consecutive days cheap
  // - is shared by every instance of a thread, so clients moving them in
  // turn get the same answers as one client alone.
  TAstroCalc() = default;

  // Valid range of the day queries, in Julian Days.
  static constexpr int32_t kFirstDay = 1538799;
  static constexpr int32_t kLastDay = 3182030;

  // New (0) or full (1) moon on the Julian Day `day` (UT), with its hour
  // GMT rounded (0..24; a phase after 23:30 gives 24 on the same day); -1
  // when there is none or the day is outside the valid range.
  int32_t MoonPhaseOnDay(int32_t day, double& hour) const;
  // Equinox or solstice on that day: the quadrant 0 (March equinox), 1
  // (June solstice), 2 (September equinox), 3 (December solstice), with its
  // hour as above; -1 when there is none or outside the valid range.
  int32_t SeasonOnDay(int32_t day, double& hour) const;

  // Apparent geocentric longitude of the Sun in radians; not reduced after
  // the aberration and nutation term, so it can fall slightly below zero.
  double SunLongitude(double jde) const;
  // Instant at which the Sun's longitude reaches target (radians), by
  // iteration from a first estimate; within 0.001 day.
  double SolveSunLongitude(double target, double estimate) const;
  // Instant of the December solstice of the astronomical year y.
  double DecemberSolstice(int32_t y) const;
  // Instant of the first new moon at or after x.
  double NextNewMoon(double x) const;
  // Instant of the last new moon strictly before x.
  double PrevNewMoon(double x) const;
  // Delta T in days for the Julian Day `day`.
  double DeltaT(int32_t day) const;
  // Instant of the new moon of lunation k (k whole) or the full moon after
  // it (k + 0.5), through the phase cache.
  double PhaseInstant(float k) const;
};

}  // namespace vardex
