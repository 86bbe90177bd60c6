// The regnal date dialog: a reign, one of its regnal years, a month of
// that year and a day, turned into a day number by the regnal engine. When
// the date can fall in two calendar years the engine asks the year chooser,
// a small dialog of its own run over the regnal dialog.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "cal/regnal.h"
#include "ui/inpbase.h"

namespace vardex {

namespace inp {

// The regnal years of a reign that the dialog offers on `today` (a date
// code): those begun by today, a year begun today included; each ends at
// the reign's end, at today, and before the next reign where the reign's
// record runs past that reign's start. The tables of regnal years and the
// years of special periods stand as the engine has them.
std::vector<reg::YearSpan> OfferedYears(int32_t reign, reg::DateCode today);

// The days of each month (entries 1..12) that a regnal year holds. A month
// met in two calendar years offers the union of both visits, each within
// the year and its own month's length; the union is at most two ranges.
std::array<reg::MonthRange, 13> OfferedMonths(const reg::YearSpan& year);

// Whether a day of a month lies in its ranges.
bool Offers(const reg::MonthRange& range, int32_t day);

// The reigns begun by today, by name in plain character order.
std::vector<int32_t> OfferedReigns(reg::DateCode today);

}  // namespace inp

// "Regnal Conversion": asks which of two calendar years is meant. The
// left button (and Escape) gives the earlier year, the default button the
// later. Without a host it takes the earlier year.
class TWhichYear : public TYearChooser, public host::IDialogEvents {
 public:
  // Not ctl::kNote: this is no input dialog and has no corrections.
  static constexpr int kText = 151;

  explicit TWhichYear(host::IDialogHost* host = nullptr) : host(host) {}
  int32_t ChooseYear(int32_t year) override;

  void Setup(host::IDialog& dialog) override;
  void Notify(int, host::TNotify) override {}
  bool CanClose() override { return true; }
  void Finished() override {}

 private:
  host::IDialogHost* host;
  int32_t earlier = 0;
};

class TInpReg : public TInpBase {
 public:
  static constexpr int kReignList = 120;
  static constexpr int kYearList = 101;
  static constexpr int kMonthList = 102;

  int32_t reign = 0;
  // month: the month number 1..12; year: the regnal year.

  // `chooserHost` runs the year chooser; none takes the earlier year.
  TInpReg(const TSettingsFile& file, DayNumber todayDayNumber, host::IDialogHost* chooserHost);

  void TransferToControls() override;
  bool Commit() override;
  void ReadFromEngine() override;
  void UpdateDayRange() override;
  void ShowDayRange() override;
  int HelpContext() const override { return 115; }
  void WriteSettings(TSettingsFile& file) const override;
  void Handle(int id, host::TNotify what) override;
  std::string DayText(int32_t d) const override;

  // What the lists hold: reign indices, regnal years and month numbers.
  const std::vector<int32_t>& ListedReigns() const { return reigns; }
  const std::vector<reg::YearSpan>& ListedYears() const { return years; }
  const std::array<reg::MonthRange, 13>& Months() const { return months; }
  DayNumber Today() const { return today; }

 private:
  void FillReigns();
  void FillYears();
  void SetMonths();

  TWhichYear chooser;
  DayNumber today;
  std::vector<int32_t> reigns;
  std::vector<reg::YearSpan> years;
  std::array<reg::MonthRange, 13> months{};
  std::vector<int32_t> monthNumbers;
};

}  // namespace vardex
