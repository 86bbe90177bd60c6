// The place dialogs: the Place option, whose place the report writes each
// day as, and the Place conversion, a date read as it was written in a
// place (its calendar, New Year's Day and era of that day, a dual year
// accepted). A date that never existed there is refused, and one that
// occurred twice is asked about, never guessed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cal/places.h"
#include "ui/inpbase.h"

namespace vardex {

// Section and key of the Place option: a place's code, empty for none.
inline constexpr std::string_view kPlaceSection = "Display";
inline constexpr std::string_view kPlaceKey = "Place";

// The place list of both dialogs: "None" first where it is offered, then
// every place as "Name (code)".
class TPlaceList {
 public:
  static constexpr int kList = 120;
  explicit TPlaceList(bool offersNone) : offersNone(offersNone) {}
  void Fill(host::IDialog& dialog, const place::TPlace* selected) const;
  // The place of the selection; null for "None" or no selection.
  const place::TPlace* Selected(const host::IDialog& dialog) const;

 private:
  bool offersNone;
};

// Options ▸ Set Place...: the place the report adds its block for.
class TInpPlaceOption : public TInpBase {
 public:
  explicit TInpPlaceOption(const TSettingsFile& file);
  void TransferToControls() override;
  bool Commit() override;
  int HelpContext() const override { return 120; }
  void WriteSettings(TSettingsFile& file) const override;
  // The place of the last OK; null for none.
  const place::TPlace* Place() const { return committed; }

 private:
  TPlaceList list{true};
  const place::TPlace* committed = nullptr;
  // Whether the file holds the option or a place has been chosen: a file
  // that never did gains no key.
  bool stored = false;
};

// Convert ▸ Place...: a place, then the day, month and year as written
// there.
class TInpPlace : public TInpBase {
 public:
  static constexpr int kFirst = 121;  // the first of two occurrences
  static constexpr int kSecond = 122;
  static constexpr int kWhich = 123;  // their group

  explicit TInpPlace(const TSettingsFile& file);
  void TransferToControls() override;
  bool Commit() override;
  DayNumber GetDayNumber() const override { return chosen; }
  int HelpContext() const override { return 119; }
  void WriteSettings(TSettingsFile& file) const override;

  // The values of the last OK.
  const place::TPlace* Place() const { return where; }
  const std::string& YearText() const { return yearText; }

 protected:
  void Handle(int id, host::TNotify what) override;

 private:
  // The file held the dialog's values, or it has been confirmed: until
  // then it writes none.
  bool used = false;
  // The date the fields hold, as one text: the occurrence asked about
  // holds only for it.
  std::string Typed() const;
  void ShowOccurrence(bool visible);

  TPlaceList list{false};
  const place::TPlace* where = nullptr;
  std::string yearText;
  DayNumber chosen = 0;
  // The date whose two days the radios name, as typed.
  std::string askedFor;
};

}  // namespace vardex
