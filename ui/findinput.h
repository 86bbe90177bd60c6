// Convert ▸ Find Day...: the day finder as a dialog. Clues are rows of a
// kind and a value, all of which must hold; the calendar their dates are
// read in and the years searched may be given. Find fills a list of the
// days that fit; OK (or a row double-clicked) gives the report of the row
// chosen. What the finder cannot read is told in the note and the dialog
// stays open.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/settings.h"
#include "report/finder.h"
#include "ui/inpbase.h"

namespace vardex {

// One kind of clue: the key the finder reads and the chooser's label.
struct TClueKind {
  std::string key;
  std::string label;
};

// Every kind the chooser offers, in its order: the finder's own keys, a
// date in each calendar with days and months, then the relations to a
// feast.
const std::vector<TClueKind>& ClueKinds();

// The calendars whose days, months and years the dialog reads: registry
// names, Gregorian first.
const std::vector<std::string>& FindCalendars();

// The remembered clues, calendar and years.
inline constexpr std::string_view kFindSection = "Find";

class TInpFind : public TInpBase {
 public:
  static constexpr std::size_t kRows = 6;
  // Control ids: the kind choosers and value fields of the rows, then the
  // rest.
  static constexpr int kKind = 170;   // .. 175
  static constexpr int kValue = 180;  // .. 185
  static constexpr int kCalendar = 190;
  static constexpr int kSince = 191;
  static constexpr int kUntil = 192;
  static constexpr int kFind = 193;
  static constexpr int kCount = 194;
  static constexpr int kResults = 195;
  // The list shows at most this many days; the count says how many fit.
  static constexpr std::size_t kShown = 1000;

  struct TRow {
    std::size_t kind = 0;  // into ClueKinds()
    std::string value;     // empty: the row is unused
  };

  // `today` ends the reigns of regnal clues.
  TInpFind(const TSettingsFile& file, DayNumber today);

  void TransferToControls() override;
  bool Commit() override;
  DayNumber GetDayNumber() const override { return chosen; }
  int HelpContext() const override { return 129; }
  void WriteSettings(TSettingsFile& file) const override;

  // The rows, calendar and years as the controls last held them.
  const std::array<TRow, kRows>& Rows() const { return rows; }
  const std::string& Calendar() const { return calendar; }
  const std::string& Since() const { return since; }
  const std::string& Until() const { return until; }
  // The request the rows make.
  finder::TFindRequest Request() const;
  // The days of the last search the list shows (at most kShown), and how
  // many fit.
  const std::vector<finder::TFoundDay>& Found() const { return found; }
  std::size_t Total() const { return total; }
  // One row of the list: "Friday 13 October 1307 (Julian), JD 2198725 |
  // weekday: Friday | ...".
  std::string RowText(const finder::TFoundDay& day) const;

 protected:
  void Handle(int id, host::TNotify what) override;

 private:
  // Reads the controls into the rows, calendar and years.
  void ReadControls();
  // Runs the search and fills the list; false with the note saying why
  // when the finder refused the clues.
  bool Search();
  void FillResults();
  // What the list answers: the clues, calendar and years as text.
  std::string RequestKey() const;

  DayNumber today;
  std::array<TRow, kRows> rows{};
  std::string calendar = "gregorian";
  std::string since;
  std::string until;
  std::vector<finder::TFoundDay> found;
  std::size_t total = 0;
  std::string countText;
  // The request the list answers: a change of clues asks again on OK.
  std::string searched;
  DayNumber chosen = 0;
  // Whether the file holds the section or a search has been run: a file
  // that never did gains nothing.
  bool stored = false;
};

}  // namespace vardex
