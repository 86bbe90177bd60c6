// Modal dialogs: templates as data, controls addressed by id, and the few
// notifications the presenters react to. host/qt builds real widgets from
// a template; the tests' in-memory host builds plain control records.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vardex::host {

// Buttons that close a dialog, and the result of a modal run.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
// The Help button; F1 in a dialog that has one clicks it.
inline constexpr int kIdHelp = 115;

enum class TControlKind {
  Label,          // static text; with "&" in its caption, the label of the next control
  Edit,           // one line of text; `filter` lists the characters that may be typed
  List,           // a list box: one entry selected
  DropDown,       // a drop-down list
  Radio,          // radios next to each other in the template form one group
  Group,          // a frame with a caption around other controls
  Button,         // a push button
  DefaultButton,  // the button Enter presses
  CheckBox,       // a box checked and cleared by clicks
  // Rows of cells under column heads, sorted by a click on a head; one row
  // is selected, and a row activated (double-clicked) presses OK.
  Table,
};

struct TControlTemplate {
  TControlKind kind;
  int id;  // 0: a control nobody addresses
  std::string_view caption;
  // Position and size in pixels at the default font (9 pt, 6 pixels a
  // character on average, 14 a line).
  int x, y, width, height;
  std::string_view filter = {};
};

struct TDialogTemplate {
  int id;
  std::string_view title;
  int width, height;
  // In tab order.
  std::span<const TControlTemplate> controls;
};

// What a table control shows. Cells that are whole numbers sort as
// numbers; `marked` rows are drawn as needing attention.
struct TTable {
  std::vector<std::string> heads;
  std::vector<std::vector<std::string>> rows;
  std::vector<bool> marked;
};

enum class TNotify {
  LostFocus,   // an edit or a list lost the keyboard focus
  SelChanged,  // the user selected another entry of a list
  Confirmed,   // the user confirmed an entry of a drop-down list
  Clicked,     // a button or radio was clicked
};

// The controls of a dialog being run. The program's own changes (texts,
// filling and selecting lists, checking radios, moving the focus) never
// come back as notifications.
class IDialog {
 public:
  virtual ~IDialog() = default;
  virtual void SetText(int id, std::string_view text) = 0;
  virtual std::string Text(int id) const = 0;
  virtual void ClearList(int id) = 0;
  virtual void AddString(int id, std::string_view text) = 0;
  // -1 selects nothing.
  virtual void SetSelection(int id, int index) = 0;
  virtual int Selection(int id) const = 0;
  virtual int Count(int id) const = 0;
  // A table's rows; Selection, SetSelection and Count of a table count rows
  // by their index here, however the user has sorted them.
  virtual void SetTable(int id, const TTable& table) = 0;
  virtual void SetChecked(int id, bool checked) = 0;
  virtual bool Checked(int id) const = 0;
  virtual void Show(int id, bool visible) = 0;
  virtual void SetFocus(int id) = 0;
  // The id of the control that has the keyboard focus, or 0.
  virtual int Focused() const = 0;
};

// What a dialog tells its presenter. A handler may throw: the host then
// closes the dialog as cancelled and raises the error again after the run.
class IDialogEvents {
 public:
  virtual ~IDialogEvents() = default;
  // The controls exist; the presenter fills them.
  virtual void Setup(IDialog& dialog) = 0;
  virtual void Notify(int id, TNotify what) = 0;
  // OK was pressed: may the dialog close?
  virtual bool CanClose() = 0;
  // The run is over; the controls are gone.
  virtual void Finished() = 0;
};

class IDialogHost {
 public:
  virtual ~IDialogHost() = default;
  // Runs the dialog modally: kIdOk or kIdCancel.
  virtual int Execute(const TDialogTemplate& dialog, IDialogEvents& events) = 0;
};

}  // namespace vardex::host
