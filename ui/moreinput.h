// The dialogs of the more calendars: Persian, Ethiopic (years of Mercy or
// of the World), Umm al-Qura (the published table, or with a box the
// tabular Islamic calendar beyond it), Byzantine and Armenian day, month
// and year, and the Japanese day, month, era year and era. A date that
// does not exist, or lies past the last day the report covers, is refused
// in the note and the dialog stays open. The option that adds these
// calendars to the report is here too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/settings.h"
#include "ui/dateinput.h"

namespace vardex {

// A day, month and year of one of the more calendars. Its years are the
// engine's; its days stop at the last one the report covers.
class TInpMore : public TInpDate {
 public:
  bool Commit() override;
  DayNumber GetDayNumber() const override { return committed; }
  void WriteSettings(TSettingsFile& file) const override;
  // The days its remembered value is clamped into and OK accepts.
  const TDayRange& Range() const { return range; }

 protected:
  TInpMore(const host::TDialogTemplate& dialogTemplate, TInputOption options, std::string_view key,
           int helpContext);
  // The engine holds the remembered day, clamped into the engine's days
  // from `first` that the report covers.
  void LoadMore(const TSettingsFile& file, DayNumber first, std::unique_ptr<TCalBase> e);
  // Sets the engine from the fields; false, with the note saying why, when
  // they name no day of the engine.
  virtual bool SetEngine();
  // Makes the engine that of `e` on the same day, or the nearest day it
  // holds, and shows it; `why` names the change in the note when the day
  // moved.
  void SwitchEngine(std::unique_ptr<TCalBase> e, DayNumber first, std::string_view why);

  TDayRange range{0, 0};
  // The day of the last OK: a change of engine before a Cancel leaves it.
  DayNumber committed = 0;
};

class TInpPer : public TInpMore {
 public:
  explicit TInpPer(const TSettingsFile& file);
};

class TInpByz : public TInpMore {
 public:
  explicit TInpByz(const TSettingsFile& file);
};

class TInpArm : public TInpMore {
 public:
  explicit TInpArm(const TSettingsFile& file);
};

// Years of Mercy (E.E.) or, with the box, of the World (A.A.): the day
// stays when the box changes, its year counted the other way.
class TInpEth : public TInpMore {
 public:
  static constexpr int kAmeteAlem = 134;
  static constexpr std::string_view kAlemKey = "EthiopicAmeteAlem";

  explicit TInpEth(const TSettingsFile& file);
  void TransferToControls() override;
  void Handle(int id, host::TNotify what) override;
  bool Commit() override;
  void WriteSettings(TSettingsFile& file) const override;
  // The era of the last OK.
  bool AmeteAlem() const { return committedAlem; }

 private:
  void TakeEra(bool alem);

  bool alem = false;
  bool committedAlem = false;
};

// The published table's years; with the box, the tabular Islamic calendar
// before and after them.
class TInpUmq : public TInpMore {
 public:
  static constexpr int kTabular = 135;
  static constexpr std::string_view kTabularKey = "UmmAlQuraTabular";

  explicit TInpUmq(const TSettingsFile& file);
  void TransferToControls() override;
  void Handle(int id, host::TNotify what) override;
  bool Commit() override;
  void WriteSettings(TSettingsFile& file) const override;
  // The box of the last OK: the report shows tabular days beyond the table.
  bool Tabular() const { return committedTabular; }
  int32_t FirstYear() const;
  int32_t LastYear() const;

 private:
  void TakeYear(int32_t typed);
  void TakeTabular(bool on);

  bool tabular = false;
  bool committedTabular = false;
};

// Day, Gregorian month, era year and era (Meiji .. Reiwa). The era year is
// kept within its era's years; a date the era does not hold (Heisei 31
// after April) is refused with the reason.
class TInpJap : public TInpMore {
 public:
  static constexpr int kEraList = 136;

  int32_t eraIndex = 0;

  explicit TInpJap(const TSettingsFile& file);
  void TransferToControls() override;
  void Handle(int id, host::TNotify what) override;
  void ReadFromEngine() override;
  std::string DayText(int32_t d) const override;

 protected:
  bool SetEngine() override;

 private:
  void TakeYear(int32_t typed);
  // The era the list shows, if it is another.
  void TakeEra();
  void FillEras();
};

// Section and key of the "More calendars" option.
inline constexpr std::string_view kMoreSection = "Display";
inline constexpr std::string_view kMoreKey = "MoreCalendars";

// Options ▸ Set More Calendars...: whether the report adds the more
// calendars after its own.
class TInpMoreOption : public TInpBase {
 public:
  static constexpr int kBox = 137;
  static constexpr int kList = 138;

  explicit TInpMoreOption(const TSettingsFile& file);
  void TransferToControls() override;
  bool Commit() override;
  int HelpContext() const override;
  void WriteSettings(TSettingsFile& file) const override;
  // The choice of the last OK.
  bool On() const { return committed; }

 private:
  bool committed = false;
  // Whether the file holds the option or it has been turned on: a file
  // that never did gains no key.
  bool stored = false;
};

}  // namespace vardex
