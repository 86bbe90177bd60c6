// The day finder: the days that fit what a document says of a day — its
// weekday, its date in one reckoning or another, the feast it fell on or
// near, the regnal year, the moon's phase, the season.
//
// Each clue is KEY=VALUE and every clue must hold. A clue that names a few
// days a year (a date, a feast, a regnal year, a moon) generates them; the
// others only filter, so the engines run on the candidates alone and a day-
// by-day walk happens only when no clue narrows the search.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cal/calbase.h"

namespace vardex::finder {

// The forms a clue takes, one a line, as messages and the usage list them.
extern const char* const kClueForms;

struct TFindRequest {
  std::vector<std::string> clues;  // "weekday=friday", "feast=St Luke", ...
  // The reckoning of date=, day=, month=, year=, --since and --until: a
  // registry name with day-month-year fields.
  std::string in = "gregorian";
  // Years of that reckoning bounding the search (year 0 is 1 B.C. where the
  // reckoning counts years before its era); none: the clues' whole range.
  std::optional<int64_t> since;
  std::optional<int64_t> until;
  // Regnal years end on this day.
  DayNumber today = 0;
};

// One clue as it held on a found day: the clue as typed, and what it
// matched ("Friday", "Luke, Evangelist, St.", "5 Henry VI").
struct TFoundClue {
  std::string clue;
  std::string value;
};

struct TFoundDay {
  DayNumber day;
  std::vector<TFoundClue> clues;
};

// Every day on which all the clues hold, in order. Throws TInputError for a
// clue it cannot read (naming it and the accepted forms), an unknown or
// ambiguous feast (listing the candidates), or a bad bound.
std::vector<TFoundDay> Find(const TFindRequest& request);

// The feasts `name` may mean, as Find shows them ("Jewish: Pesah
// (Passover)"): one when it is unambiguous, several when it is not, none
// when nothing comes near.
std::vector<std::string> FeastCandidates(const std::string& name);

}  // namespace vardex::finder
