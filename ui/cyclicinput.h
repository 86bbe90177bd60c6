// The dialogs whose years have a cyclic form beside their number: the
// Chinese year as cycle, stem and branch (and its Gregorian year), the
// Bahá'í year as Kull-i-Shay, Váhid and year name, and the Maya day as a
// calendar round beside its Long Count. Each keeps every form in step with
// the one the user edits.
#pragma once

#include <array>
#include <cstdint>

#include "ui/dateinput.h"

namespace vardex {

namespace inp {
// The last day the Mayan dialog can form: Long Count 1.19.19.19.17.19.
inline constexpr DayNumber kLastMayanDay = 9005861;
inline constexpr int32_t kLastMayanCycle = 303;
}  // namespace inp

class TInpChi : public TInpDate {
 public:
  static constexpr int kGregorianEdit = 137;
  static constexpr int kCycleEdit = 127;
  static constexpr int kStemList = 131;
  static constexpr int kBranchList = 132;
  static constexpr int32_t kFirstCycle = 72;
  static constexpr int32_t kLastCycle = 110;

  // The cycle of sixty years (72..110); stem and branch from 0, as the
  // lists show them, the branch of the stem's parity.
  int32_t cycle = 0;
  int32_t stem = 0;
  int32_t branch = 0;

  explicit TInpChi(const TSettingsFile& file);
  void TransferToControls() override;
  void ShowDayRange() override;
  void UpdateDayRange() override;
  bool CanClose() override;
  bool Commit() override;
  void Handle(int id, host::TNotify what) override;
  static TDayRange Range();

  // Cycle, stem and branch of a year, and the year of theirs.
  static void CycleOfYear(int32_t year, int32_t& cycle, int32_t& stem, int32_t& branch);
  static int32_t YearOfCycle(int32_t cycle, int32_t stem, int32_t branch);
  // The stem's parity moves the branch one step towards it.
  static int32_t BranchForStem(int32_t stem, int32_t branch);

 private:
  void ShowCycle();
  void FillBranches();
  void FillMonths();
  void ShowYears();
  void ApplyYear();
  void ApplyCycle();
  void TakeYear(int32_t value, int edited);
  std::string DayText(int32_t d) const override;
  // Keeps the number and leap flag of the month chosen, by which a change
  // of year finds it again.
  void RememberMonth();

  int32_t monthNumber = 1;
  bool monthLeap = false;
  // Month number, leap flag and day as OK was pressed.
  std::array<int32_t, 3> before{};
};

class TInpBah : public TInpDate {
 public:
  static constexpr int kKullEdit = 134;
  static constexpr int kVahidEdit = 135;
  static constexpr int kNameList = 136;

  explicit TInpBah(const TSettingsFile& file);
  void TransferToControls() override;
  void Handle(int id, host::TNotify what) override;
  static TDayRange Range();

  // The year of a cyclic form (values of 0 or less count as 1), within
  // the engine's years.
  static int32_t YearOfCycle(int32_t kull, int32_t vahid, int32_t name);

 private:
  void ShowCycle();
};

class TInpMay : public TInpDate {
 public:
  static constexpr int kCycleEdit = 127;
  static constexpr int kTrecenaEdit = 128;
  static constexpr int kVeintenaList = 129;
  static constexpr int kUinalList = 130;
  static constexpr int kPictunEdit = 121;  // .. 126 kin, digit 5 .. 0
  static constexpr std::array<int32_t, 6> kLargestDigit = {19, 17, 19, 19, 19, 1};

  // day: the haab day 0..19 (0..4 in Uayeb).
  std::array<int32_t, 6> digits{};  // kin first
  int32_t cycle = 0;
  int32_t trecena = 1;
  int32_t veintena = 1;
  int32_t uinal = 0;

  explicit TInpMay(const TSettingsFile& file);
  void TransferToControls() override;
  void ShowDayRange() override;
  void UpdateDayRange() override {}
  bool Commit() override;
  void Handle(int id, host::TNotify what) override;
  static TDayRange Range();

  // Takes a calendar round as the fields would, corrected to a real one and
  // kept within the Long Count's reach, and sets the engine.
  void SetRound(int32_t cycle, int32_t trecena, int32_t veintena, int32_t uinal, int32_t day);
  // Takes a Long Count digit (kin first) as its field would.
  void SetDigit(int index, int32_t value);

 private:
  int32_t LargestDay() const;
  void ReadRound();
  void FillUinals();
  void PutLongCount();
  void PutCalendarRound();
};

}  // namespace vardex
