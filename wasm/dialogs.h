// The date dialogs the page offers, each run on the in-memory dialog host:
// the page acts as the user (typing, leaving a field, selecting, clicking,
// pressing Enter) and draws the controls from their state.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "base/settings.h"
#include "ui/inpbase.h"

namespace vardex::testing {
class TFakeDialog;
}

namespace vardex::web {

struct TDialogKind {
  const char* name;  // the reckoning as `vardex convert` names it
  std::unique_ptr<TInpBase> (*make)(const TSettingsFile& settings);
};

// Every dialog the page can run, in the order of the Convert menu.
std::span<const TDialogKind> DialogKinds();

// The settings the dialogs read their remembered values from, as the
// text of a settings file that the page keeps in the browser's storage.
void LoadSettings(const std::string& text);
// The settings with the remembered values of every confirmed date.
std::string SettingsText();

class TWebDialog {
 public:
  // An unknown name gives a dialog whose state says so.
  explicit TWebDialog(const std::string& name);
  ~TWebDialog();
  TWebDialog(const TWebDialog&) = delete;
  TWebDialog& operator=(const TWebDialog&) = delete;

  // The template and every control's text, entries, selection, check mark
  // and visibility, as one JSON object; "error" holds what went wrong in
  // the last action, if anything.
  std::string State() const;

  // The user types into a field and leaves it.
  void Type(int id, const std::string& text);
  // The user types into a field and stays in it (Enter comes next).
  void TypeInPlace(int id, const std::string& text);
  // The user picks an entry of a list and leaves it.
  void Select(int id, int index);
  void Click(int id);
  // Enter: true when the dialog took the date. A dialog that corrected a
  // field instead stays open with the correction shown.
  bool Confirm();

  // The confirmed day as a Julian Day number, and the New Year's Day style
  // the report is to use.
  int32_t JulianDay() const;
  int32_t NewYearStyle() const;

 private:
  void Open();
  void Close();
  // Ends a run whose handler failed and opens the dialog again.
  void Recover();

  std::unique_ptr<TInpBase> presenter;
  std::unique_ptr<testing::TFakeDialog> run;
  std::string error;
};

}  // namespace vardex::web
