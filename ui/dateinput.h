// The date dialogs behind the Convert menu: a day, month and year (or a
// Julian Day number) typed in, clamped, and handed to the report as a day
// number. Each remembers the last day confirmed with OK in the "Input"
// section of the settings file; a remembered value is clamped into what
// the dialog can show when it is read.
#pragma once

#include <cstdint>
#include <string_view>

#include "cal/roman.h"
#include "ui/inpbase.h"

namespace vardex {

// A span of day numbers a remembered value is clamped into.
struct TDayRange {
  DayNumber first;
  DayNumber last;
  DayNumber Clamp(int64_t n) const { return static_cast<DayNumber>(n < first ? first : n > last ? last : n); }
};

namespace inp {
// The first and the last day of a Julian year numbered in a New Year's Day
// style (1..4).
DayNumber StyleYearFirstDay(int32_t year, int32_t bc, int32_t style);
DayNumber StyleYearLastDay(int32_t year, int32_t bc, int32_t style);
// The Julian Day numbers the Julian Day dialog accepts.
inline constexpr DayNumber kFirstJulianDay = -1930711;
inline constexpr DayNumber kLastJulianDay = 5373557;
}  // namespace inp

// A dialog whose date is the day, month and year of one engine.
class TInpDate : public TInpBase {
 public:
  bool Commit() override;
  int HelpContext() const override { return helpContext; }
  void WriteSettings(TSettingsFile& file) const override;
  std::string_view Key() const { return key; }

 protected:
  TInpDate(const host::TDialogTemplate& dialogTemplate, TInputOption options, std::string_view key,
           int helpContext);
  // Makes the engine hold the remembered day (default `def`, clamped into
  // `range`) and copies it into the fields.
  void Load(const TSettingsFile& file, DayNumber def, const TDayRange& range, std::unique_ptr<TCalBase> e);

 private:
  std::string_view key;
  int helpContext;
};

class TInpGreg : public TInpDate {
 public:
  explicit TInpGreg(const TSettingsFile& file);
  static TDayRange Range();
};

class TInpJul : public TInpDate {
 public:
  explicit TInpJul(const TSettingsFile& file);
  bool Commit() override;
  void WriteSettings(TSettingsFile& file) const override;
  // The style of the last OK: a style clicked and then cancelled stays in
  // the radios only.
  int32_t NewYearStyle() const override { return committedNyd; }
  static TDayRange Range(int32_t style);

 private:
  int32_t committedNyd = 1;
};

// The Islamic, Egyptian, Coptic and Saka dialogs: day, month and year from
// the year of the era's first day.
class TInpTabular : public TInpDate {
 public:
  TInpTabular(const TSettingsFile& file, const host::TDialogTemplate& dialogTemplate, std::string_view key,
              int helpContext, std::unique_ptr<TCalBase> engine, DayNumber firstDay);
};

class TInpIsl : public TInpTabular {
 public:
  explicit TInpIsl(const TSettingsFile& file);
};
class TInpEgy : public TInpTabular {
 public:
  explicit TInpEgy(const TSettingsFile& file);
};
class TInpCop : public TInpTabular {
 public:
  explicit TInpCop(const TSettingsFile& file);
};
class TInpSak : public TInpTabular {
 public:
  explicit TInpSak(const TSettingsFile& file);
};

class TInpFrr : public TInpDate {
 public:
  static constexpr int kComplementaryList = 114;

  explicit TInpFrr(const TSettingsFile& file);
  void TransferToControls() override;
  void UpdateDayRange() override;
  void Handle(int id, host::TNotify what) override;
  // A complementary day by its name.
  std::string DayText(int32_t d) const override;

 private:
  void ShowDayControls();

  uint8_t inComplementary = 0;
  int32_t savedDay = 0;
};

class TInpJew : public TInpDate {
 public:
  explicit TInpJew(const TSettingsFile& file);
  void TransferToControls() override;
  void Handle(int id, host::TNotify what) override;
  std::string DayText(int32_t d) const override;
  bool Leap() const { return leap != 0; }

 private:
  void FillMonths();

  uint8_t leap = 0;
};

class TInpRom : public TInpBase {
 public:
  static constexpr int kNumeral = 133;
  static constexpr int kDivisionList = 113;
  static constexpr int kDayList = 103;

  int32_t firstIndex = 1;
  int32_t division = rom::kKalends;
  uint8_t auc = 0;

  explicit TInpRom(const TSettingsFile& file);
  void TransferToControls() override;
  void UpdateDayRange() override { FillDayList(); }
  bool Commit() override;
  int HelpContext() const override { return 109; }
  void WriteSettings(TSettingsFile& file) const override;
  void Handle(int id, host::TNotify what) override;
  // The Roman date of a count code, in the division, month and year held.
  std::string DayText(int32_t code) const override;
  int32_t NewYearStyle() const override { return committedNyd; }

  int32_t FirstAllowedYear() const;
  int32_t AdYear() const { return auc ? year - rom::kAucOffset : year; }
  static TDayRange Range(int32_t style, bool auc);

 private:
  // The fields from a Roman date, its year as written in the dialog's style
  // and era.
  void ReadRoman(const TCalRom& r);
  void ShowYear();
  void FillDayList();
  void TakeYear(int32_t value);

  int32_t committedNyd = 1;
  uint8_t committedAuc = 0;
};

class TInpJD : public TInpBase {
 public:
  static constexpr int kEdit = 112;

  DayNumber jd = 0;

  explicit TInpJD(const TSettingsFile& file);
  void TransferToControls() override;
  bool Commit() override;
  DayNumber GetDayNumber() const override { return committedJd + JDOffset; }
  int HelpContext() const override { return 108; }
  void WriteSettings(TSettingsFile& file) const override;
  void Handle(int id, host::TNotify what) override;

 private:
  DayNumber committedJd = 0;
};

}  // namespace vardex
