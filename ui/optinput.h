// The option and chooser dialogs: the New Year's Day option of the report,
// the output options of the result window, the calendar-and-year chooser
// of the tabulations ("Calendar" and "Almanac"), and the festival chooser
// that yields the day of a church festival in a year. Every value read
// from the settings file is clamped into what its dialog enforces.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cal/historical.h"
#include "cal/registry.h"
#include "events/ecclesiastical.h"
#include "ui/inpbase.h"

namespace vardex {

// Section and key of the New Year's Day option.
inline constexpr std::string_view kNewYearSection = "Display";
inline constexpr std::string_view kNewYearKey = "NYD";

// The New Year's Day style the report uses for its Julian dates: 0 "As
// Input" (the style of the last Julian or Roman dialog), else 1..4.
class TInpNYD : public TInpBase {
 public:
  static constexpr int kAsInput = 111;

  explicit TInpNYD(const TSettingsFile& file);
  void TransferToControls() override;
  void Handle(int id, host::TNotify what) override;
  bool Commit() override;
  void Finished() override;
  int HelpContext() const override { return 112; }
  void WriteSettings(TSettingsFile& file) const override;
  // The option of the last OK.
  int32_t NewYearStyle() const override { return committedNyd; }

 private:
  int32_t committedNyd = 1;
};

// The print margin and the conversion of saved text to the PC character
// set. Made for one run; the caller reads both after OK.
class TInpOpt : public TInpBase {
 public:
  static constexpr int kOem = 118;
  static constexpr int kMargin = 119;

  bool oem = false;
  // Inches, 0..2, always a value "%.1f" shows exactly as it is.
  float margin = 0.5f;

  TInpOpt(bool oem, float margin);
  void TransferToControls() override;
  void Handle(int id, host::TNotify what) override;
  bool Commit() override;
  int HelpContext() const override { return 114; }

  // A margin clamped into 0..2 and rounded to the one decimal shown.
  static float ShownMargin(double inches);
};

// One row of the calendar chooser: the tabulation's calendar code is the
// row's index.
struct TChooserRow {
  int id;  // the radio
  std::string_view text;
  std::string_view key;
  int32_t firstYear;  // also the default
  int32_t lastYear;
};

namespace detail {
// Radios 102..111 for the codes 0..9; the codes after them take 170.. so
// as not to meet the group (112), Help (115) and the day-range label (116).
constexpr int kFirstChooserRadio = 102;
constexpr int kChooserRadiosAfterTen = 170;
constexpr int ChooserRadio(int32_t code) {
  return code < 10 ? kFirstChooserRadio + code : kChooserRadiosAfterTen + code - 10;
}

constexpr auto ChooserRows() {
  constexpr auto ids = ShownIn<TShown::kChooser>();
  std::array<TChooserRow, ids.size()> rows{};
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const TReckoningRow& r = Reckoning(ids[i]);
    rows[i] = {ChooserRadio(r.code), r.label, r.yearKey, r.tabulated.first, r.tabulated.last};
  }
  return rows;
}
}  // namespace detail

// The chooser's buttons are the registry's chooser rows, by code.
inline constexpr auto kChooserRows = detail::ChooserRows();
static_assert(
    [] {
      for (std::size_t i = 0; i < kChooserRows.size(); ++i)
        if (kChooserRows[i].id != detail::ChooserRadio(static_cast<int32_t>(i))) return false;
      return kChooserRows.size() <= 10 + 30;
    }(),
    "the chooser's codes run 0, 1, 2, ... in row order");

// The index of a chooser radio, or -1.
constexpr int ChooserIndex(int id) {
  for (std::size_t i = 0; i < kChooserRows.size(); ++i)
    if (kChooserRows[i].id == id) return static_cast<int>(i);
  return -1;
}

namespace detail {
// The chooser's template with the section name as its title; a base of
// TInpYear, so it exists before TInpBase keeps a reference to it.
struct TTitledTemplate {
  std::string title;
  host::TDialogTemplate titled;
  explicit TTitledTemplate(std::string_view section);
};
}  // namespace detail

// A calendar and a year for the tabulations. Each calendar keeps its own
// year; the "Calendar" and "Almanac" instances keep theirs in their own
// sections.
class TInpYear : private detail::TTitledTemplate, public TInpBase {
 public:
  static constexpr int kGroup = 112;

  TInpYear(const TSettingsFile& file, std::string_view section);
  void TransferToControls() override;
  void Handle(int id, host::TNotify what) override;
  bool Commit() override;
  int HelpContext() const override { return 111; }
  void WriteSettings(TSettingsFile& file) const override;

  const std::string& Section() const { return title; }
  // The selected calendar code (0..14) and its year.
  int32_t Code() const { return code; }
  int32_t Year() const { return years[static_cast<std::size_t>(code)]; }
  int32_t YearOf(int32_t c) const { return years[static_cast<std::size_t>(c)]; }

 private:
  int32_t code = 0;
  std::array<int32_t, kChooserRows.size()> years{};
};

// A festival of the English church and a year; its day in that year goes
// to the report. The list is always that of the year shown.
class TInpECC : public TInpBase {
 public:
  static constexpr int kList = 117;
  static constexpr int32_t kFirstYear = 325;

  int32_t event = 0;

  explicit TInpECC(const TSettingsFile& file);
  void TransferToControls() override;
  void Handle(int id, host::TNotify what) override;
  bool Commit() override;
  DayNumber GetDayNumber() const override;
  int HelpContext() const override { return 113; }
  void WriteSettings(TSettingsFile& file) const override;

  const std::vector<std::string>& Names() const { return names; }

 private:
  // Makes the list that of year y, keeping the chosen festival by name.
  void ChangeYear(int32_t y);
  void FillList();

  std::unique_ptr<TCEvJG> events;
  std::vector<std::string> names;
};

}  // namespace vardex
